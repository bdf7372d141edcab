/*
 * Connects the data capture engine to the main display. The binding registers as the engine's
 * listener, and each On… handler reads the engine's live values or logs and pushes them to the
 * counters, captions, slump graph, coin payout log, coin chart, bonus hit zone, scene picture or
 * text information. The constructor gives the display items callbacks that read the engine on
 * demand, and the destructor takes them away again. Counter writes go through ShowInt and
 * ShowRatio, which skip a counter whose shown text already matches. The coin difference item
 * switches between the plain difference and one signal type's in-bonus coins, according to the
 * engine's coin display mode.
 */
#include "layout/ui/displayenginebinding.h"

#include "capture/datacapture.h"
#include "layout/countertext.h"
#include "layout/displaytexts.h"
#include "layout/ui/fpbonushitgamezone.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinchart.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fpscenepicture.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/maindisplay.h"

#include <utility>

namespace {

using enum TMainCounterItem;

// Compares the formatted text rather than the number, so a value that prints the same causes no
// redraw.
void ShowInt(TFPCounter& counter, std::int32_t value) {
    if (counter.CounterString() != CounterIntText(value))
        counter.SetCounterIntValue(value);
}

// The text is formatted with the counter's own digit counts and format type. The counter is set
// when either the raw value or that text differs.
void ShowRatio(TFPCounter& counter, float value) {
    const TCounterLooks& looks = counter.Looks();
    const QString text = FormatRatioCounterText(value, looks.RatioIntegerDigits, looks.RatioDecimalDigits,
                                                looks.RatioFormatType);
    if (counter.RatioValue() != value || counter.CounterString() != text)
        counter.SetRatioCounterValue(value);
}

// Relies on the items of a group being consecutive enumerators: Counter_Bonus_Bonus1_Value plus 2
// is the third bonus value counter.
TMainCounterItem Offset(TMainCounterItem first, int n) {
    return static_cast<TMainCounterItem>(EnumIndex(first) + n);
}

// The coin display modes of the signal types BIG, REG, ART, OPT, and the colouring each gives
// the coin difference item.
constexpr std::uint16_t CoinsInBonusModes[4] = {SignalBit_BIG, SignalBit_REG, SignalBit_ART, SignalBit_OPT};
constexpr TCounterInBonusType CoinsInBonusColouring[4] = {
    TCounterInBonusType::cibtBIG, TCounterInBonusType::cibtREG, TCounterInBonusType::cibtART,
    TCounterInBonusType::cibtPayoutCheck};

// The signal type (0 BIG … 3 OPT) whose coins a coin display mode shows, or -1 for the difference.
int SignalTypeOfMode(std::uint16_t mode) {
    // Only a mode equal to exactly one of the four bits selects a type. Zero or any mix of bits
    // gives -1 and so the plain difference.
    for (int type = 0; type < 4; ++type) {
        if (mode == CoinsInBonusModes[type])
            return type;
    }
    return -1;
}

std::int32_t InBonusCoins(const TCoinsValue_New_c1& coins, int signalType, TShowCoinCountType count) {
    const bool payoutOnly = count == TShowCoinCountType::sccPayoutCoins;
    // Type 3, and any value outside 0 … 2, gives the OPT figures.
    switch (signalType) {
    case 0:
        return payoutOnly ? coins.InBonus_PayoutOnly_BIG : coins.InBonus_GetCoins_BIG;
    case 1:
        return payoutOnly ? coins.InBonus_PayoutOnly_REG : coins.InBonus_GetCoins_REG;
    case 2:
        return payoutOnly ? coins.InBonus_PayoutOnly_ART : coins.InBonus_GetCoins_ART;
    default:
        return payoutOnly ? coins.InBonus_PayoutOnly_OPT : coins.InBonus_GetCoins_OPT;
    }
}

// Copies the values current at the time of the call; the graph receives a pointer to the logs, not
// a copy of them.
TSlumpGraphSource SlumpGraphSourceOf(const TDataCapture& engine) {
    TSlumpGraphSource source;
    source.Logs = &engine.Logs();
    const TBonusCounterSetting& counters = engine.DataCaptureMachineConfig().BonusCounter;
    for (std::size_t i = 0; i < source.CounterBonusType.size(); ++i)
        source.CounterBonusType[i] = counters.CounterSetting[i].CounterContentTypeIndex;
    source.NowGames1st = engine.Values().GamesValue.NowGames_Games1st;
    source.NowModeLog = engine.Values().NowSectionOfBonusModeLog;
    return source;
}

} // namespace

