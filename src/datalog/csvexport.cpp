/*
 * Turns captured games and bonus logs into CP932 CSV bytes holding a chosen set of columns. Column
 * lists are comma-separated switch names, parsed against two tables that also give the header
 * texts. WriteGamesCsv and WriteBonusCsv build lines in a byte buffer and hand it to a sink in
 * pieces of about a megabyte; the first sink failure stops them. WriteFile supplies a sink that
 * writes a QSaveFile, so the target changes only after every piece is written and committed.
 */
#include "datalog/csvexport.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringEncoder>

#include <array>
#include <charconv>

namespace {

// One export column: the switch name that ParseColumns matches exactly, and the header text for
// the first line.
struct TColumnText {
    const char* Switch; // without its prefix
    const char* Header; // UTF-8
};

// Entry i is both the value WriteGamesCsv casts to TGamesCsvColumn(i) and the header HeaderLine
// writes at position i. This order must therefore follow the enum; moving an entry moves its
// header away from its values.
const std::array<TColumnText, GamesCsvColumnCount> GamesColumns{{
    {"Games_AllStartGames", "累計スタート数"},
    {"Games_TotalGames", "総ゲーム数"},
    {"Games_NowGames1st", "ゲーム数１"},
    {"Games_NowGames2nd", "ゲーム数２"},
    {"Bonus_BonusState1", "ボーナス状態１"},
    {"Bonus_BonusState2", "ボーナス状態２"},
    {"Bonus_BonusCount1", "ボーナス１回数"},
    {"Bonus_BonusCount2", "ボーナス２回数"},
    {"Bonus_BonusCount3", "ボーナス３回数"},
    {"Bonus_BonusCount4", "ボーナス４回数"},
    {"Bonus_BonusCount5", "ボーナス５回数"},
    {"Bonus_BonusCount6", "ボーナス６回数"},
    {"Coins_TotalCoinOut", "累計払出枚数"},
    {"Coins_TotalCoinIn", "累計投入枚数"},
    {"Coins_TotalCoins", "差枚数"},
    {"Coins_InsertCoins", "投入枚数"},
    {"Coins_PayoutCoins", "払出枚数"},
    {"Coins_PayoutCoins_Fixed", "払出枚数(補正後)"},
    {"Coins_GetCoins_InNowBonus", "獲得枚数"},
    {"Coins_GetCoins_BIG", "獲得枚数(BIG)"},
    {"Coins_GetCoins_REG", "獲得枚数(REG)"},
    {"Coins_GetCoins_ART", "獲得枚数(ART)"},
    {"Coins_GetCoins_OPT", "獲得枚数(OPT)"},
    {"Coins_PayoutOnly_InNowBonus", "払出枚数"},
    {"Coins_PayoutOnly_BIG", "払出枚数(BIG)"},
    {"Coins_PayoutOnly_REG", "払出枚数(REG)"},
    {"Coins_PayoutOnly_ART", "払出枚数(ART)"},
    {"Coins_PayoutOnly_OPT", "払出枚数(OPT)"},
    {"Coins_Result_CoinsHighestCount", "最高差枚数"},
    {"Coins_Result_CoinsLowestCount", "最低差枚数"},
    {"Coins_Result_BestHoldingCoinsCount", "最高保持枚数"},
    {"Coins_NowHoldingCoinsCount", "現在保持枚数"},
    {"Coins_ContinuousTotal", "継続枚数"},
    {"Coins_ContinuousTotal_2nd", "継続枚数(未確定)"},
    {"Coins_Continuous_ValueClearRemainGames", "継続引継判断"},
    {"Other_GamesMemo", "ゲームメモ"},
    {"Other_StoreDateTime", "データ日時"},
}};

// Indexed by TBonusCsvColumn in the same way. WriteBonusCsv writes its cells in this order by
// hand, so a new entry also needs a line there.
const std::array<TColumnText, BonusCsvColumnCount> BonusColumns{{
    {"Games_AllStartGames", "累計スタート数"},
    {"Games_AllStartGames_StartToEnd", "累計スタート数(開始～終了)"},
    {"Games_TotalGames", "総ゲーム数"},
    {"Games_TotalGames_StartToEnd", "総ゲーム数(開始～終了)"},
    {"Games_Games1st", "ゲーム数１"},
    {"Games_Games2nd", "ゲーム数２"},
    {"Bonus_BonusName", "ボーナス名称"},
    {"Bonus_BonusType", "ボーナス種別"},
    {"Bonus_SignalType", "信号種別"},
    {"Coins_GetCoins_InNowBonus", "獲得枚数(今回)"},
    {"Coins_GetCoins_InBIG", "獲得枚数(BIG)"},
    {"Coins_GetCoins_InREG", "獲得枚数(REG)"},
    {"Coins_GetCoins_InART", "獲得枚数(ART)"},
    {"Coins_GetCoins_InOPT", "獲得枚数(OPT)"},
    {"Coins_PayoutOnly_InNowBonus", "払出枚数(今回)"},
    {"Coins_PayoutOnly_InBIG", "払出枚数(BIG)"},
    {"Coins_PayoutOnly_InREG", "払出枚数(REG)"},
    {"Coins_PayoutOnly_InART", "払出枚数(ART)"},
    {"Coins_PayoutOnly_InOPT", "払出枚数(OPT)"},
    {"Coins_GetCoins_ContinuousCoins", "継続枚数"},
    {"DateTime_StoreDateTime", "データ日時"},
}};

// Every line, the header included, ends with CR LF.
const QByteArray LineEnd("\r\n");
const QString LatestText = QStringLiteral("最新");
// Write the file in pieces of about this size.
constexpr qsizetype FlushBytes = 1 << 20;

// Names match exactly and case-sensitively after trimming. "all" turns every column on, and "none"
// or an empty list turns none on. Otherwise each comma-separated name must match a switch: "
// Games_TotalGames, Other_GamesMemo" sets entries 1 and 35. The first unknown name stops parsing
// with no result and is stored in *unknown when that is given.
template <std::size_t N>
std::optional<std::vector<bool>> ParseColumns(const std::array<TColumnText, N>& columns, const QString& list,
                                              QString* unknown) {
    const QString trimmed = list.trimmed();
    if (trimmed == QLatin1String("all"))
        return std::vector<bool>(N, true);
    std::vector<bool> on(N, false);
    if (trimmed == QLatin1String("none"))
        return on;
    for (const QString& part : trimmed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        bool found = false;
        for (std::size_t i = 0; i < N; ++i) {
            if (name == QLatin1String(columns[i].Switch)) {
                on[i] = true;
                found = true;
            }
        }
        if (!found) {
            if (unknown)
                *unknown = name;
            return std::nullopt;
        }
    }
    return on;
}

// CP932 bytes of one character; "?" when CP932 cannot hold it.
QByteArray Cp932OfCharacter(const QString& character) {
    // Each distinct character is encoded once and its bytes kept for later cells.
    static QHash<QString, QByteArray> cache;
    const auto it = cache.constFind(character);
    if (it != cache.constEnd())
        return *it;
    QStringEncoder encoder("CP932");
    QByteArray bytes = encoder.encode(character);
    // ICU writes its substitute byte (0x1A) for characters outside the code page.
    if (encoder.hasError() || bytes.isEmpty() || bytes.contains('\x1a'))
        bytes = QByteArrayLiteral("?");
    cache.insert(character, bytes);
    return bytes;
}

// std::to_chars writes plain decimal digits with a leading minus, whatever the locale; 24 bytes
// hold any 64-bit value.
void AppendNumber(QByteArray& out, std::int64_t value) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr - buf);
}

