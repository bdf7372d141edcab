#pragma once

#include <QString>

// Fixed texts of machine configuration files and the messages about them.
namespace MachineConfigTexts {

inline const QString ConfigMaker = QStringLiteral("RLBKMC");
inline constexpr double ConfigVersion = 1.0;

inline const QString FileExtension = QStringLiteral(".rlbkmc");
inline const QString OpenDialogFilter = QStringLiteral("機種定義ファイル(*.RLBKMC)|*.RLBKMC");
inline const QString SaveDialogFilter = QStringLiteral("機種定義ファイル(*.rlbkmc)|*.rlbkmc");

// What an empty machine name reads as.
inline const QString UnsetMachineName = QStringLiteral("機種名未設定");

// Captions of the games counters when the file has none.
inline const QString DefaultAllStartGamesCaption = QStringLiteral("累計スタート数");
inline const QString DefaultTotalGamesCaption = QStringLiteral("総ゲーム数");
inline const QString DefaultNowGames1stCaption = QStringLiteral("ゲーム数１");
inline const QString DefaultNowGames2ndCaption = QStringLiteral("ゲーム数２");

inline const QString ReadFailedTitle = QStringLiteral("機種定義ファイル読み込み失敗");
inline const QString FileNotFoundText = QStringLiteral("機種定義ファイルが見つかりません。");
inline const QString FileInvalidText = QStringLiteral("機種定義ファイルが正しくありません。");

} // namespace MachineConfigTexts