// Registers as listener and hands each display item its engine readers. It then starts the payout
// log at the current games log count and applies the configured payout ratios and hit zones. Last,
// it fills the text list once, so the display starts from the engine's present state.
TDisplayEngineBinding::TDisplayEngineBinding(TDataCapture& engine, TMainDisplay& display, QObject* parent)
    : QObject(parent), Engine(engine), Display(display) {
    Engine.AddListener(this);
    const TDataCapture& reader = Engine;
    // The lambda reads the engine at each call, so the graph sees current values. Because it
    // captures this, the destructor must clear it.
    Display.SlumpGraph().SetDataSource([this] { return SlumpGraphSourceOf(std::as_const(Engine)); });
    Display.CoinPayoutLog().SetGamesLog(&reader.Logs());
    Display.CoinPayoutLog().setStartLogIndex(reader.Logs().GamesLogDataCount);
    // The chart passes a games log row and gets the total coins in recorded at that row.
    Display.CoinChart().SetCoinInSource([this](std::int32_t row) {
        return std::as_const(Engine).Logs().GamesLogData(row).CoinsCount.TotalCoinIn;
    });
    ApplyMachinePayoutRatios();
    TFPBonusHitGameZone& zones = Display.BonusHitGameZone();
    // The hit zone table reads the bonus log through a count and an accessor instead of holding
    // the log itself.
    zones.Table().SetBonusLog([this] { return std::as_const(Engine).Logs().BonusLogDataCount; },
                              [this](std::int32_t i) -> const TBonusLogData& {
                                  return std::as_const(Engine).Logs().BonusLogData(i);
                              });
    zones.CreateBonusHitZoneDataFromMachineConfig(reader.DataCaptureMachineConfig());
    zones.BonusHitZoneNowGames(reader.Values().GamesValue.NowGames_Games1st);
    RenewTextInfomation();
}

TDisplayEngineBinding::~TDisplayEngineBinding() {
    Engine.RemoveListener(this);
    // The items must not read the engine after the binding has gone.
    Display.SlumpGraph().SetDataSource({});
    Display.CoinPayoutLog().SetGamesLog(nullptr);
    Display.CoinChart().SetCoinInSource({});
    Display.BonusHitGameZone().Table().SetBonusLog({}, {});
}

// The two chain items map to their own counters. Any other item's integer value is clamped to 0 …
// 5 and picks the bonus value counter at that offset.
TFPCounter& TDisplayEngineBinding::CounterOf(TCounterDisplayItem item) const {
    switch (item) {
    case TCounterDisplayItem::BonusChainBest:
        return Display.Counter(Counter_Bonus_BonusChain_BestChainCount_Value);
    case TCounterDisplayItem::BonusChainNow:
        return Display.Counter(Counter_Bonus_BonusChain_NowChainCount_Value);
    default:
        return Display.Counter(Offset(Counter_Bonus_Bonus1_Value, std::clamp(static_cast<int>(item), 0, 5)));
    }
}

// In a bonus mode, the pin setting of that signal type chooses between the payout-only and the net
// in-bonus coins. Otherwise the plain difference from CalcCoinDifference is shown.
std::int32_t TDisplayEngineBinding::CoinDifferenceShown() const {
    const TDataCaptureLiveValues& values = Engine.Values();
    const int type = SignalTypeOfMode(values.CoinsInBonusShowMode);
    if (type < 0)
        return CalcCoinDifference(values.CoinsValue);
    const TShowCoinCountType count = Engine.DataCaptureMachineConfig()
                                         .BonusPinSetting[static_cast<std::size_t>(type)]
                                         .Job_BonusStart_ShowCoinCountType;
    return InBonusCoins(values.CoinsValue, type, count);
}

