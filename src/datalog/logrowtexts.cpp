/*
 * Builds the display and export texts of games log and bonus log rows from the captured logs and a
 * per-counter caption table. TLogCounterCaptions is filled from the machine configuration and
 * passed by reference into each text function and into TBonusLogRowTexts. A TBonusLogRowTexts also
 * keeps references to the logs and to one bonus row, so all three must outlive it.
 * RefineBonusLogData picks which bonus rows the list shows. A row object then tells combined,
 * separate end and start rows apart by their start and end indices, and joins start-row values
 * into its texts.
 */
#include "datalog/logrowtexts.h"

#include "capture/gameslogmemo.h"

#include <cmath>

namespace {

const QString NoBonusText = QStringLiteral("-");
const QString JudgingText = QStringLiteral("枚数判断中");
const QString JudgedText = QStringLiteral("枚数判断OK");
const QString NotReachedText = QStringLiteral("枚数未達");
const QString BonusNameJudgingText = QStringLiteral("枚数判断");
const QString StartMark = QStringLiteral("(開始)");
const QString EndMark = QStringLiteral("(終了)");
const QString SignalStartText = QStringLiteral("開始");
const QString SignalEndText = QStringLiteral("終了");
const QString RangeText = QStringLiteral("～");
const QString NoCarryOverText = QStringLiteral("----");
const QString CarryOverEndWaitText = QStringLiteral("終了待機");

// Signal types in the order the state texts apply them: later ones replace earlier ones.
struct TTypeStep {
    std::uint16_t Bit;
    // Member pointer into the bonus status struct, read as row.BonusStatus_OnGameStart.*Word; the
    // value it reaches carries this type's counter number and judgement bits.
    std::uint16_t TBonusTypeFlag_InGamesStatus::*Word;
    const char* OneShot;
};
// OPT comes first and BIG last, so in every loop over these steps BIG's result stands when several
// types' bits are set.
constexpr std::array<TTypeStep, 4> TypeSteps{{
    {SignalBit_OPT, &TBonusTypeFlag_InGamesStatus::TypeOPT, "[1ShotOPT]"},
    {SignalBit_ART, &TBonusTypeFlag_InGamesStatus::TypeART, "[1ShotART]"},
    {SignalBit_REG, &TBonusTypeFlag_InGamesStatus::TypeREG, "[1ShotREG]"},
    {SignalBit_BIG, &TBonusTypeFlag_InGamesStatus::TypeBIG, "[1ShotBIG]"},
}};

// Indexed by a counter's configured type index, which BonusTypeNameText bounds-checks.
constexpr std::array<const char*, 13> BonusTypeNames{"BIG", "NBB", "SBB", "HBB", "REG", "MID", "ART",
                                                     "AT",  "RT",  "CT",  "SIN", "NEW", "ETC"};

// Tests the highest type first, so a word with both BIG and REG bits set gives "BIG".
QString HighestTypeName(std::uint16_t word) {
    if (word & SignalBit_BIG)
        return QStringLiteral("BIG");
    if (word & SignalBit_REG)
        return QStringLiteral("REG");
    if (word & SignalBit_ART)
        return QStringLiteral("ART");
    if (word & SignalBit_OPT)
        return QStringLiteral("OPT");
    return NoBonusText;
}

bool IsCounterNo(int n) {
    return n >= 1 && n <= BonusCounterCount;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), inverse direction.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    // Years are counted from March so the leap day falls at the end of each year; era is floored
    // so negative day counts land in the right 400-year block.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March: 0-9 are March to December, 10 and 11 are January and February
    // of the next year, hence the year step below.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
}

// Builds the decimal digits backwards in buf, pads with zeros up to width, then copies them out in
// reverse and advances p. For example value 7 with width 2 writes "07", and width 1 never pads.
void AppendDigits(char*& p, unsigned value, int width) {
    char buf[12];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n < width)
        buf[n++] = '0';
    while (n > 0)
        *p++ = buf[--n];
}

} // namespace

// Type indices are copied unchecked; BonusTypeNameText rejects ones outside the name list.
TLogCounterCaptions TLogCounterCaptions::FromConfig(const TXMLMachineConfigSetting& config) {
    TLogCounterCaptions captions;
    for (int i = 0; i < BonusCounterCount; ++i) {
        captions.Caption[i] = config.BonusCounter.CounterSetting[i].CounterCaption;
        captions.TypeIndex[i] = config.BonusCounter.CounterSetting[i].CounterContentTypeIndex;
    }
    return captions;
}

