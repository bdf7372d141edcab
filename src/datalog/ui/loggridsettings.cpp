/*
 * Reads and writes a log grid's settings in a TXmlIniFile: shown columns, column widths, column
 * order, font, the row colours of each kind with their opacity and, for windows with detail kinds,
 * the colour mode. Read applies what it finds straight to the QTableView and the TLogRowColors,
 * and keeps the current value wherever a key is missing or out of range. Write and WriteShowHeader
 * store the same keys that Read looks for. ForEachColorKey gives Read and Write a single list of
 * colour kinds and key stems. The two reset functions restore default widths and order without
 * touching the document.
 */
#include "datalog/ui/loggridsettings.h"

#include "core/xmlinifile.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace {
const QString ShowHeader = QStringLiteral("ShowHeader");
const QString ColumnWidth = QStringLiteral("ColumnWidth");
const QString ColumnHeader = QStringLiteral("ColumnHeader");
const QString GridFont = QStringLiteral("GridFontSetting");
const QString BonusTypeColor = QStringLiteral("BonusTypeColor");

// Pairs a colour kind with the key stem its "_TextColor" and "_BGColor" entries are stored under.
struct TKindKey {
    TSlumpGraphTargetBonusType Kind;
    const char* Key;
};
const TKindKey SignalKinds[] = {
    {TSlumpGraphTargetBonusType::sgtbtNormal_Normal, "Normal"},
    {TSlumpGraphTargetBonusType::sgtbtSignal_BIG, "BonusSignal_BIG"},
    {TSlumpGraphTargetBonusType::sgtbtSignal_REG, "BonusSignal_REG"},
    {TSlumpGraphTargetBonusType::sgtbtSignal_ART, "BonusSignal_ART"},
    {TSlumpGraphTargetBonusType::sgtbtSignal_OPT, "BonusSignal_OPT"},
    {TSlumpGraphTargetBonusType::sgtbtSignal_NowChecking, "NowChecking"},
    {TSlumpGraphTargetBonusType::sgtbtSignal_NotReached, "NotReached"},
};
// The 15 detail key names, in the order of the detail kinds that start at sgtbtDetail_BIG.
const char* const DetailNames[] = {"BIG", "NBB", "SBB", "HBB", "REG", "MID",         "ART",       "AT",
                                   "RT",  "CT",  "SIN", "NEW", "ETC", "NowChecking", "NotReached"};

// Calls visit(kind, key) for each signal kind, and with SignalAndDetail also for each detail kind,
// so Read and Write always walk the same keys in the same order.
template <typename TVisit> void ForEachColorKey(LogGridSettings::TColorKinds kinds, TVisit visit) {
    for (const TKindKey& k : SignalKinds)
        visit(k.Kind, QString::fromLatin1(k.Key));
    if (kinds == LogGridSettings::TColorKinds::SignalAndDetail) {
        // 15 is the number of DetailNames; the cast relies on the detail kinds being consecutive
        // from sgtbtDetail_BIG, so i = 4 gives sgtbtDetail_BIG + 4 with the key "BonusDetail_REG".
        for (int i = 0; i < 15; ++i)
            visit(static_cast<TSlumpGraphTargetBonusType>(
                      static_cast<int>(TSlumpGraphTargetBonusType::sgtbtDetail_BIG) + i),
                  QStringLiteral("BonusDetail_") + QString::fromLatin1(DetailNames[i]));
    }
}
} // namespace

