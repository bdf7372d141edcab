#pragma once

#include "layout/layoutinventory.h"

#include <QString>
#include <QStringList>

#include <vector>

// The layout editor's own Japanese texts, kept in one place.
namespace TLayoutEditorTexts {

inline const QString Caption = QStringLiteral("レイアウトエディタ");

// Menus.
inline const QString Menu_File = QStringLiteral("ファイル");
inline const QString Menu_FileLoad = QStringLiteral("レイアウトファイルの読み込み");
inline const QString Menu_FileSave = QStringLiteral("レイアウトファイルの保存");
inline const QString Menu_Close = QStringLiteral("レイアウトエディタの終了");
inline const QString Menu_Edit = QStringLiteral("編集");
inline const QString Menu_Undo = QStringLiteral("元に戻す");
inline const QString Menu_Redo = QStringLiteral("やり直し");
inline const QString Menu_Reset = QStringLiteral("初期化");
inline const QString Menu_ResetSettings = QStringLiteral("設定の初期化");
inline const QString Menu_View = QStringLiteral("表示切替");
inline const QString Menu_ItemSwitch = QStringLiteral("レイアウトアイテムの表示切替");

// File actions.
inline const QString Status_Loaded = QStringLiteral("レイアウトファイル読み込み： ");
inline const QString Status_Saved = QStringLiteral("レイアウトファイル保存： ");
inline const QString Status_Reset = QStringLiteral("レイアウト設定リセット実施");
inline const QString Status_LoadFailed = QStringLiteral("レイアウトファイル読み込み失敗： ");
inline const QString Status_SaveFailed = QStringLiteral("レイアウトファイル保存失敗： ");
inline const QString Reset_Title = QStringLiteral("レイアウト設定リセット");
inline const QString Reset_Question = QStringLiteral("レイアウト設定をリセットしますか？");

// The tree menu: entry and page title.
struct TPageText {
    QString Entry;
    QString Page;
};
inline const TPageText Pages[] = {
    {QStringLiteral("メイン表示フォームの設定"), QStringLiteral("メインフォーム")},
    {QStringLiteral("レイヤー１(オブジェクトマスク)の設定"), QStringLiteral("オブジェクトマスク")},
    {QStringLiteral("レイヤー２(ゲーム数)の設定"), QStringLiteral("ゲーム数カウント")},
    {QStringLiteral("レイヤー３(ボーナス回数)の設定"), QStringLiteral("ボーナスカウント")},
    {QStringLiteral("レイヤー４(コイン枚数)の設定"), QStringLiteral("コインカウント")},
    {QStringLiteral("レイヤー５(各種情報)の設定"), QStringLiteral("各種情報")},
    {QStringLiteral("レイヤー６(サブカウンタ)の設定"), QStringLiteral("サブカウンタ")},
    {QStringLiteral("レイヤー７(Scene画像)の設定"), QStringLiteral("Scene画像")},
    {QStringLiteral("レイヤー８(バックグラウンド)の設定"), QStringLiteral("背景")},
    {QStringLiteral("カウンタ画像(ユーザー定義)の設定"), QStringLiteral("カウンタ画像")},
    {QStringLiteral("払出枚数アイコン(ユーザー定義)の設定"), QStringLiteral("払出枚数アイコン")},
};
inline constexpr int PageCount = 11;

// Moving items with the mouse.
inline const QString Group_ObjectMove = QStringLiteral("オブジェクト移動");
inline const QString MoveByMouse = QStringLiteral("マウスでの移動を許可する");
inline const QString Group_PlacementAids = QStringLiteral("配置補助");
inline const QString GridStep = QStringLiteral("グリッド間隔");
inline const QString ShowGrid = QStringLiteral("グリッドを表示する");
inline const QString SnapToGrid = QStringLiteral("グリッドにスナップする");
inline const QString ShowLayerOrigin = QStringLiteral("レイヤー原点表示");

// Copying a look.
inline const QString Copy_CaptionGroup = QStringLiteral("カウンタ名称の設定統一");
inline const QString Copy_SourceCaption = QStringLiteral("参照元カウンタ名称");
inline const QString Copy_SourceValue = QStringLiteral("参照元カウンタ数値");
inline const QString Copy_Destinations = QStringLiteral("設定反映先");
inline const QString Copy_SelectAll = QStringLiteral("全て選択");
inline const QString Copy_Apply = QStringLiteral("変更");
inline const QString Copy_ValueGroup_Games = QStringLiteral("ゲーム数数値の設定統一");
inline const QString Copy_ValueGroup_Bonus = QStringLiteral("ボーナス回数数値の設定統一");
inline const QString Copy_ValueGroup_Coins = QStringLiteral("コイン枚数数値の設定統一");
inline const QString Copy_ValueGroup_SubCounter = QStringLiteral("サブカウンタ数値の設定統一");
inline const QString Copy_RatioGroup = QStringLiteral("確率数値の設定統一");

// Setting group controls.
inline const QString ChooseColour = QStringLiteral("色の選択");
inline const QString ChooseFont = QStringLiteral("フォント選択");
inline const QString ChooseFile = QStringLiteral("参照");
inline const QString ClearFile = QStringLiteral("クリア");
inline const QString ChooseImageSet = QStringLiteral("使用画像の選択");
inline const QString PictureFilter =
    QStringLiteral("画像ファイル (*.png *.bmp *.jpg *.jpeg *.gif);;全てのファイル(*.*) (*)");
inline const QString FontSample = QStringLiteral("Test 123 テスト");
inline const QString CalcAreaSize = QStringLiteral("計算");
inline const QString CalcAreaSize_Label = QStringLiteral("エリアサイズ計算");
inline const QString CalcAreaSize_FromBase = QStringLiteral("１桁のサイズ×桁数をエリアサイズにする");
inline const QString CalcAreaSize_FromImage =
    QStringLiteral("通常時の画像の１桁のサイズ×桁数をエリアサイズにする");
inline const QString ImageSetBuiltIn = QStringLiteral("既定%1");
inline const QString ImageSetUser = QStringLiteral("ユーザー定義%1");
inline const QString ImageSetEmpty = QStringLiteral("（画像なし）");

// Undo step names.
inline const QString Step_Change = QStringLiteral("設定の変更");
inline const QString Step_Move = QStringLiteral("移動");
inline const QString Step_Resize = QStringLiteral("サイズ変更");
inline const QString Step_Copy = QStringLiteral("設定統一");

// The payout icons the icon table can name, in list order.
struct TIconChoice {
    int Code;
    QString Name;
};
const std::vector<TIconChoice>& PayoutIconChoices();

// The label of a key in its setting group (the key split into words when it has none).
QString KeyLabel(const QString& key);
// The choice list of a popup index key, or an empty list for plain numbered choices.
QStringList KeyChoices(const QString& key);
// The title of a section's setting group, which is also the hint its item shows while items are
// moved with the mouse.
QString SectionTitle(const TLayoutSectionEntry& section);
// The page (index into Pages) that shows a section's group, or -1 for sections without a group.
int PageOfSection(const TLayoutSectionEntry& section);

} // namespace TLayoutEditorTexts
