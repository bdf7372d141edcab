/*
 * Builds the overlay's state as one JSON object from the engine's live values, bonus ratios,
 * machine configuration, log count and the coin chart, and finds which top-level keys differ
 * between two such objects. Every single-precision value goes through OverlayFloatValue, so the
 * JSON carries the short decimal of the float rather than the digits of its widened double. The
 * comparison works on whole top-level values, so one changed field inside a nested object such as
 * "CoinsCount" makes the whole object count as changed.
 */
#include "overlay/overlaystate.h"

#include "capture/counterderivedvalues.h"
#include "capture/datacapture.h"
#include "overlay/overlaycoinchart.h"

#include <QJsonArray>

#include <charconv>
#include <cstdlib>
#include <iterator>

QJsonValue OverlayFloatValue(float value) {
    char text[32] = {};
    // With no precision argument to_chars writes the shortest text that reads back as the same
    // float, e.g. 97.8f gives "97.8"; the end is one short of the buffer so the terminator written
    // next always has room.
    const std::to_chars_result result = std::to_chars(std::begin(text), std::end(text) - 1, value);
    *result.ptr = '\0';
    // strtod yields the double nearest the short text, and the JSON writer prints that double as
    // the same short decimal again.
    return QJsonValue(std::strtod(text, nullptr));
}

namespace {

// Works for any range of floats; the ratio arrays below use it, each element getting the same
// shortest-decimal treatment.
template <typename TRange> QJsonArray FloatArray(const TRange& values) {
    QJsonArray array;
    for (const float value : values)
        array.append(OverlayFloatValue(value));
    return array;
}

// The counter captions follow the order of the configuration's counter settings.
QJsonObject CaptionsJson(const TXMLMachineConfigSetting& config) {
    QJsonArray counters;
    for (const TBonusCounterType& counter : config.BonusCounter.CounterSetting)
        counters.append(counter.CounterCaption);
    const TGamesCounterSetting& games = config.GamesCounter;
    return QJsonObject{
        {QStringLiteral("AllStartGamesCaption"), games.AllStartGamesCaption},
        {QStringLiteral("TotalGamesCaption"), games.TotalGamesCaption},
        {QStringLiteral("NowGames1stCaption"), games.NowGames1stCaption},
        {QStringLiteral("NowGames2ndCaption"), games.NowGames2ndCaption},
        {QStringLiteral("CounterCaption"), counters},
    };
}

// Two parallel arrays rather than an array of pairs: Games[i] and CoinDifference[i] are the same
// chart point.
QJsonObject CoinChartJson(const TOverlayCoinChart& chart) {
    QJsonArray games;
    QJsonArray values;
    for (const TOverlayCoinChart::TPoint& point : chart.Points()) {
        games.append(point.Game);
        values.append(point.CoinDifference);
    }
    return QJsonObject{{QStringLiteral("Step"), chart.Step()},
                       {QStringLiteral("Games"), games},
                       {QStringLiteral("CoinDifference"), values}};
}

} // namespace

// Builds a fresh object on every call; the publisher's caching decides how often this runs.
QJsonObject OverlayStateJson(const TDataCapture& engine, const TOverlayCoinChart& chart) {
    const TDataCaptureLiveValues& v = engine.Values();
    const TGamesValue& g = v.GamesValue;
    const TCoinsValue_New_c1& c = v.CoinsValue;
    const TBonusValue& b = v.BonusValue;
    // Taken by value, so the arrays below read from this copy.
    const TBonusRatios ratios = engine.BonusRatios();
    const TXMLMachineConfigSetting& config = engine.DataCaptureMachineConfig();

    QJsonArray bonusCount;
    for (const std::int32_t count : b.BonusCount)
        bonusCount.append(count);

    return QJsonObject{
        {QStringLiteral("MachineName"), config.MachineName},
        {QStringLiteral("Captions"), CaptionsJson(config)},
        {QStringLiteral("GamesCount"),
         QJsonObject{{QStringLiteral("Total_AllStartGames"), g.Total_AllStartGames},
                     {QStringLiteral("Total_TotalGames"), g.Total_TotalGames},
                     {QStringLiteral("NowGames_Games1st"), g.NowGames_Games1st},
                     {QStringLiteral("NowGames_Games2nd"), g.NowGames_Games2nd}}},
        {QStringLiteral("CoinsCount"),
         QJsonObject{{QStringLiteral("TotalCoinIn"), c.TotalCoinIn},
                     {QStringLiteral("TotalCoinOut"), c.TotalCoinOut},
                     {QStringLiteral("Result_CoinsHighestCount"), c.Result_CoinsHighestCount},
                     {QStringLiteral("Result_CoinsLowestCount"), c.Result_CoinsLowestCount},
                     {QStringLiteral("NowHoldingCoinsCount"), c.NowHoldingCoinsCount}}},
        {QStringLiteral("BonusCount"),
         QJsonObject{
             {QStringLiteral("BonusCount"), bonusCount},
             {QStringLiteral("NowBonusChainCount"), b.BonusChainStatus.NowBonusChainCount},
             {QStringLiteral("Result_BestBonusChainCount"), b.BonusChainStatus.Result_BestBonusChainCount}}},
        {QStringLiteral("BonusRatios"), FloatArray(ratios.BonusRatios)},
        {QStringLiteral("CombinedRatios"), FloatArray(ratios.CombinedRatios)},
        {QStringLiteral("PayoutRatio"), OverlayFloatValue(CalcPayoutRatio(c))},
        {QStringLiteral("CoinDifference"), CalcCoinDifference(c)},
        {QStringLiteral("NowBonusFlag"), v.NowBonusFlag},
        {QStringLiteral("GamesLogDataCount"), engine.Logs().GamesLogDataCount},
        {QStringLiteral("CoinChart"), CoinChartJson(chart)},
    };
}

// Only keys of `after` are walked, so a key that exists only in `before` is never reported. A key
// new in `after` gets Undefined from before.value and is always included. Equal objects give an
// empty result.
QJsonObject ChangedOverlayValues(const QJsonObject& before, const QJsonObject& after) {
    QJsonObject changed;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    return changed;
}