QString TLogCounterCaptions::CaptionOf(int counterNo) const {
    // Counter numbers are 1-based, so counter 1 reads Caption[0].
    return IsCounterNo(counterNo) ? Caption[counterNo - 1] : QString();
}

QString BonusTypeNameText(std::int32_t typeIndex) {
    if (typeIndex < 0 || typeIndex >= static_cast<std::int32_t>(BonusTypeNames.size()))
        return {};
    return QString::fromLatin1(BonusTypeNames[typeIndex]);
}

// Three passes, each overriding the one before. The first takes the caption of each type set at
// game start that has a valid counter. The second marks a type set only in the in-game word,
// neither at start nor at end, as a one-shot. The third applies each type's judgement bits, where
// not reached beats judging. For example, BIG started on counter 2 plus OPT set only in game gives
// "[1ShotOPT]".
QString GamesBonusState1Text(const TGamesLogData_New_c1& row, const TLogCounterCaptions& captions) {
    const TBonusFlagCheck& flag = row.BonusFlag;
    QString text = NoBonusText;
    for (const TTypeStep& step : TypeSteps) {
        if (!(flag.StartOfGame & step.Bit))
            continue;
        const int counterNo = BonusCounterNoOf(row.BonusStatus_OnGameStart.*step.Word);
        if (IsCounterNo(counterNo))
            text = captions.CaptionOf(counterNo);
    }
    for (const TTypeStep& step : TypeSteps) {
        if (!(flag.StartOfGame & step.Bit) && (flag.InGame & step.Bit) && !(flag.EndOfGame & step.Bit))
            text = QString::fromLatin1(step.OneShot);
    }
    for (const TTypeStep& step : TypeSteps) {
        const std::uint16_t word = row.BonusStatus_OnGameStart.*step.Word;
        if (word & BonusJudge_Judging)
            text = JudgingText;
        if (word & BonusJudge_Missed)
            text = NotReachedText;
    }
    return text;
}

// Same caption pass as GamesBonusState1Text, but with no one-shot pass, and with the judgement
// read from the start flag word itself instead of each type's status.
QString GamesBonusState1ExportText(const TGamesLogData_New_c1& row, const TLogCounterCaptions& captions) {
    const std::uint16_t start = row.BonusFlag.StartOfGame;
    QString text = NoBonusText;
    for (const TTypeStep& step : TypeSteps) {
        if (!(start & step.Bit))
            continue;
        const int counterNo = BonusCounterNoOf(row.BonusStatus_OnGameStart.*step.Word);
        if (IsCounterNo(counterNo))
            text = captions.CaptionOf(counterNo);
    }
    // Judgement bits count only while the top four bits of the 16-bit start word are clear; of
    // judging, judged and not reached, the last one set wins.
    if (start < 4096) {
        if (start & BonusJudge_Judging)
            text = JudgingText;
        if (start & BonusJudge_Counted)
            text = JudgedText;
        if (start & BonusJudge_Missed)
            text = NotReachedText;
    }
    return text;
}

QString GamesBonusState2Text(const TGamesLogData_New_c1& row) {
    return HighestTypeName(row.BonusFlag.StartOfGame) + QLatin1Char('/') +
           HighestTypeName(row.BonusFlag.InGame) + QLatin1Char('/') +
           HighestTypeName(row.BonusFlag.EndOfGame);
}

// For example 0 gives "----", -1 gives the end wait text and 25 gives "25G".
QString ClearRemainGamesText(std::int32_t clearRemainGames) {
    if (clearRemainGames == 0)
        return NoCarryOverText;
    if (clearRemainGames < 0)
        return CarryOverEndWaitText;
    return QString::number(clearRemainGames) + QLatin1Char('G');
}