void AppendCell(QByteArray& out, const QString& text) {
    out.append(CsvExport::EncodeCell(text));
}

// The games counter with the reset rule: a 0 after a larger count shows the count before the reset.
std::int32_t GamesCountOrPrevious(std::int32_t value, const std::int32_t* previous) {
    // Only a 0 after a positive raw count is replaced: a previous 812 and this row's 0 give 812.
    // The previous row's raw value is used, so a second 0 in a row is written as 0.
    if (value == 0 && previous && *previous > value)
        return *previous;
    return value;
}

// Appends the cell of one games column, without its comma. previousRow is nullptr for row 0.
void AppendGamesCell(QByteArray& out, TGamesCsvColumn column, const TGamesLogData_New_c1& row,
                     const TGamesLogData_New_c1* previousRow,
                     const TCoinsContinuousTotalValue_New_c1& carryOver, const QString& memo,
                     const TLogCounterCaptions& captions) {
    // Each case returns after appending. Text cells go through EncodeCell, while numbers are
    // written bare.
    const TGamesValue& g = row.GamesCount;
    const TCoinsValue_New_c1& c = row.CoinsCount;
    switch (column) {
    case TGamesCsvColumn::AllStartGames:
        return AppendNumber(out, g.Total_AllStartGames);
    case TGamesCsvColumn::TotalGames:
        return AppendNumber(out, g.Total_TotalGames);
    case TGamesCsvColumn::NowGames1st:
        return AppendNumber(
            out, GamesCountOrPrevious(g.NowGames_Games1st,
                                      previousRow ? &previousRow->GamesCount.NowGames_Games1st : nullptr));
    case TGamesCsvColumn::NowGames2nd:
        return AppendNumber(
            out, GamesCountOrPrevious(g.NowGames_Games2nd,
                                      previousRow ? &previousRow->GamesCount.NowGames_Games2nd : nullptr));
    case TGamesCsvColumn::BonusState1:
        return AppendCell(out, GamesBonusState1ExportText(row, captions));
    case TGamesCsvColumn::BonusState2:
        return AppendCell(out, GamesBonusState2Text(row));
    case TGamesCsvColumn::BonusCount1:
    case TGamesCsvColumn::BonusCount2:
    case TGamesCsvColumn::BonusCount3:
    case TGamesCsvColumn::BonusCount4:
    case TGamesCsvColumn::BonusCount5:
    case TGamesCsvColumn::BonusCount6:
        // The six count columns are consecutive in the enum, so BonusCount3 reads element 2.
        return AppendNumber(out, row.BonusCount.BonusCount[static_cast<int>(column) -
                                                           static_cast<int>(TGamesCsvColumn::BonusCount1)]);
    case TGamesCsvColumn::TotalCoinOut:
        return AppendNumber(out, c.TotalCoinOut);
    case TGamesCsvColumn::TotalCoinIn:
        return AppendNumber(out, c.TotalCoinIn);
    case TGamesCsvColumn::TotalCoins:
        // Worked out in 64 bits so the difference cannot overflow: 5000 out and 7000 in give
        // -2000.
        return AppendNumber(out, static_cast<std::int64_t>(c.TotalCoinOut) - c.TotalCoinIn);
    case TGamesCsvColumn::InsertCoins:
        return AppendNumber(out, c.InGame_InsertCoins);
    case TGamesCsvColumn::PayoutCoins:
        return AppendNumber(out, c.InGame_PayoutCoins);
    case TGamesCsvColumn::PayoutCoinsFixed:
        return AppendNumber(out, c.InGame_PayoutCoinsFixed);
    case TGamesCsvColumn::GetCoinsInNowBonus:
        return AppendNumber(out, c.InBonus_GetCoins_NowBonus);
    case TGamesCsvColumn::GetCoinsBIG:
        return AppendNumber(out, c.InBonus_GetCoins_BIG);
    case TGamesCsvColumn::GetCoinsREG:
        return AppendNumber(out, c.InBonus_GetCoins_REG);
    case TGamesCsvColumn::GetCoinsART:
        return AppendNumber(out, c.InBonus_GetCoins_ART);
    case TGamesCsvColumn::GetCoinsOPT:
        return AppendNumber(out, c.InBonus_GetCoins_OPT);
    case TGamesCsvColumn::PayoutOnlyInNowBonus:
        return AppendNumber(out, c.InBonus_PayoutOnly_NowBonus);
    case TGamesCsvColumn::PayoutOnlyBIG:
        return AppendNumber(out, c.InBonus_PayoutOnly_BIG);
    case TGamesCsvColumn::PayoutOnlyREG:
        return AppendNumber(out, c.InBonus_PayoutOnly_REG);
    case TGamesCsvColumn::PayoutOnlyART:
        return AppendNumber(out, c.InBonus_PayoutOnly_ART);
    case TGamesCsvColumn::PayoutOnlyOPT:
        return AppendNumber(out, c.InBonus_PayoutOnly_OPT);
    case TGamesCsvColumn::CoinsHighestCount:
        return AppendNumber(out, c.Result_CoinsHighestCount);
    case TGamesCsvColumn::CoinsLowestCount:
        return AppendNumber(out, c.Result_CoinsLowestCount);
    case TGamesCsvColumn::BestHoldingCoinsCount:
        return AppendNumber(out, c.Result_BestHoldingCoinsCount);
    case TGamesCsvColumn::NowHoldingCoinsCount:
        return AppendNumber(out, c.NowHoldingCoinsCount);
    case TGamesCsvColumn::ContinuousTotal:
        return AppendNumber(out, carryOver.ContinuousTotal);
    case TGamesCsvColumn::ContinuousTotal2nd:
        return AppendNumber(out, carryOver.ContinuousTotal_2nd);
    case TGamesCsvColumn::ClearRemainGames:
        return AppendCell(out, ClearRemainGamesText(carryOver.ClearRemainGames));
    case TGamesCsvColumn::GamesMemo:
        return AppendCell(out, memo);
    case TGamesCsvColumn::StoreDateTime:
        return AppendLogDateTime(out, row.DateTime);
    case TGamesCsvColumn::Count:
        return;
    }
}