void TDisplayEngineBinding::ShowCoinsInBonusMode() {
    const std::uint16_t mode = Engine.Values().CoinsInBonusShowMode;
    // Colouring and caption change only when the mode differs from the one last shown; the value
    // below is refreshed on every call.
    if (ShownCoinsInBonusMode != mode) {
        ShownCoinsInBonusMode = mode;
        TFPCounter& counter = Display.Counter(Counter_Coins_TotalCoin);
        TFPCaptionLabel& caption = Display.Caption(TMainCaptionItem::CaptionLabel_Coins_TotalCoin);
        const int type = SignalTypeOfMode(mode);
        if (type >= 0) {
            const auto index = static_cast<std::size_t>(type);
            const bool payoutOnly =
                Engine.DataCaptureMachineConfig().BonusPinSetting[index].Job_BonusStart_ShowCoinCountType ==
                TShowCoinCountType::sccPayoutCoins;
            counter.SetCounterInBonusType(CoinsInBonusColouring[index]);
            caption.SetCaptionText(payoutOnly ? TDisplayTexts::CoinsInBonus_PayoutOnly[index]
                                              : TDisplayTexts::CoinsInBonus_GetCoins[index]);
            counter.CounterRefresh();
        } else if (counter.CounterInBonusType() != TCounterInBonusType::cibtNormal) {
            // Back to the difference, only when the item is not already in its normal colouring.
            counter.SetCounterInBonusType(TCounterInBonusType::cibtNormal);
            caption.SetCaptionText(TDisplayTexts::Coins_TotalCoin);
            counter.CounterRefresh();
        }
    }
    ShowInt(Display.Counter(Counter_Coins_TotalCoin), CoinDifferenceShown());
}

// Refreshes every games and coins counter. The payout ratio comes from the derived values passed
// in, not from the coins record.
void TDisplayEngineBinding::OnCounterValuesRenewed(const TCounterDerivedValues& derived) {
    const TDataCaptureLiveValues& values = Engine.Values();
    const TCoinsValue_New_c1& coins = values.CoinsValue;
    ShowGamesCounters();
    ShowCoinsInBonusMode();
    ShowInt(Display.Counter(Counter_Coins_BestHoldingCoins), coins.Result_BestHoldingCoinsCount);
    ShowInt(Display.Counter(Counter_Coins_NowHoldingCoins), coins.NowHoldingCoinsCount);
    ShowInt(Display.Counter(Counter_Coins_BestCoinsContinuousTotal),
            values.CoinsContinuousTotalValue.Result_BestContinuousTotal);
    ShowInt(Display.Counter(Counter_Coins_NowCoinsContinuousTotal),
            values.CoinsContinuousTotalValue.ContinuousTotal);
    ShowInt(Display.Counter(Counter_Coins_TotalCoinIn), coins.TotalCoinIn);
    ShowInt(Display.Counter(Counter_Coins_TotalCoinOut), coins.TotalCoinOut);
    ShowInt(Display.Counter(Counter_Coins_HighestTotalCoins), coins.Result_CoinsHighestCount);
    ShowInt(Display.Counter(Counter_Coins_LowestTotalCoins), coins.Result_CoinsLowestCount);
    ShowRatio(Display.Counter(Counter_Coins_PayoutRatio), derived.PayoutRatio);
}

// The all-start counter is always shown, and the others only when this game counted toward them. A
// game counted as first also moves the hit zone.
void TDisplayEngineBinding::OnGameStarted(const TGameStartCounts& counted) {
    const TGamesValue& games = Engine.Values().GamesValue;
    ShowInt(Display.Counter(Counter_Games_AllStartGames), games.Total_AllStartGames);
    if (counted.TotalGames)
        ShowInt(Display.Counter(Counter_Games_TotalGames), games.Total_TotalGames);
    if (counted.Games1st) {
        ShowInt(Display.Counter(Counter_Games_NowGames1st), games.NowGames_Games1st);
        Display.BonusHitGameZone().BonusHitZoneNowGames(games.NowGames_Games1st);
    }
    if (counted.Games2nd)
        ShowInt(Display.Counter(Counter_Games_NowGames2nd), games.NowGames_Games2nd);
}

