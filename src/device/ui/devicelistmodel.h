/*
 * Declares the device grid's model. Columns are indexed by TColumn, and the rows are the list last
 * passed to SetDevices; Devices() returns that list, so a view's selected row number indexes the
 * same entry.
 */
#pragma once

#include "device/devicetypes.h"

#include <QAbstractTableModel>
#include <QList>

// The device window's grid: number (from 1), device type, serial number; read-only.
class TDeviceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // ColumnCount follows the last column and is what columnCount reports, so a new column goes
    // before it.
    enum TColumn : int { ColumnNo = 0, ColumnDeviceType, ColumnDeviceId, ColumnCount };

    explicit TDeviceListModel(QObject* parent = nullptr);

    void SetDevices(const QList<TDeviceInfo>& devices);
    const QList<TDeviceInfo>& Devices() const { return DeviceRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TDeviceInfo> DeviceRows;
};
