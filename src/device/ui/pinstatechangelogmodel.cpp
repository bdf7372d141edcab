/*
 * Turns pin state change log entries into grid text and row colours, and serves them to a Qt table
 * view through a model that reads the log lazily. The model keeps only a row count, the log count
 * at the last rebuild and a page index. data() maps each row to an entry number through EntryNo()
 * and reads that entry from the log when the view asks for it. Rebuild() must be called after the
 * log grows so the view learns of new rows. SetPage() switches pages by a full reset followed by
 * Rebuild().
 */
#include "device/ui/pinstatechangelogmodel.h"

#include <algorithm>
#include <array>

namespace {
const std::array<QString, 4> ColumnTitles{QStringLiteral("データNo."), QStringLiteral("累計スタート数"),
                                          QStringLiteral("総ゲーム数"), QStringLiteral("状態変化")};
const QString StartSuffix = QStringLiteral(" (START)");
const QString EndSuffix = QStringLiteral(" (END)");
const QString OnSuffix = QStringLiteral(" (ON)");
const QString OffSuffix = QStringLiteral(" (OFF)");
const QString ExternalInput = QStringLiteral("外部入力");
constexpr int ExternalInputPin = 6;

// Set on START events and on raw-line ON events; PinStateChangeOpacity reads it too.
constexpr std::uint16_t StartOrOnBit = 0x1000;
constexpr std::uint16_t EndBit = 0x2000;
constexpr std::uint16_t BonusBits = 0x00F0;

const QColor OddGame = QColor::fromRgba(0xFF0000FF);
const QColor EvenGame = QColor::fromRgba(0xFFFFFF00);
const QColor OutOfOrder = QColor::fromRgba(0xFF800080);
const QColor BonusBIG = QColor::fromRgba(0xFFFF0000);
const QColor BonusREG = QColor::fromRgba(0xFF90EE90);
const QColor RawLine = QColor::fromRgba(0xFFD3D3D3);
const QColor BonusOPT = QColor::fromRgba(0xFFFFA500);
const QColor BonusART = QColor::fromRgba(0xFF00FFFF);
} // namespace

QString PinStateChangeText(std::uint16_t code) {
    if (code & PinStateChangeCode::RawPinFlag) {
        // For raw lines the low four bits give the pin number, so low nibble 3 reads "PIN3 (ON)"
        // or "PIN3 (OFF)"; raw lines never get START or END.
        const int pin = code & 0x0F;
        const QString line = pin == ExternalInputPin ? ExternalInput : QStringLiteral("PIN%1").arg(pin);
        return line + ((code & StartOrOnBit) ? OnSuffix : OffSuffix);
    }
    QString text;
    // Only the low twelve bits pick the event name, so the START and END bits do not affect which
    // name is chosen.
    switch (code & 0x0FFF) {
    case 0x001:
        text = QStringLiteral("CoinIN");
        break;
    case 0x002:
        text = QStringLiteral("CoinOUT");
        break;
    case 0x010:
        text = QStringLiteral("BonusBIG");
        break;
    case 0x020:
        text = QStringLiteral("BonusREG");
        break;
    case 0x040:
        text = QStringLiteral("BonusART");
        break;
    case 0x080:
        text = QStringLiteral("BonusOPT");
        break;
    default:
        // An unknown event shows the whole code, flag bits included, as four hex digits: 0x1003
        // gives "0x1003" with no suffix.
        return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0'));
    }
    // When both bits are set START wins; with neither, the name stands alone.
    if (code & StartOrOnBit)
        text += StartSuffix;
    else if (code & EndBit)
        text += EndSuffix;
    return text;
}

QColor PinStateChangeTint(const TPinStateChangeLogData& entry) {
    const std::uint16_t code = entry.ChangeCode;
    if (code & PinStateChangeCode::RawPinFlag)
        return RawLine;
    // Raw lines were handled above; here only a single bonus bit picks a bonus tint, and a code
    // with two bonus bits matches no case and falls through.
    switch (code & BonusBits) {
    case 0x10:
        return BonusBIG;
    case 0x20:
        return BonusREG;
    case 0x40:
        return BonusART;
    case 0x80:
        return BonusOPT;
    default:
        break;
    }
    // Checked after the event kind, so a bonus entry keeps its bonus tint even when credited to an
    // earlier game.
    if (entry.OutOfOrder)
        return OutOfOrder;
    // Alternates by cumulative start count, so entries of one game share a tint and neighbouring
    // games differ.
    return (entry.Total_AllStartGames % 2 != 0) ? OddGame : EvenGame;
}

