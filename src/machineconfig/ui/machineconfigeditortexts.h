/*
 * Holds every text that the machine configuration editor and its converter wizard show, as named
 * QString constants grouped by where they appear: the menu, the page tree, each editor page, the
 * quick setup and setting estimate pages, and the message boxes. Code that builds the editor uses
 * these names instead of repeating literals, so a change of wording is made here once. Because
 * they are inline variables (C++17), each constant is one object for the whole program, however
 * many files include the header. A few texts are templates with a %1 marker for QString::arg, and
 * the multi-line messages carry their own \r\n breaks.
 */
#pragma once

#include <QString>

// The texts of the machine configuration editor and its converter wizard.
namespace MachineConfigEditorTexts {

// QStringLiteral turns the literal into QString data at compile time, so creating the constant
// needs no conversion at run time.
inline const QString WindowCaption = QStringLiteral("機種定義ファイルエディタ");

// Menu.
inline const QString MenuFile = QStringLiteral("ファイル");
inline const QString MenuLoad = QStringLiteral("機種定義ファイルの読み込み");
inline const QString MenuSave = QStringLiteral("機種定義ファイルの保存");
inline const QString MenuClose = QStringLiteral("機種定義ファイル編集終了");
// MenuReset holds the same text as ZoneReset, but they are separate constants, so rewording one
// leaves the other as it is.
inline const QString MenuReset = QStringLiteral("初期化");
inline const QString MenuResetAll = QStringLiteral("設定項目の初期化");
inline const QString MenuUploader = QStringLiteral("アップローダー");
// The "[web]" prefix is part of the string, so it shows wherever this constant is used as is.
inline const QString MenuUploaderOpen = QStringLiteral("[web] 機種定義ファイルアップローダーへ");
inline const QString MenuConvert = QStringLiteral("コンバート");
inline const QString MenuConvertOpen = QStringLiteral("機種定義ファイルのコンバート");

// Page tree.
inline const QString PageBasic = QStringLiteral("機種基本情報設定");
inline const QString PageSignalDetect = QStringLiteral("信号検知PIN設定");
inline const QString PageOptDetect = QStringLiteral("仮想信号(払出回数)");
inline const QString PageTiming = QStringLiteral("信号検知タイミング");
inline const QString PageGamesCount = QStringLiteral("ゲーム数加算処理");
// PageSignal1 and PageSignal2 hold the same text as SignalShortBIG and SignalShortREG, while
// PageSignal3 differs from SignalShortART. Each is its own constant, so renaming a page does not
// change the labels on the chain page.
inline const QString PageSignal1 = QStringLiteral("信号種別１(BIG)");
inline const QString PageSignal2 = QStringLiteral("信号種別２(REG)");
inline const QString PageSignal3 = QStringLiteral("信号種別３(AT/ART)");
inline const QString PageSignalOpt = QStringLiteral("仮想信号(コイン払出回数)");
inline const QString PageChain = QStringLiteral("ボーナス連荘枚数引継ぎ判断");
inline const QString PageFiles = QStringLiteral("追加読み込みファイル設定");
inline const QString PageQuickSetup = QStringLiteral("クイックセットアップ");
inline const QString PageSettingEstimate = QStringLiteral("設定推測");

// Basic page.
inline const QString GroupGamesCaptions = QStringLiteral("ゲーム数カウンタの名称設定");
// The text is split over two source lines only for width; it is a single literal.
inline const QString GroupBonusCounters =
    QStringLiteral("ボーナス回数カウンタのボーナス名称/ボーナス種別/確率計算分母の設定");
inline const QString GroupCombinedRatio = QStringLiteral("ボーナス合算の計算対象および確率計算分母の設定");
inline const QString GroupPayoutRatio = QStringLiteral("各設定１～６の差枚数期待値設定");
inline const QString GroupZones = QStringLiteral("ゲーム数ゾーン設定");
inline const QString LabelMachineName = QStringLiteral("機種名");
inline const QString LabelMemo = QStringLiteral("設定メモ");
inline const QString LabelAllStartGames = QStringLiteral("累計スタート数");
inline const QString LabelTotalGames = QStringLiteral("総ゲーム数");
inline const QString LabelNowGames1st = QStringLiteral("ゲーム数１");
inline const QString LabelNowGames2nd = QStringLiteral("ゲーム数２");
inline const QString LabelCombined1 = QStringLiteral("ボーナス合算１");
inline const QString LabelCombined2 = QStringLiteral("ボーナス合算２");
inline const QString LabelRatioBase = QStringLiteral("確率計算分母");
// This is a template: QString::arg replaces %1, so LabelSetting.arg(3) gives the label with 3
// where %1 stands. If the constant is used without arg, the %1 shows literally.
inline const QString LabelSetting = QStringLiteral("設定%1");
inline const QString LabelRatioPercent = QStringLiteral("期待値(%)");
inline const QString LabelRatioEnable = QStringLiteral("使用する");
inline const QString ZoneAdd = QStringLiteral("追加");
inline const QString ZoneDelete = QStringLiteral("削除");
inline const QString ZoneReset = QStringLiteral("初期化");
inline const QString ZoneHeaderStart = QStringLiteral("開始ゲーム数");
inline const QString ZoneHeaderRange = QStringLiteral("ゲーム数範囲");
inline const QString ZoneHeaderName = QStringLiteral("ゾーン名称");
inline const QString ZoneCountersLabel = QStringLiteral("集計対象のボーナス回数カウンタ");
// This is another %1 template, filled with QString::arg in the same way as LabelSetting.
inline const QString CounterLabel = QStringLiteral("カウンタ%1");

// Signal detection page.
inline const QString ExpertSwitch = QStringLiteral("詳細設定を使用する");
inline const QString BasicView = QStringLiteral("基本設定");
inline const QString ExpertView = QStringLiteral("詳細設定");
inline const QString SignalTypeName1 = QStringLiteral("信号種別１(主にBIG)");
inline const QString SignalTypeName2 = QStringLiteral("信号種別２(主にREG)");
inline const QString SignalTypeName3 = QStringLiteral("信号種別３(主にAT/ART)");
inline const QString LabelPin = QStringLiteral("使用PIN");
inline const QString LabelExcept = QStringLiteral("信号検知除外");
inline const QString ExceptBIG = QStringLiteral("信号種別１(BIG)がON中");
inline const QString ExceptREG = QStringLiteral("信号種別２(REG)がON中");
inline const QString ExceptART = QStringLiteral("信号種別３(ART)がON中");
inline const QString LabelOffDetect = QStringLiteral("判断基準");
inline const QString LabelOffCount = QStringLiteral("実PIN信号OFF監視ゲーム数");

// Virtual signal detection.
inline const QString OptUse = QStringLiteral("仮想信号(払出回数)を使用する");
inline const QString OptDetectType = QStringLiteral("信号判断方法");
inline const QString OptExcept = QStringLiteral("回数カウントをやり直す");
inline const QString OptOnGroup = QStringLiteral("開始条件：コイン払出回数が閾値を超えた時");
inline const QString OptOffGroup = QStringLiteral("終了条件：コイン払出回数が閾値を下回った時");
inline const QString OptWindow = QStringLiteral("判断期間(スタート回数)");
inline const QString OptThreshold = QStringLiteral("閾値");

// Detection timing.
inline const QString TimingUse = QStringLiteral("信号検知タイミングの変更を有効にする。(通常は変更しない)");
inline const QString TimingGamesStart = QStringLiteral("次ゲーム検知");
// TimingOn and TimingOff put the arg value before the fixed part, so TimingOn.arg(name) gives name
// first, followed by the fixed ON text.
inline const QString TimingOn = QStringLiteral("%1 ON検知");
inline const QString TimingOff = QStringLiteral("%1 OFF検知");
inline const QString TimingRecheck = QStringLiteral("ボーナス終了時に信号のON状況を再チェックする。");

// Signal type pages.
inline const QString GroupCounting = QStringLiteral("ボーナス回数カウンタを加算するタイミング");
inline const QString GroupOnJobs = QStringLiteral("ボーナス信号ONを検知した際の処理");
inline const QString GroupInJobs =
    QStringLiteral("ボーナス信号が継続している状態でゲーム開始を検知した際の処理");
inline const QString GroupEndJobs = QStringLiteral("ボーナス信号OFFを検知した際の処理");
inline const QString LabelUpCounter = QStringLiteral("加算するカウンタ");
inline const QString LabelBlinkType = QStringLiteral("カウンタの点滅");
inline const QString LabelBlinkCount = QStringLiteral("点滅回数");
inline const QString LabelJudgedCoins = QStringLiteral("判断する枚数");
inline const QString LabelThresholdUnit = QStringLiteral("枚以上");
inline const QString LabelDecidedBlink = QStringLiteral("判断枚数確定時");
inline const QString JobResetGames1 = QStringLiteral("ゲーム数１をリセットする");
inline const QString JobResetGames2 = QStringLiteral("ゲーム数２をリセットする");
inline const QString JobNoSeparator = QStringLiteral("スランプグラフの区切りとしない");
inline const QString JobShowCoins = QStringLiteral("獲得枚数/払出枚数表示に切り替える");
inline const QString LabelCoinFix = QStringLiteral("獲得枚数の補正");
inline const QString JobCountTotal = QStringLiteral("総ゲーム数を加算する");
inline const QString JobCountGames1 = QStringLiteral("ゲーム数１を加算する");
inline const QString JobCountGames2 = QStringLiteral("ゲーム数２を加算する");
inline const QString JobNotReached = QStringLiteral("判断枚数未達の場合はリセット処理を行わない");
inline const QString LabelSinHandling = QStringLiteral("カウント加算先のボーナス種別が【SIN】の場合");

// Games count matrix.
inline const QString MatrixNormal = QStringLiteral("通常時");
inline const QString MatrixSignal1 = QStringLiteral("信号種別１");
inline const QString MatrixSignal2 = QStringLiteral("信号種別２");
inline const QString MatrixSignal3 = QStringLiteral("信号種別３");
inline const QString MatrixOpt = QStringLiteral("仮想信号");
inline const QString MatrixCountTotal = QStringLiteral("ゲーム中：総ゲーム数加算");
inline const QString MatrixCountGames1 = QStringLiteral("ゲーム中：ゲーム数１加算");
inline const QString MatrixCountGames2 = QStringLiteral("ゲーム中：ゲーム数２加算");
inline const QString MatrixStartReset1 = QStringLiteral("開始時：ゲーム数１リセット");
inline const QString MatrixStartReset2 = QStringLiteral("開始時：ゲーム数２リセット");
inline const QString MatrixEndReset1 = QStringLiteral("終了時：ゲーム数１リセット");
inline const QString MatrixEndReset2 = QStringLiteral("終了時：ゲーム数２リセット");
inline const QString MatrixNotReached = QStringLiteral("終了時：判断枚数未達の場合はリセットしない");

// Chain page.
inline const QString ChainUse = QStringLiteral("ボーナス連荘及び獲得枚数引継ぎの判断を行う。");
inline const QString ChainCountUp = QStringLiteral("連荘回数に数える信号");
inline const QString ChainResetGames = QStringLiteral("規定ゲーム数");
inline const QString SignalShortBIG = QStringLiteral("信号種別１(BIG)");
inline const QString SignalShortREG = QStringLiteral("信号種別２(REG)");
inline const QString SignalShortART = QStringLiteral("信号種別３(ART)");
inline const QString SignalShortOPT = QStringLiteral("仮想信号(OPT)");

// Files page.
inline const QString LabelLayoutFile = QStringLiteral("レイアウトファイル");
inline const QString LabelMemoFile = QStringLiteral("機種情報メモ");
inline const QString Browse = QStringLiteral("参照");
inline const QString Clear = QStringLiteral("クリア");
// The filter is written as description|pattern pairs joined by '|'. LayoutFilter is one pair, and
// MemoFilter is two, the second matching every file with *.*.
inline const QString LayoutFilter = QStringLiteral("レイアウトファイル(*.RLBK_Layout)|*.RLBK_Layout");
inline const QString MemoFilter = QStringLiteral("テキストファイル(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*");

// Quick setup.
inline const QString QuickSetupTitle = QStringLiteral("機種定義クイックセットアップ");
inline const QString QuickSetupApply = QStringLiteral("上記内容で設定する");

// Setting estimate page.
inline const QString EstimateElementCount = QStringLiteral("推測要素の数");
inline const QString EstimateElements = QStringLiteral("推測要素（各設定の確率は 1/x の x で入力）");
inline const QString EstimateHeaderName = QStringLiteral("名称");
inline const QString EstimateHeaderSource = QStringLiteral("対象");
inline const QString EstimateHeaderBaseType = QStringLiteral("確率の分母");
// This template is for a column header. arg supplies the number in place of %1, and the (1/x)
// after it follows the rule that each probability is entered as the x of 1/x.
inline const QString EstimateHeaderSetting = QStringLiteral("設定%1 (1/x)");
// EstimateBonusCounter, EstimateCombinedRatio and EstimateSubCounter are also %1 templates, filled
// with QString::arg.
inline const QString EstimateBonusCounter = QStringLiteral("ボーナスカウンタ%1");
inline const QString EstimateCombinedRatio = QStringLiteral("合算確率%1");
inline const QString EstimateSubCounter = QStringLiteral("サブカウンタ%1");
inline const QString EstimateOwnRatioBase = QStringLiteral("そのボーナスの確率の分母");
// This has the same text as LabelTotalGames but is a separate constant, so the two can be worded
// differently.
inline const QString EstimateTotalGames = QStringLiteral("総ゲーム数");
inline const QString EstimateNoDenominator = QStringLiteral("未設定");
inline const QString EstimatePriorWeights = QStringLiteral("各設定の事前の重み");

// Messages.
inline const QString ResetTitle = QStringLiteral("設定リセット");
inline const QString ResetQuestion = QStringLiteral("全ての設定をリセットしますか？");
inline const QString ResetStatus = QStringLiteral("設定リセット実施");
inline const QString LoadFailedTitle = QStringLiteral("機種定義ファイル読み込み失敗");
inline const QString LoadedTitle = QStringLiteral("機種定義ファイル読み込み成功");
inline const QString LoadedText = QStringLiteral("機種定義ファイルを読み込みました。");
inline const QString LoadedStatus = QStringLiteral("機種定義ファイル読み込み。");
inline const QString DuplicateTitle = QStringLiteral("設定の重複");
// The \r\n inside the literal is the line break of the message; the text is split over two source
// lines only for width.
inline const QString DuplicateText =
    QStringLiteral("信号検知設定にて使用する信号PINが重複しています。\r\n設定を確認してください。");
inline const QString SavedTitle = QStringLiteral("機種定義ファイル保存成功");
inline const QString SavedText = QStringLiteral("機種定義ファイルを保存しました。");
inline const QString SavedStatus = QStringLiteral("機種定義ファイル保存。");
inline const QString SaveFailedTitle = QStringLiteral("機種定義ファイル保存失敗");
inline const QString SaveFailedText = QStringLiteral("機種定義ファイルを保存できませんでした。");
// The text ends with " : " and a trailing space, so anything joined to it needs no separator of
// its own.
inline const QString QuickSetupStatus = QStringLiteral("クイックセットアップ実施 : ");
inline const QString ConvertedStatus = QStringLiteral("機種定義ファイルコンバート反映");
// The compiler joins adjacent string literals into one before QStringLiteral sees them, so
// NoteText is a single string. The \r\n pair is doubled after the second line, which leaves a
// blank line between the two paragraphs.
inline const QString NoteText =
    QStringLiteral("機種定義ファイルエディタでは機種定義ファイルの作成及び編集が行えますが、\r\n"
                   "データ取得中の設定を変更することは出来ません。\r\n\r\n"
                   "作成・編集した機種定義ファイルを使用する場合は、\r\n"
                   "「データログファイルの管理」から機種定義ファイルを読み込んでください。");
inline const QString NoteOk = QStringLiteral("了解");

} // namespace MachineConfigEditorTexts