void AppendLogDateTime(QByteArray& out, double dayCount) {
    // A non-finite day count, or one beyond two million days either way, prints as day 0,
    // "1899/12/30 0:00:00", which keeps the millisecond count below well inside 64 bits.
    if (!std::isfinite(dayCount) || std::fabs(dayCount) > 2.0e6)
        dayCount = 0.0;
    // Whole milliseconds first, so 23:59:59.9996 becomes the next day rather than a 60th second.
    const auto totalMs = static_cast<std::int64_t>(std::llround(dayCount * 86400000.0));
    std::int64_t days = totalMs / 86400000;
    std::int64_t msOfDay = totalMs % 86400000;
    // Integer division truncates toward zero, so a negative remainder is moved into the day
    // before. For example -0.25 gives days -1 and 64800000 ms, printed "1899/12/29 18:00:00".
    if (msOfDay < 0) {
        msOfDay += 86400000;
        --days;
    }
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // Day 0 is 1899-12-30, which is 25569 days before 1970-01-01.
    CivilFromDays(days - 25569, y, m, d);
    const auto secOfDay = static_cast<unsigned>(msOfDay / 1000);
    char buf[40];
    char* p = buf;
    // A negative year prints as a minus sign followed by its zero-padded magnitude.
    if (y < 0) {
        *p++ = '-';
        y = -y;
    }
    AppendDigits(p, static_cast<unsigned>(y), 4);
    *p++ = '/';
    AppendDigits(p, m, 2);
    *p++ = '/';
    AppendDigits(p, d, 2);
    *p++ = ' ';
    // The hour is not padded, so 25569.5 prints "1970/01/01 12:00:00" and a quarter day prints
    // hour "6".
    AppendDigits(p, secOfDay / 3600, 1);
    *p++ = ':';
    AppendDigits(p, secOfDay / 60 % 60, 2);
    *p++ = ':';
    AppendDigits(p, secOfDay % 60, 2);
    out.append(buf, p - buf);
}

QString LogDateTimeText(double dayCount) {
    QByteArray bytes;
    AppendLogDateTime(bytes, dayCount);
    // The buffer holds only ASCII digits and separators, so the Latin-1 conversion is exact.
    return QString::fromLatin1(bytes);
}

// Walks from the last stored row back to the first so the newest bonus comes first; the count is
// clamped so a stored count above the capacity cannot index past the buffer.
std::vector<std::int32_t> RefineBonusLogData(const TCaptureLogs& logs, const TBonusLogFilter& filter) {
    std::vector<std::int32_t> rows;
    const std::int32_t count = std::min(logs.BonusLogDataCount, TCaptureLogs::BonusLogDataCapacity);
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const TBonusLogData& row = logs.BonusLogData(i);
        const int counterNo = BonusCounterNoOf(row.BonusJudgeStatus);
        // A row with a counter number is hidden when that number names no counter or its switch is
        // off; rows with counter 0 pass this test.
        if (counterNo != 0 && !(IsCounterNo(counterNo) && filter.ShowBonusCounter[counterNo - 1]))
            continue;
        // The not-reached switch applies only when bits 4-7 of the status equal BonusJudge_Missed
        // exactly.
        if ((row.BonusJudgeStatus & 0xF0) == BonusJudge_Missed && !filter.ShowBonusNotReached)
            continue;
        // End rows are always kept. A start row is kept while its bonus has no end row yet (-1),
        // or when rows lie between it and its end. Start 10 with end 11 is dropped and shown
        // through the combined end row; start 10 with end 14 is kept. The 64-bit sum cannot
        // overflow at the top of the int32 range.
        const bool shown = !row.IsStartRecord || row.EndLogIndex == -1 ||
                           static_cast<std::int64_t>(row.StartLogIndex) + 1 < row.EndLogIndex;
        if (shown)
            rows.push_back(i);
    }
    return rows;
}

// Holds references only; rowIndex must be a valid bonus log index, and logs, row and captions must
// outlive this object.
TBonusLogRowTexts::TBonusLogRowTexts(const TCaptureLogs& logs, std::int32_t rowIndex,
                                     const TLogCounterCaptions& captions)
    : Logs(logs), R(logs.BonusLogData(rowIndex)), Captions(captions) {}

// True for an end row whose start index is exactly one below its end index, for example 10 and 11.
bool TBonusLogRowTexts::IsCombined() const {
    return !R.IsStartRecord && static_cast<std::int64_t>(R.StartLogIndex) + 1 == R.EndLogIndex;
}

bool TBonusLogRowTexts::IsSeparateEnd() const {
    // Neither this nor IsCombined holds when the start index is not below the end index, so such
    // an end row gets no start or end mark.
    return !R.IsStartRecord && static_cast<std::int64_t>(R.StartLogIndex) < R.EndLogIndex - 1LL;
}

