#pragma once

#include "capture/pinstatechangelog.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>

// The text of an event code ("CoinIN (START)", "BonusBIG (END)", "PIN3 (ON)", "外部入力 (OFF)").
QString PinStateChangeText(std::uint16_t changeCode);
// The row colour of an entry: the event's tint at its opacity (0.5 for START and ON entries,
// 0.2 for the rest) over white.
QColor PinStateChangeRowColor(const TPinStateChangeLogData& entry);
// The tint before the opacity: by event kind, purple for an entry credited to an earlier game,
// else by the game number's parity.
QColor PinStateChangeTint(const TPinStateChangeLogData& entry);
double PinStateChangeOpacity(std::uint16_t changeCode);

// Paging of the history grid: pages of 10,000 entries, the newest page holding the last ones.
namespace PinStateChangePaging {
inline constexpr std::uint32_t PageSize = 10'000;
inline constexpr int NewestCount = 100;
// The last page index (count div PageSize); n = LastPage + 1 pages are shown.
inline std::int32_t LastPage(std::uint32_t count) {
    return static_cast<std::int32_t>(count / PageSize);
}
// Entry numbers of a page: first and last (last < first when the page is empty).
inline std::uint32_t FirstEntry(std::int32_t page) {
    return static_cast<std::uint32_t>(page) * PageSize + 1;
}
inline std::uint32_t LastEntry(std::int32_t page, std::uint32_t count) {
    const std::uint32_t last = static_cast<std::uint32_t>(page) * PageSize + PageSize;
    return last < count ? last : count;
}
} // namespace PinStateChangePaging

// The rows of one grid of the pin state change log window: either the newest hundred entries,
// newest first, or one page of 10,000, oldest first. Rows are read from the log when drawn, so a
// page of a log of twelve million entries opens at once.
class TPinStateChangeLogModel : public QAbstractTableModel {
public:
    enum class TMode { Newest, Page };

    TPinStateChangeLogModel(const TPinStateChangeLog& log, TMode mode, QObject* parent = nullptr);

    // Takes the log's count (and for a page, the page) as it is now.
    void Rebuild();
    void SetPage(std::int32_t page);
    std::int32_t Page() const { return PageIndex; }
    // Entry number shown on a row, 0 for none.
    std::uint32_t EntryNo(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TPinStateChangeLog& Log;
    TMode Mode;
    std::int32_t PageIndex = 0;
    std::uint32_t ShownCount = 0;
    int Rows = 0;
};