namespace LogGridSettings {

void Read(const TXmlIniFile& ini, QTableView& view, const TLogGridColumns& columns, TLogRowColors& colors,
          TColorKinds kinds) {
    QHeaderView& header = *view.horizontalHeader();
    // Columns without a ShowKeys entry, or with an empty one, keep their current visibility.
    for (int c = 0; c < columns.ColumnKeys.size(); ++c) {
        if (c < columns.ShowKeys.size() && !columns.ShowKeys[c].isEmpty())
            view.setColumnHidden(c, !ini.ReadBool(ShowHeader, columns.ShowKeys[c], true));
        const double width =
            ini.ReadFloat(ColumnWidth, QStringLiteral("Column") + columns.ColumnKeys[c], -1.0);
        // A missing width reads as -1 and falls outside 0 to 4000, so the column keeps its present
        // width.
        if (width > 0 && width < 4000)
            view.setColumnWidth(c, static_cast<int>(width));
    }
    // Column order: the column (tag) shown at each position; anything out of range is skipped.
    for (int p = 0; p < columns.ColumnKeys.size(); ++p) {
        const int tag = ini.ReadInteger(ColumnHeader, QStringLiteral("HeaderIndex%1").arg(p), -1);
        if (tag < 0 || tag >= columns.ColumnKeys.size())
            continue;
        // Positions are settled in ascending order: HeaderIndex0 = 2 moves logical column 2 to the
        // front, and later moves only shift sections after p.
        header.moveSection(header.visualIndex(tag), p);
    }
    QFont font = view.font();
    const QString family = ini.ReadString(GridFont, QStringLiteral("FontName"), QString());
    if (!family.isEmpty())
        font.setFamily(family);
    const int size = ini.ReadInteger(GridFont, QStringLiteral("FontSize"), 0);
    // Sizes outside 4 to 72, including the missing default 0, leave the view's own point size.
    if (size >= 4 && size <= 72)
        font.setPointSize(size);
    view.setFont(font);
    ForEachColorKey(kinds, [&](TSlumpGraphTargetBonusType kind, const QString& key) {
        TGridCellColor& c = colors.Colors[static_cast<int>(kind)];
        // Colours are stored as signed 32-bit integers with the same bits, so opaque white
        // 0xFFFFFFFF is stored as -1; a missing key keeps the current colour.
        c.TextColor = static_cast<QRgb>(ini.ReadInteger(BonusTypeColor, key + QStringLiteral("_TextColor"),
                                                        static_cast<std::int32_t>(c.TextColor)));
        c.BGColor = static_cast<QRgb>(ini.ReadInteger(BonusTypeColor, key + QStringLiteral("_BGColor"),
                                                      static_cast<std::int32_t>(c.BGColor)));
    });
    // The opacity is clamped to 0 to 100 whatever the document holds.
    colors.BGColorOpacityPercent = std::clamp(
        ini.ReadInteger(BonusTypeColor, QStringLiteral("BGColorOpacity"), colors.BGColorOpacityPercent), 0,
        100);
    // Only detail windows keep a mode; 1 selects the detail colours, and any other value, missing
    // included, selects the signal colours.
    if (kinds == TColorKinds::SignalAndDetail)
        colors.Mode = ini.ReadInteger(BonusTypeColor, QStringLiteral("BGColorMode"), 0) == 1
                          ? TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail
                          : TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusSignal;
}

void WriteShowHeader(TXmlIniFile& ini, const QTableView& view, const TLogGridColumns& columns) {
    // Only columns with a non-empty ShowKeys entry are written, matching the ones Read can hide.
    for (int c = 0; c < columns.ShowKeys.size(); ++c) {
        if (!columns.ShowKeys[c].isEmpty())
            ini.WriteBool(ShowHeader, columns.ShowKeys[c], !view.isColumnHidden(c));
    }
}

void Write(TXmlIniFile& ini, const QTableView& view, const TLogGridColumns& columns,
           const TLogRowColors& colors, TColorKinds kinds) {
    const QFont font = view.font();
    ini.WriteString(GridFont, QStringLiteral("FontName"), font.family());
    ini.WriteInteger(GridFont, QStringLiteral("FontSize"), font.pointSize());
    // Writes the same kinds and keys in the same cast form that Read takes back.
    ForEachColorKey(kinds, [&](TSlumpGraphTargetBonusType kind, const QString& key) {
        const TGridCellColor& c = colors.Colors[static_cast<int>(kind)];
        ini.WriteInteger(BonusTypeColor, key + QStringLiteral("_TextColor"),
                         static_cast<std::int32_t>(c.TextColor));
        ini.WriteInteger(BonusTypeColor, key + QStringLiteral("_BGColor"),
                         static_cast<std::int32_t>(c.BGColor));
    });
    ini.WriteInteger(BonusTypeColor, QStringLiteral("BGColorOpacity"), colors.BGColorOpacityPercent);
    if (kinds == TColorKinds::SignalAndDetail)
        ini.WriteInteger(BonusTypeColor, QStringLiteral("BGColorMode"),
                         colors.Mode == TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail ? 1 : 0);
    // Widths are stored as floats, which Read truncates back to int.
    for (int c = 0; c < columns.ColumnKeys.size(); ++c)
        ini.WriteFloat(ColumnWidth, QStringLiteral("Column") + columns.ColumnKeys[c], view.columnWidth(c));
    const QHeaderView& header = *view.horizontalHeader();
    // Stores the logical column at each visual position, the form the HeaderIndex loop in Read
    // takes back.
    for (int p = 0; p < columns.ColumnKeys.size(); ++p)
        ini.WriteInteger(ColumnHeader, QStringLiteral("HeaderIndex%1").arg(p), header.logicalIndex(p));
}

void ColumnWidthReset(QTableView& view, const QList<int>& wideColumns, const QList<int>& lampColumns) {
    // With no model there are no columns to size.
    const int count = view.model() ? view.model()->columnCount() : 0;
    for (int c = 0; c < count; ++c)
        view.setColumnWidth(c, wideColumns.contains(c) ? 100 : lampColumns.contains(c) ? 56 : 60);
}

void ColumnOrderReset(QTableView& view) {
    QHeaderView& header = *view.horizontalHeader();
    // Ascending order matters: column logical always sits at or after position logical, so moving
    // it leaves positions 0 to logical-1 in place, and the loop ends with visual order equal to
    // logical order.
    for (int logical = 0; logical < header.count(); ++logical)
        header.moveSection(header.visualIndex(logical), logical);
}

} // namespace LogGridSettings
