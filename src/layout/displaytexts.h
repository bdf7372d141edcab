#pragma once

#include <QString>

// The display's own Japanese texts, kept in one place.
namespace TDisplayTexts {

// Default captions of the main window's items.
inline const QString Games_AllStartGames = QStringLiteral("累計スタート数");
inline const QString Games_TotalGames = QStringLiteral("総ゲーム数");
inline const QString Games_NowGames1st = QStringLiteral("ゲーム数１");
inline const QString Games_NowGames2nd = QStringLiteral("ゲーム数２");
inline const QString Bonus_Bonus[6] = {QStringLiteral("ボーナス１"), QStringLiteral("ボーナス２"),
                                       QStringLiteral("ボーナス３"), QStringLiteral("ボーナス４"),
                                       QStringLiteral("ボーナス５"), QStringLiteral("ボーナス６")};
inline const QString Bonus_BonusCalcRatio1 = QStringLiteral("ボーナス合算１");
inline const QString Bonus_BonusCalcRatio2 = QStringLiteral("ボーナス合算２");
inline const QString Bonus_NowChainCount = QStringLiteral("現在継続回数");
inline const QString Bonus_BestChainCount = QStringLiteral("最高継続回数");
inline const QString Coins_TotalCoin = QStringLiteral("差枚数");
inline const QString Coins_PayoutRatio = QStringLiteral("出玉率");
inline const QString Coins_BestHoldingCoins = QStringLiteral("最高保持枚数");
inline const QString Coins_NowHoldingCoins = QStringLiteral("現在保持枚数");
inline const QString Coins_BestCoinsContinuousTotal = QStringLiteral("最高継続枚数");
inline const QString Coins_NowCoinsContinuousTotal = QStringLiteral("現在継続枚数");
inline const QString Coins_TotalCoinIn = QStringLiteral("累計投入枚数");
inline const QString Coins_TotalCoinOut = QStringLiteral("累計払出枚数");
inline const QString Coins_HighestTotalCoins = QStringLiteral("最高差枚数");
inline const QString Coins_LowestTotalCoins = QStringLiteral("最低差枚数");
inline const QString SubCounter[8] = {
    QStringLiteral("項目１"), QStringLiteral("項目２"), QStringLiteral("項目３"), QStringLiteral("項目４"),
    QStringLiteral("項目５"), QStringLiteral("項目６"), QStringLiteral("項目７"), QStringLiteral("項目８")};

// The coin difference caption while a bonus shows its coins: gained coins (net) or paid-out
// coins, per signal type BIG, REG, ART, OPT.
inline const QString CoinsInBonus_GetCoins[4] = {
    QStringLiteral("獲得枚数(BIG)"), QStringLiteral("獲得枚数(REG)"), QStringLiteral("獲得枚数(ART)"),
    QStringLiteral("獲得枚数(OPT)")};
inline const QString CoinsInBonus_PayoutOnly[4] = {
    QStringLiteral("払出枚数(BIG)"), QStringLiteral("払出枚数(REG)"), QStringLiteral("払出枚数(ART)"),
    QStringLiteral("払出枚数(OPT)")};

// The cover shown while a layout is applied.
inline const QString LoadLayoutSplash = QStringLiteral("レイアウト読み込み中");

// The slump graph's context menu.
inline const QString SlumpGraph_Menu_ShowType = QStringLiteral("グラフ表示タイプ");
inline const QString SlumpGraph_Menu_Hriz = QStringLiteral("ゲーム数が横に伸びる");
inline const QString SlumpGraph_Menu_Vert = QStringLiteral("ゲーム数が縦に伸びる");
inline const QString SlumpGraph_Menu_BonusTypeIcon = QStringLiteral("ボーナス種別表示");
inline const QString SlumpGraph_Menu_StartGamesCount = QStringLiteral("ゲーム数表示");
inline const QString SlumpGraph_Menu_ChainCount = QStringLiteral("ボーナス連荘数表示");

// Hint texts the layout editor gives the information items when it binds them.
inline const QString SlumpGraph_Hint = QStringLiteral("スランプグラフ");
inline const QString CoinPayoutLog_Hint = QStringLiteral("コイン払い出し履歴");

} // namespace TDisplayTexts