void TDisplayEngineBinding::ShowGamesCounters() {
    const TGamesValue& games = Engine.Values().GamesValue;
    ShowInt(Display.Counter(Counter_Games_AllStartGames), games.Total_AllStartGames);
    ShowInt(Display.Counter(Counter_Games_TotalGames), games.Total_TotalGames);
    ShowInt(Display.Counter(Counter_Games_NowGames1st), games.NowGames_Games1st);
    ShowInt(Display.Counter(Counter_Games_NowGames2nd), games.NowGames_Games2nd);
}

void TDisplayEngineBinding::OnGamesValueChanged() {
    ShowGamesCounters();
}

void TDisplayEngineBinding::OnCoinsInBonusShowModeChanged(const TCoinsInBonusShow& /*show*/) {
    ShowCoinsInBonusMode();
}

void TDisplayEngineBinding::OnCounterBlinkTimer() {
    Display.ExecuteCounterBlink_All();
}

// Only the side that was counted is redrawn, and the other coins counters only when the display
// values flag them. The current continuous total is taken from those display values, not from the
// engine's record.
void TDisplayEngineBinding::OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) {
    const TDataCaptureLiveValues& values = Engine.Values();
    const TCoinsValue_New_c1& coins = values.CoinsValue;
    if (edge == TCoinEdge::CoinIn)
        ShowInt(Display.Counter(Counter_Coins_TotalCoinIn), coins.TotalCoinIn);
    else
        ShowInt(Display.Counter(Counter_Coins_TotalCoinOut), coins.TotalCoinOut);
    ShowCoinsInBonusMode();
    ShowRatio(Display.Counter(Counter_Coins_PayoutRatio), display.PayoutRatio);
    if (display.NewLowest)
        ShowInt(Display.Counter(Counter_Coins_LowestTotalCoins), coins.Result_CoinsLowestCount);
    if (display.NewHighest)
        ShowInt(Display.Counter(Counter_Coins_HighestTotalCoins), coins.Result_CoinsHighestCount);
    if (display.NewBestHolding)
        ShowInt(Display.Counter(Counter_Coins_BestHoldingCoins), coins.Result_BestHoldingCoinsCount);
    if (display.NowHoldingChanged)
        ShowInt(Display.Counter(Counter_Coins_NowHoldingCoins), coins.NowHoldingCoinsCount);
    if (display.ContinuousTotalShown)
        ShowInt(Display.Counter(Counter_Coins_NowCoinsContinuousTotal), display.ContinuousTotalNow);
    if (display.NewBestContinuousTotal) {
        ShowInt(Display.Counter(Counter_Coins_BestCoinsContinuousTotal),
                values.CoinsContinuousTotalValue.Result_BestContinuousTotal);
    }
}

void TDisplayEngineBinding::OnCoinsContinuousTotalChanged() {
    ShowInt(Display.Counter(Counter_Coins_NowCoinsContinuousTotal),
            Engine.Values().CoinsContinuousTotalValue.ContinuousTotal);
}

void TDisplayEngineBinding::OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) {
    // Indexes outside the bonus counters are ignored.
    if (BonusIndex < 0 || BonusIndex >= BonusCounterCount)
        return;
    ShowInt(Display.Counter(Offset(Counter_Bonus_Bonus1_Value, BonusIndex)), Value);
}

void TDisplayEngineBinding::OnBonusRatiosChanged() {
    const TBonusRatios ratios = Engine.BonusRatios();
    // Each bonus ratio counter sits at the same offset from Counter_Bonus_Bonus1_Ratio as its
    // value counter does from Counter_Bonus_Bonus1_Value.
    for (int i = 0; i < BonusCounterCount; ++i)
        ShowRatio(Display.Counter(Offset(Counter_Bonus_Bonus1_Ratio, i)),
                  ratios.BonusRatios[static_cast<std::size_t>(i)]);
    ShowRatio(Display.Counter(Counter_Bonus_BonusCalcRatio1_Value), ratios.CombinedRatios[0]);
    ShowRatio(Display.Counter(Counter_Bonus_BonusCalcRatio2_Value), ratios.CombinedRatios[1]);
}

void TDisplayEngineBinding::OnBonusChainNowCountShown(std::int32_t Value) {
    ShowInt(Display.Counter(Counter_Bonus_BonusChain_NowChainCount_Value), Value);
}