double PinStateChangeOpacity(std::uint16_t code) {
    return (code & StartOrOnBit) ? 0.5 : 0.2;
}

QColor PinStateChangeRowColor(const TPinStateChangeLogData& entry) {
    const QColor tint = PinStateChangeTint(entry);
    const double a = PinStateChangeOpacity(entry.ChangeCode);
    // Blends each channel over white with rounding: a channel of 0 at opacity 0.5 gives 127.5 +
    // 0.5, truncated to 128; at 0.2 it gives 204.5, truncated to 204.
    const auto over = [a](int c) { return static_cast<int>(c * a + 255 * (1.0 - a) + 0.5); };
    return QColor(over(tint.red()), over(tint.green()), over(tint.blue()));
}

TPinStateChangeLogModel::TPinStateChangeLogModel(const TPinStateChangeLog& log, TMode mode, QObject* parent)
    : QAbstractTableModel(parent), Log(log), Mode(mode) {
    Rebuild();
}

void TPinStateChangeLogModel::Rebuild() {
    const std::uint32_t count = Log.Count();
    int rows = 0;
    if (Mode == TMode::Newest) {
        rows = static_cast<int>(std::min<std::uint32_t>(count, PinStateChangePaging::NewestCount));
    } else {
        // The page may lie past the log's end after the log shrank, so it is pulled back to the
        // last page first.
        if (PageIndex > PinStateChangePaging::LastPage(count))
            PageIndex = PinStateChangePaging::LastPage(count);
        const std::uint32_t first = PinStateChangePaging::FirstEntry(PageIndex);
        const std::uint32_t last = PinStateChangePaging::LastEntry(PageIndex, count);
        // With 25,000 entries, page 2 spans entries 20,001 to 25,000, which is 5,000 rows; with
        // exactly 20,000 entries, page 2 has first 20,001 above last 20,000 and so zero rows.
        rows = last >= first ? static_cast<int>(last - first + 1) : 0;
    }
    // A page that only grew, or did not change, keeps its rows (and the user's scroll position).
    if (Mode == TMode::Page && count >= ShownCount && rows >= Rows && Rows > 0) {
        if (rows > Rows) {
            beginInsertRows({}, Rows, rows - 1);
            Rows = rows;
            endInsertRows();
        }
        ShownCount = count;
        // The whole grid is marked changed, not only the inserted rows, so existing rows repaint
        // with what the log now holds.
        emit dataChanged(index(0, 0), index(Rows - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    Rows = rows;
    ShownCount = count;
    endResetModel();
}

void TPinStateChangeLogModel::SetPage(std::int32_t page) {
    beginResetModel();
    // Zeroing Rows makes the Rebuild() below take its full-reset path instead of the growth path.
    Rows = 0;
    // Clamped to 0 … LastPage, so a negative or too large page opens the first or last page.
    PageIndex = std::max(0, std::min(page, PinStateChangePaging::LastPage(Log.Count())));
    endResetModel();
    Rebuild();
}

std::uint32_t TPinStateChangeLogModel::EntryNo(int row) const {
    if (row < 0 || row >= Rows)
        return 0;
    // Row 0 is entry ShownCount, the count at the last rebuild rather than the live count, so rows
    // stay put between rebuilds: with 250 shown, row 3 is entry 247.
    if (Mode == TMode::Newest)
        return ShownCount - static_cast<std::uint32_t>(row);
    return PinStateChangePaging::FirstEntry(PageIndex) + static_cast<std::uint32_t>(row);
}

int TPinStateChangeLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows;
}

int TPinStateChangeLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ColumnTitles.size());
}

QVariant TPinStateChangeLogModel::data(const QModelIndex& index, int role) const {
    const std::uint32_t entryNo = index.isValid() ? EntryNo(index.row()) : 0;
    // Entry numbers start at 1; 0 means no row, and an entry beyond the log's current count yields
    // an empty value.
    if (entryNo == 0 || entryNo > Log.Count())
        return {};
    const TPinStateChangeLogData& entry = Log.Entry(entryNo);
    if (role == Qt::BackgroundRole)
        return PinStateChangeRowColor(entry);
    if (role == Qt::TextAlignmentRole)
        return index.column() == 3 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return entryNo;
    case 1:
        return entry.Total_AllStartGames;
    case 2:
        return entry.Total_TotalGames;
    default:
        return PinStateChangeText(entry.ChangeCode);
    }
}

QVariant TPinStateChangeLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to the Qt defaults.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return ColumnTitles.at(static_cast<std::size_t>(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}
