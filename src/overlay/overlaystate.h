#pragma once

#include <QJsonObject>
#include <QJsonValue>

class TDataCapture;
class TOverlayCoinChart;

// The values the overlay page shows, as one JSON object. Keys are named as in the command line's
// replay report where the report has the value ("GamesCount", "CoinsCount", "BonusCount",
// "BonusRatios", "CombinedRatios", "PayoutRatio", "NowBonusFlag", "GamesLogDataCount"), so a
// script reads both the same way. Ratios keep the engine's markers: -1 no bonus yet, -9999 no
// ratio by the base, -1000 no payout ratio before the first coin.
QJsonObject OverlayStateJson(const TDataCapture& engine, const TOverlayCoinChart& chart);

// The top-level keys of `after` whose values differ from `before`, with their new values.
QJsonObject ChangedOverlayValues(const QJsonObject& before, const QJsonObject& after);

// A single-precision value as its shortest decimal form (97.8 rather than 97.80000305175781).
QJsonValue OverlayFloatValue(float value);