// An entry missing from the end of columns counts as off. Each shown header is followed by a
// comma, so the line reads "A,B,\r\n", and with no column on it is only the line end.
QByteArray HeaderLine(const std::vector<bool>& columns, QString (*header)(int), int count) {
    QByteArray line;
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(columns.size()) && columns[i]) {
            line += CsvExport::EncodeCell(header(i));
            line += ',';
        }
    }
    return line + LineEnd;
}

} // namespace

namespace CsvExport {

// GamesColumns.at throws std::out_of_range for an index outside the table; the other three
// accessors behave the same.
QString GamesSwitchName(int column) {
    return GamesSwitchPrefix + QString::fromLatin1(GamesColumns.at(column).Switch);
}
QString GamesHeader(int column) {
    return QString::fromUtf8(GamesColumns.at(column).Header);
}
QString BonusSwitchName(int column) {
    return BonusSwitchPrefix + QString::fromLatin1(BonusColumns.at(column).Switch);
}
QString BonusHeader(int column) {
    return QString::fromUtf8(BonusColumns.at(column).Header);
}

std::optional<std::vector<bool>> ParseGamesColumns(const QString& list, QString* unknown) {
    return ParseColumns(GamesColumns, list, unknown);
}
std::optional<std::vector<bool>> ParseBonusColumns(const QString& list, QString* unknown) {
    return ParseColumns(BonusColumns, list, unknown);
}

// Two passes. The first finds whether any character needs encoding and whether a comma, quote, CR
// or LF needs quoting; the second builds the bytes. Quoting doubles inner quotes after encoding,
// so a"b becomes "a""b".
QByteArray EncodeCell(const QString& text) {
    bool ascii = true;
    bool needsQuotes = false;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= 0x80)
            ascii = false;
        else if (u == ',' || u == '"' || u == '\r' || u == '\n')
            needsQuotes = true;
    }
    QByteArray bytes;
    if (ascii) {
        bytes = text.toLatin1();
    } else {
        // Reserves twice the UTF-16 length as a starting size; the array grows if more is needed.
        bytes.reserve(text.size() * 2);
        for (qsizetype i = 0; i < text.size();) {
            // A high surrogate with a unit after it is looked up together with that unit as one
            // character. ASCII units are copied as single bytes without a lookup.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QChar ch = text.at(i);
            if (ch.unicode() < 0x80)
                bytes += static_cast<char>(ch.unicode());
            else
                bytes += Cp932OfCharacter(text.mid(i, length));
            i += length;
        }
    }
    if (!needsQuotes)
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// Writes the header, one line per logged game up to the log's capacity, then a last line for the
// game in progress. The sink is called whenever the buffer passes FlushBytes and once at the end.
// If it returns false, the export stops and returns false.
bool WriteGamesCsv(const TGamesCsvSource& source, const std::vector<bool>& columns, const TCsvSink& sink) {
    std::vector<TGamesCsvColumn> shown;
    for (int i = 0; i < GamesCsvColumnCount; ++i) {
        if (i < static_cast<int>(columns.size()) && columns[i])
            shown.push_back(static_cast<TGamesCsvColumn>(i));
    }
    // The buffer starts with the header and is reserved a little past the flush size, so growing
    // to that size needs no reallocation.
    QByteArray out = HeaderLine(columns, &GamesHeader, GamesCsvColumnCount);
    out.reserve(FlushBytes + 4096);
    const TCaptureLogs& logs = source.Logs;
    // A count above the capacity exports only the stored rows; a count of 0 or below writes no
    // logged rows.
    const std::int32_t count = std::min(logs.GamesLogDataCount, TCaptureLogs::GamesLogDataCapacity);
    for (std::int32_t i = 0; i < count; ++i) {
        const TGamesLogData_New_c1& row = logs.GamesLogData(i);
        // Row 0 has no previous row, so its games counters are written as they are.
        const TGamesLogData_New_c1* previous = i > 0 ? &logs.GamesLogData(i - 1) : nullptr;
        for (const TGamesCsvColumn column : shown) {
            AppendGamesCell(out, column, row, previous, row.CoinsContinuousTotal, logs.GamesMemo(i),
                            source.Captions);
            out += ',';
        }
        out += LineEnd;
        // The check runs after each whole line, so pieces end on line ends and can exceed
        // FlushBytes by one line.
        if (out.size() >= FlushBytes) {
            if (!sink(out))
                return false;
            out.clear();
        }
    }
    // The game being played: "最新" joined to the first cell, carry-over from the live record.
    const TGamesLogData_New_c1& now = source.NowStatus.GamesLog;
    // The live row follows the same reset rule against the last logged row. Its carry-over comes
    // from the live record, not from the row.
    const TGamesLogData_New_c1* previous = count > 0 ? &logs.GamesLogData(count - 1) : nullptr;
    bool first = true;
    // With no column shown, the last line is just "最新" and the line end.
    if (shown.empty())
        out += EncodeCell(LatestText);
    for (const TGamesCsvColumn column : shown) {
        QByteArray cell;
        AppendGamesCell(cell, column, now, previous, source.LiveCarryOver, QString(), source.Captions);
        // The first shown cell gets "最新" put before its content as one cell. A number 1234 becomes
        // 最新1234. A quoted text cell "A,B" is unquoted, joined into 最新A,B and quoted again.
        if (first) {
            // Re-quote the joined cell as one: decode the plain cell back first.
            QByteArray plain = cell;
            // Undoes EncodeCell's quoting: drops the outer quotes and turns doubled quotes back
            // into single ones.
            if (plain.startsWith('"')) {
                plain = plain.mid(1, plain.size() - 2);
                plain.replace("\"\"", "\"");
            }
            // Quoting is decided from the plain content, using the characters EncodeCell checks;
            // then the joined cell is quoted with its inner quotes doubled.
            const bool needsQuotes =
                plain.contains(',') || plain.contains('"') || plain.contains('\r') || plain.contains('\n');
            QByteArray joined = EncodeCell(LatestText) + plain;
            if (needsQuotes) {
                joined.replace("\"", "\"\"");
                joined = '"' + joined + '"';
            }
            out += joined;
            first = false;
        } else {
            out += cell;
        }
        out += ',';
    }
    out += LineEnd;
    return sink(out);
}