void TDisplayEngineBinding::OnBonusChainBestCountShown(std::int32_t Value) {
    ShowInt(Display.Counter(Counter_Bonus_BonusChain_BestChainCount_Value), Value);
}

// Reads the item's current blink type and count from the engine and applies both together.
void TDisplayEngineBinding::OnCounterBlinkModeChanged(TCounterDisplayItem item) {
    const TCounterDisplayState& state = Engine.CounterDisplayState(item);
    CounterOf(item).SetCounterBlinkMode(state.BlinkType, state.BlinkCount);
}

void TDisplayEngineBinding::OnCounterImageTypeChanged(TCounterDisplayItem item) {
    CounterOf(item).SetCounterImageType(Engine.CounterDisplayState(item).ImageType);
}

void TDisplayEngineBinding::OnMachineConfigLoaded(TMachineConfigLoadResult /*result*/) {
    // The captions follow the configuration in force, whether or not a new one was taken.
    const TXMLMachineConfigSetting& config = Engine.DataCaptureMachineConfig();
    const TGamesCounterSetting& games = config.GamesCounter;
    std::array<QString, 6> bonus;
    // The six bonus captions are taken in counter order.
    for (std::size_t i = 0; i < bonus.size(); ++i)
        bonus[i] = config.BonusCounter.CounterSetting[i].CounterCaption;
    Display.SetMachineConfigCaptions({games.AllStartGamesCaption, games.TotalGamesCaption,
                                      games.NowGames1stCaption, games.NowGames2ndCaption},
                                     bonus);
    // Re-evaluated here because the in-bonus coin figure depends on the pin settings just read.
    ShowCoinsInBonusMode();
    const auto& pins = config.BonusPinSetting;
    Display.SlumpGraph().SetDisabledSlumpGraphSeparator(
        pins[bstSignalType1].Job_BonusStart_DisabledSlumpGraphSeparator,
        pins[bstSignalType2].Job_BonusStart_DisabledSlumpGraphSeparator,
        pins[bstSignalType3].Job_BonusStart_DisabledSlumpGraphSeparator,
        pins[bstSignalOPT].Job_BonusStart_DisabledSlumpGraphSeparator);
    ApplyMachinePayoutRatios();
    Display.BonusHitGameZone().CreateBonusHitZoneDataFromMachineConfig(config);
}

// Machine settings beyond either the configuration's count or the chart's count are skipped, and a
// disabled ratio is passed as -1.
void TDisplayEngineBinding::ApplyMachinePayoutRatios() {
    const auto& ratios = Engine.DataCaptureMachineConfig().RatioSetting;
    TFPCoinChart& chart = Display.CoinChart();
    for (std::size_t s = 0; s < ratios.size() && s < TCoinChartData::MachineSettingCount; ++s)
        chart.SetMachinePayoutRatioValue(static_cast<int>(s),
                                         ratios[s].RatioEnable ? ratios[s].Ratio : -1.0f);
}

// Full rewrite: SetNewValues marks every line, and the ratios go to the same line numbers that
// UpdateRatios uses. AllItemRefresh then draws the whole list.
void TDisplayEngineBinding::RenewTextInfomation() {
    const TDataCaptureLiveValues& values = Engine.Values();
    TFPTextInfomation& info = Display.TextInfomation();
    info.Values().SetNewValues(values.GamesValue, values.CoinsValue, values.CoinsContinuousTotalValue,
                               values.BonusValue);
    const TBonusRatios ratios = Engine.BonusRatios();
    for (std::size_t n = 0; n < ratios.BonusRatios.size(); ++n)
        info.Values().SetRatio(TextInfoLine::BonusCount1 + 1 + 2 * static_cast<int>(n),
                               ratios.BonusRatios[n]);
    info.Values().SetRatio(TextInfoLine::TotalRatio1, ratios.CombinedRatios[0]);
    info.Values().SetRatio(TextInfoLine::TotalRatio2, ratios.CombinedRatios[1]);
    info.AllItemRefresh();
}

void TDisplayEngineBinding::OnCoinChartCleared() {
    Display.CoinChart().ChartDataReset();
}

void TDisplayEngineBinding::OnHitZoneCleared() {
    Display.BonusHitGameZone().BonusHitDataReset();
}

