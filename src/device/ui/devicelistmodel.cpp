/*
 * Qt table model behind the device grid. It holds a copy of the device rows, which SetDevices
 * replaces all at once, and serves three display columns with the number column centred. The table
 * is flat: any valid parent has no rows or columns.
 */
#include "device/ui/devicelistmodel.h"

namespace {
const QString HeaderNo = QStringLiteral("No");
const QString HeaderDeviceType = QStringLiteral("デバイスタイプ");
const QString HeaderDeviceId = QStringLiteral("デバイスID");
} // namespace

TDeviceListModel::TDeviceListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDeviceListModel::SetDevices(const QList<TDeviceInfo>& devices) {
    // A reset rather than row inserts makes views re-read every row and drop their selection.
    beginResetModel();
    DeviceRows = devices;
    endResetModel();
}

int TDeviceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(DeviceRows.size());
}

int TDeviceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TDeviceListModel::data(const QModelIndex& index, int role) const {
    // Row bounds are checked against the current copy, since an index can outlive a reset.
    if (!index.isValid() || index.row() < 0 || index.row() >= DeviceRows.size())
        return {};
    // Alignment is answered before the DisplayRole filter, which would otherwise reject it.
    if (role == Qt::TextAlignmentRole && index.column() == ColumnNo)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const TDeviceInfo& device = DeviceRows[index.row()];
    switch (index.column()) {
    case ColumnNo:
        // Numbers are positions, so row 0 shows 1, and they renumber whenever the list is
        // replaced.
        return index.row() + 1;
    case ColumnDeviceType:
        return device.DeviceType;
    case ColumnDeviceId:
        return device.DeviceSerialNumber;
    default:
        return {};
    }
}

QVariant TDeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers have text; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColumnNo:
        return HeaderNo;
    case ColumnDeviceType:
        return HeaderDeviceType;
    case ColumnDeviceId:
        return HeaderDeviceId;
    default:
        return {};
    }
}