// Writes a header that starts with a position column, then one line per listRows entry in that
// order: the position, then the shown columns. Buffering and flushing work as in WriteGamesCsv.
bool WriteBonusCsv(const TCaptureLogs& logs, const std::vector<std::int32_t>& listRows,
                   const TLogCounterCaptions& captions, const std::vector<bool>& columns,
                   const TCsvSink& sink) {
    // An index past the end of columns counts as off.
    auto on = [&](TBonusCsvColumn column) {
        const auto i = static_cast<std::size_t>(column);
        return i < columns.size() && columns[i];
    };
    // The position header comes before the column headers; HeaderLine adds the line end.
    QByteArray out = EncodeCell(BonusPositionHeader) + ',';
    out += HeaderLine(columns, &BonusHeader, BonusCsvColumnCount);
    // Position counts every listRows entry, skipped ones included. For {5, 999, 7} over 10 bonus
    // rows, the lines are numbered 1 and 3.
    std::int64_t position = 0;
    for (const std::int32_t index : listRows) {
        ++position;
        // An index outside the bonus log writes no line.
        if (index < 0 || index >= logs.BonusLogDataCount)
            continue;
        const TBonusLogRowTexts texts(logs, index, captions);
        const TBonusLogData& r = texts.Row();
        const TGamesValue& g = r.GamesLog.GamesCount;
        const TBonusLogCoinsInBonus& c = r.CoinsInBonus;
        AppendNumber(out, position);
        out += ',';
        auto number = [&](TBonusCsvColumn column, std::int64_t value) {
            if (on(column)) {
                AppendNumber(out, value);
                out += ',';
            }
        };
        // makeText is called only for a shown column, so the texts of hidden columns are never
        // built.
        auto text = [&](TBonusCsvColumn column, auto makeText) {
            if (on(column)) {
                out += EncodeCell(makeText());
                out += ',';
            }
        };
        number(TBonusCsvColumn::AllStartGames, g.Total_AllStartGames);
        text(TBonusCsvColumn::AllStartGamesStartToEnd, [&] { return texts.AllStartGamesStartToEnd(); });
        number(TBonusCsvColumn::TotalGames, g.Total_TotalGames);
        text(TBonusCsvColumn::TotalGamesStartToEnd, [&] { return texts.TotalGamesStartToEnd(); });
        number(TBonusCsvColumn::Games1st, g.NowGames_Games1st);
        number(TBonusCsvColumn::Games2nd, g.NowGames_Games2nd);
        text(TBonusCsvColumn::BonusName, [&] { return texts.BonusName(); });
        text(TBonusCsvColumn::BonusType, [&] { return texts.BonusType(); });
        text(TBonusCsvColumn::SignalType, [&] { return texts.SignalType(); });
        number(TBonusCsvColumn::GetCoinsInNowBonus, c.InBonus_GetCoins_NowBonus);
        number(TBonusCsvColumn::GetCoinsInBIG, c.InBonus_GetCoins_BIG);
        number(TBonusCsvColumn::GetCoinsInREG, c.InBonus_GetCoins_REG);
        number(TBonusCsvColumn::GetCoinsInART, c.InBonus_GetCoins_ART);
        number(TBonusCsvColumn::GetCoinsInOPT, c.InBonus_GetCoins_OPT);
        number(TBonusCsvColumn::PayoutOnlyInNowBonus, c.InBonus_PayoutOnly_NowBonus);
        number(TBonusCsvColumn::PayoutOnlyInBIG, c.InBonus_PayoutOnly_BIG);
        number(TBonusCsvColumn::PayoutOnlyInREG, c.InBonus_PayoutOnly_REG);
        number(TBonusCsvColumn::PayoutOnlyInART, c.InBonus_PayoutOnly_ART);
        number(TBonusCsvColumn::PayoutOnlyInOPT, c.InBonus_PayoutOnly_OPT);
        number(TBonusCsvColumn::ContinuousCoins, r.CoinsContinuousTotal.ContinuousTotal);
        // The date cell ends the line without a comma.
        if (on(TBonusCsvColumn::StoreDateTime))
            out += EncodeCell(texts.StoreDate());
        out += LineEnd;
        if (out.size() >= FlushBytes) {
            if (!sink(out))
                return false;
            out.clear();
        }
    }
    // The rest of the buffer is written at the end, which may be just the header; the sink's
    // result becomes the function's result.
    return sink(out);
}

// Runs write with a sink that appends to a QSaveFile. On any failure the error text goes to *error
// when given, and the target is left as it was.
bool WriteFile(const QString& path, const std::function<bool(const TCsvSink&)>& write, QString* error) {
    QSaveFile file(path);
    // Write straight to a temporary file next to the target; the target changes only on commit.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write makes the sink return false, and the writers pass that back as write's result.
    const bool written = write([&](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); });
    // flush is checked so that a buffered write error shows before commit. cancelWriting marks the
    // write as failed, so the temporary file is dropped and the target kept.
    if (!written || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // commit closes the temporary file and puts it in place of the target.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace CsvExport