void TDisplayEngineBinding::OnTextInformationValuesRenewed() {
    RenewTextInfomation();
}

void TDisplayEngineBinding::OnTextInformationRedrawAll() {
    RenewTextInfomation();
}

void TDisplayEngineBinding::OnTextInformationChangeItemsStatusRenew() {
    // Values are taken once per tick; only lines whose value changed are redrawn.
    const TDataCaptureLiveValues& values = Engine.Values();
    TFPTextInfomation& info = Display.TextInfomation();
    info.Values().UpdateValues(values.GamesValue, values.CoinsValue, values.CoinsContinuousTotalValue,
                               values.BonusValue);
    const TBonusRatios ratios = Engine.BonusRatios();
    // Only the first six bonus ratios are passed, one for each ratio line.
    std::array<float, 6> bonus{};
    std::copy_n(ratios.BonusRatios.begin(), bonus.size(), bonus.begin());
    info.Values().UpdateRatios(bonus, ratios.CombinedRatios);
    info.ChangeItemsStatusRenew();
}

// The chart is cleared and told it is updating before the points arrive; OnCoinChartBulkEnd sets
// the final skip count and ends the update.
void TDisplayEngineBinding::OnCoinChartBulkBegin(std::int32_t skipCount) {
    TFPCoinChart& chart = Display.CoinChart();
    chart.ChartDataReset();
    chart.SetCoinChartDataSkipCount(skipCount);
    chart.ChartCoinNowUpdating(true);
}

void TDisplayEngineBinding::OnCoinChartAddPoint(std::uint16_t modeWord, std::int32_t gamesLogIndex,
                                                std::int32_t totalCoinOut, std::int32_t totalCoinIn) {
    // The chart takes coins in before coins out, the reverse of this handler's parameter order.
    Display.CoinChart().ChartAddData(modeWord, gamesLogIndex, totalCoinIn, totalCoinOut);
}

void TDisplayEngineBinding::OnCoinChartBulkEnd(std::int32_t skipCount) {
    TFPCoinChart& chart = Display.CoinChart();
    chart.SetCoinChartDataSkipCount(skipCount);
    chart.ChartCoinNowUpdating(false);
}

void TDisplayEngineBinding::OnBonusHitZonesReset(std::int32_t nowGames1st) {
    TFPBonusHitGameZone& zones = Display.BonusHitGameZone();
    // The zones are cleared first, then given the current game count in the fresh data.
    zones.BonusHitDataReset();
    zones.BonusHitZoneNowGames(nowGames1st);
}

void TDisplayEngineBinding::OnSceneBonusFlagChanged(std::uint16_t BonusFlag) {
    Display.ScenePicture().ScenePictureChange(BonusFlag);
}

void TDisplayEngineBinding::OnSlumpGraphRebuild() {
    Display.SlumpGraph().MakeSlumpGraph();
}

void TDisplayEngineBinding::OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow /*payout*/) {
    // The row just finished is the newest one with a settled payout (or one still running, which
    // OnLatePayoutSettled shows once it ends).
    Display.CoinPayoutLog().setStartLogIndex(GamesLogIndex);
    const TGamesLogData_New_c1& row = std::as_const(Engine).Logs().GamesLogData(GamesLogIndex);
    // The chart point uses the row's end-of-game flag and its coin totals.
    Display.CoinChart().ChartAddData(row.BonusFlag.EndOfGame, GamesLogIndex, row.CoinsCount.TotalCoinIn,
                                     row.CoinsCount.TotalCoinOut);
}

void TDisplayEngineBinding::OnLatePayoutSettled(std::int32_t /*PayoutStartIndex*/,
                                                std::int32_t /*GamesLogIndex*/) {
    // Both indexes are ignored and the whole payout log is refreshed.
    Display.CoinPayoutLog().RefreshPayoutCoinLog();
}

void TDisplayEngineBinding::OnCoinPayoutLogInit() {
    Display.CoinPayoutLog().CoinPayoutLog_Init();
}

void TDisplayEngineBinding::OnCoinPayoutLogStartIndex(std::int32_t GamesLogIndex) {
    Display.CoinPayoutLog().setStartLogIndex(GamesLogIndex);
}