const TBonusLogData* TBonusLogRowTexts::StartRow() const {
    // Checked against the stored count, not the capacity, so an index past the last written row
    // yields no start row.
    if (R.StartLogIndex < 0 || R.StartLogIndex >= Logs.BonusLogDataCount)
        return nullptr;
    return &Logs.BonusLogData(R.StartLogIndex);
}

std::int32_t TBonusLogRowTexts::GamesLogIndexOfBonus() const {
    // Only a combined row borrows its start row's game count. Start rows, separate end rows and
    // combined rows whose start index is out of range use their own.
    if (IsCombined()) {
        if (const TBonusLogData* s = StartRow())
            return s->GamesLog.GamesCount.Total_AllStartGames;
    }
    return R.GamesLog.GamesCount.Total_AllStartGames;
}

// Formats one field over the bonus: a start row gives "120～", a combined row "120～150" (empty when
// its start row is out of range), and any other row "～150".
template <typename TGetter> QString TBonusLogRowTexts::StartToEnd(TGetter value) const {
    if (R.IsStartRecord)
        return QString::number(value(R)) + RangeText;
    if (IsCombined()) {
        const TBonusLogData* s = StartRow();
        if (!s)
            return {};
        return QString::number(value(*s)) + RangeText + QString::number(value(R));
    }
    return RangeText + QString::number(value(R));
}

QString TBonusLogRowTexts::AllStartGamesStartToEnd() const {
    return StartToEnd([](const TBonusLogData& row) { return row.GamesLog.GamesCount.Total_AllStartGames; });
}

QString TBonusLogRowTexts::TotalGamesStartToEnd() const {
    return StartToEnd([](const TBonusLogData& row) { return row.GamesLog.GamesCount.Total_TotalGames; });
}

QString TBonusLogRowTexts::BonusName() const {
    const std::uint16_t status = R.BonusJudgeStatus;
    const int counterNo = BonusCounterNoOf(status);
    QString text;
    // A counter number picks the configured caption. Counter 0 falls back to the judgement bits,
    // where judging, judged and not reached override in that order; with no bit set the text stays
    // empty.
    if (counterNo != 0) {
        // A counter number 7-15 names no counter: the cell stays empty.
        if (!IsCounterNo(counterNo))
            return {};
        text = Captions.CaptionOf(counterNo);
    } else {
        if (status & BonusJudge_Judging)
            text = BonusNameJudgingText;
        if (status & BonusJudge_Counted)
            text = JudgedText;
        if (status & BonusJudge_Missed)
            text = NotReachedText;
    }
    // Start rows get the start mark and separate end rows the end mark; combined rows get none, as
    // they stand for the whole bonus.
    if (R.IsStartRecord)
        text += StartMark;
    else if (IsSeparateEnd())
        text += EndMark;
    return text;
}

QString TBonusLogRowTexts::BonusType() const {
    const int counterNo = BonusCounterNoOf(R.BonusJudgeStatus);
    // The configured type index may still be out of range, which leaves the cell empty.
    if (IsCounterNo(counterNo))
        return BonusTypeNameText(Captions.TypeIndex[counterNo - 1]);
    // Without a counter, only an exact not-reached judgement nibble names a type; every other row
    // has none.
    if (counterNo == 0 && (R.BonusJudgeStatus & 0xF0) == BonusJudge_Missed)
        return NotReachedText;
    return {};
}

QString TBonusLogRowTexts::SignalType() const {
    QString text = SignalTypeText(R.SignalType);
    if (R.IsStartRecord)
        text += SignalStartText;
    else if (IsSeparateEnd())
        text += SignalEndText;
    return text;
}

QString TBonusLogRowTexts::StoreDate() const {
    // A start row reads "開始" plus its time, and an end row reads "～", its time and "終了". A
    // combined row puts the start row's "開始" time in front, so one cell covers the whole bonus.
    if (R.IsStartRecord)
        return SignalStartText + LogDateTimeText(R.DateTime);
    QString text = RangeText + LogDateTimeText(R.DateTime) + SignalEndText;
    if (IsCombined()) {
        const TBonusLogData* s = StartRow();
        if (!s)
            return {};
        text.prepend(SignalStartText + LogDateTimeText(s->DateTime));
    }
    return text;
}
