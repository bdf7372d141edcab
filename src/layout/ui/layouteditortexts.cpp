/*
 * Gives Japanese display texts for the layout editor: labels for layout keys, choice lists for
 * keys with fixed options, and titles and page numbers for sections. KeyLabel tries a fixed table
 * first, then per-state keys, then several key patterns, then the text information lines. As a
 * last resort it splits the key into words. Counter and caption sections are named from their
 * inventory entries; numbered groups get full-width numbers. Each table and list is a static built
 * on first use.
 */
#include "layout/ui/layouteditortexts.h"

#include "layout/displaytexts.h"
#include "layout/layoutkeys.h"
#include "layout/textinfomation.h"

#include <QHash>
#include <QRegularExpression>

namespace TLayoutEditorTexts {

namespace {

// Indexed by a character's digit value, so position 0 holds the full-width zero.
const QString FullWidthDigits = QStringLiteral("０１２３４５６７８９");

// Expects n ≥ 0, because each character of its decimal text is used as a digit index. Example: 12
// gives "１２".
QString FullWidth(int n) {
    QString text;
    for (const QChar c : QString::number(n))
        text += FullWidthDigits.at(c.digitValue());
    return text;
}

// One fitting list serves both picture keys in KeyChoices, as do the align and value type lists
// below.
const QStringList PictureFitting{QStringLiteral("表示エリアに合わせる（アスペクト比保持）"),
                                 QStringLiteral("表示エリア全体に広げる"), QStringLiteral("タイル状に並べる"),
                                 QStringLiteral("オリジナルサイズで表示（中央基準）"),
                                 QStringLiteral("オリジナルサイズで表示（左上基準）")};
const QStringList AlignHorizontal{QStringLiteral("左揃え"), QStringLiteral("中央"), QStringLiteral("右揃え")};
const QStringList AlignVertical{QStringLiteral("上揃え"), QStringLiteral("中央"), QStringLiteral("下揃え")};
const QStringList ValueTypes{QStringLiteral("画像での表示"), QStringLiteral("テキストでの表示")};

// count entries numbered from first upward, each put into the pattern's %1. Example: first 5 and
// count 16 gives 5 through 20.
QStringList Counted(const QString& pattern, int first, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << pattern.arg(FullWidth(first + i));
    return list;
}

// Several keys map to the same label, including different spellings of one key name. Keys missing
// here go on to KeyLabel's later rules.
const QHash<QString, QString>& Labels() {
    static const QHash<QString, QString> Table{
        {QStringLiteral("ClientAreaWidth"), QStringLiteral("クライアント幅")},
        {QStringLiteral("ClientAreaHeight"), QStringLiteral("クライアント高さ")},
        {QStringLiteral("ShowStatusBar"), QStringLiteral("ステータス表示")},
        {QStringLiteral("BGColor"), QStringLiteral("背景色")},
        {QStringLiteral("BackGroundColor"), QStringLiteral("背景色")},
        {QStringLiteral("UseImage"), QStringLiteral("画像を使用する")},
        {QStringLiteral("ImageFileName"), QStringLiteral("画像ファイル")},
        {QStringLiteral("ImageFile_ViewType"), QStringLiteral("画像の表示方法")},
        {QStringLiteral("ImageWrapType"), QStringLiteral("画像の表示方法")},
        {QStringLiteral("ShowBackGround"), QStringLiteral("表示する")},
        {QStringLiteral("ShowLayerBaseFrame"), QStringLiteral("表示する")},
        {QStringLiteral("ShowCounterCaption"), QStringLiteral("表示する")},
        {QStringLiteral("ShowCounterValue"), QStringLiteral("表示する")},
        {QStringLiteral("ShowScenePicture"), QStringLiteral("表示する")},
        {QStringLiteral("ShowCoinPayoutLog"), QStringLiteral("表示する")},
        {QStringLiteral("ShowSlumpGraph"), QStringLiteral("表示する")},
        {QStringLiteral("ShowTextInfomation"), QStringLiteral("表示する")},
        {QStringLiteral("ShowCoinChart"), QStringLiteral("表示する")},
        {QStringLiteral("ShowBonusHitZone"), QStringLiteral("表示する")},
        {QStringLiteral("UseModeScenePicture"), QStringLiteral("画像を使用する")},
        {QStringLiteral("PositionX"), QStringLiteral("位置 X")},
        {QStringLiteral("PositionY"), QStringLiteral("位置 Y")},
        {QStringLiteral("AreaWidth"), QStringLiteral("幅")},
        {QStringLiteral("AreaHeight"), QStringLiteral("高さ")},
        {QStringLiteral("AreaAutoReSize"), QStringLiteral("サイズ自動調整")},
        {QStringLiteral("UseFrameBoxLine"), QStringLiteral("枠線を表示する")},
        {QStringLiteral("UseShadowEffect"), QStringLiteral("影を付ける")},
        {QStringLiteral("FrameBoxLineCornerType"), QStringLiteral("枠線の種類")},
        {QStringLiteral("FrameBoxLineThickness"), QStringLiteral("枠線の太さ")},
        {QStringLiteral("FrameBoxLineThicknessColor"), QStringLiteral("枠線の色")},
        {QStringLiteral("FrameBoxLineColor"), QStringLiteral("枠線の色")},
        {QStringLiteral("FrameBoxLineCornerRadius"), QStringLiteral("角の半径")},
        {QStringLiteral("RotateAngleBasePoint"), QStringLiteral("回転の基準")},
        {QStringLiteral("RotateAngleValue"), QStringLiteral("回転角度")},
        {QStringLiteral("FontHorizontal"), QStringLiteral("横位置")},
        {QStringLiteral("FontVertical"), QStringLiteral("縦位置")},
        {QStringLiteral("TypeFont_FontHorizontal"), QStringLiteral("横位置")},
        {QStringLiteral("TypeFont_FontVertical"), QStringLiteral("縦位置")},
        {QStringLiteral("TextDrawMargin"), QStringLiteral("余白")},
        {QStringLiteral("TypeFont_TextDrawMargin"), QStringLiteral("余白")},
        {QStringLiteral("TextBorderThickness"), QStringLiteral("縁取りの太さ")},
        {QStringLiteral("TypeFont_TextBorderThickness"), QStringLiteral("縁取りの太さ")},
        {QStringLiteral("TextBorderThicness"), QStringLiteral("縁取りの太さ")},
        {QStringLiteral("TextBorderColor"), QStringLiteral("縁取りの色")},
        {QStringLiteral("ChangeCaptionText"), QStringLiteral("表示テキスト")},
        {QStringLiteral("FontName"), QStringLiteral("フォント")},
        {QStringLiteral("FontSize"), QStringLiteral("フォントサイズ")},
        {QStringLiteral("FontColor"), QStringLiteral("文字色")},
        {QStringLiteral("FontStyle"), QStringLiteral("フォントスタイル")},
        {QStringLiteral("CounterValueType"), QStringLiteral("表示方法")},
        {QStringLiteral("ValueType"), QStringLiteral("表示方法")},
        {QStringLiteral("TypeImage_CalcAreaSize_BaseDigits"), QStringLiteral("桁数")},
        {QStringLiteral("TypeImage_CalcAreaSize_BaseWidth"), QStringLiteral("１桁の幅")},
        {QStringLiteral("TypeImage_CalcAreaSize_BaseHeight"), QStringLiteral("１桁の高さ")},
        {QStringLiteral("TypeFont_AdditionalText"), QStringLiteral("追加テキスト")},
        {QStringLiteral("Ratio_ValueFormatType"), QStringLiteral("確率の桁数")},
        {QStringLiteral("EffectSetting_EffectType"), QStringLiteral("エフェクト")},
        {QStringLiteral("EffectSetting_EffectDirection"), QStringLiteral("エフェクトの方向")},
        {QStringLiteral("EffectSetting_EffectDuration"), QStringLiteral("エフェクト時間")},
        {QStringLiteral("EffectSetting_EffectOnlyBlinkOn"), QStringLiteral("点滅時に繰り返す")},
        {QStringLiteral("EffectSetting_EffectResetStartPos"), QStringLiteral("再開しない")},
        {QStringLiteral("ItemWidth"), QStringLiteral("アイコン幅")},
        {QStringLiteral("ItemHeight"), QStringLiteral("アイコン高さ")},
        {QStringLiteral("ShowLogCount"), QStringLiteral("表示数")},
        {QStringLiteral("IconBoxLineColor"), QStringLiteral("アイコン枠の色")},
        {QStringLiteral("Image_UseMiniValue"), QStringLiteral("小さい数字を表示する")},
        {QStringLiteral("Image_IconImageStretchEnable"), QStringLiteral("アイコンを拡大する")},
        {QStringLiteral("TextValueZeroShowType"), QStringLiteral("払出0の表示")},
        {QStringLiteral("SlumpGraphShowType"), QStringLiteral("グラフ表示タイプ")},
        {QStringLiteral("BonusMaxCount"), QStringLiteral("ボーナス表示数")},
        {QStringLiteral("ShowGamesMaxCount"), QStringLiteral("ゲーム数チップ数")},
        {QStringLiteral("ChartHighLowColorBG_UseHighLowColorBG"),
         QStringLiteral("プラスマイナスで背景色分け")},
        {QStringLiteral("ChartHighLowColorBG_Opacity"), QStringLiteral("背景色の不透明度")},
        {QStringLiteral("ItemDetail_ItemHeight"), QStringLiteral("行の高さ")},
        {QStringLiteral("FocusedColor"), QStringLiteral("現在ゾーンの色")},
        {QStringLiteral("LayoutMaker"), QStringLiteral("作成元")},
        {QStringLiteral("SettingVersion"), QStringLiteral("設定バージョン")},
        {QStringLiteral("UseIconBoxLine"), QStringLiteral("アイコン枠を表示する")},
        // Slump graph.
        {QStringLiteral("CheckPayout_NotReachedNoShow"),
         QStringLiteral("規定枚数未達のボーナスを表示しない")},
        {QStringLiteral("CheckPayout_BonusSIN_NoShow"), QStringLiteral("SIN のボーナスを表示しない")},
        {QStringLiteral("OuterLineThicness"), QStringLiteral("外枠の太さ")},
        {QStringLiteral("InnerLineThicness"), QStringLiteral("内線の太さ")},
        {QStringLiteral("SpaceLineThicness"), QStringLiteral("間隔")},
        {QStringLiteral("LineColor"), QStringLiteral("線の色")},
        {QStringLiteral("BonusChipWidth"), QStringLiteral("ボーナスチップ幅")},
        {QStringLiteral("BonusChipHieght"), QStringLiteral("ボーナスチップ高さ")},
        {QStringLiteral("BonusChipBaseColor"), QStringLiteral("ボーナスチップの地色")},
        {QStringLiteral("BonusChipColor_BGColorMode"), QStringLiteral("ボーナスチップの色分け")},
        {QStringLiteral("AddInfo_BonusStartGamesCount"), QStringLiteral("当選ゲーム数を表示する")},
        {QStringLiteral("AddInfo_BonusTypeIcon"), QStringLiteral("ボーナス種別アイコンを表示する")},
        {QStringLiteral("AddInfo_BonusChainCount"), QStringLiteral("連チャン数を表示する")},
        {QStringLiteral("AddInfo_BonusStartGamesCount_DrawStretch"),
         QStringLiteral("当選ゲーム数を伸縮表示する")},
        {QStringLiteral("GamesChipWidth"), QStringLiteral("ゲーム数チップ幅")},
        {QStringLiteral("GamesChipHeight"), QStringLiteral("ゲーム数チップ高さ")},
        {QStringLiteral("ChipBaseColor"), QStringLiteral("ゲーム数チップの地色")},
        {QStringLiteral("NowGamesChipColor"), QStringLiteral("現在ゲーム数チップの色")},
        {QStringLiteral("GamesChipColor"), QStringLiteral("ゲーム数チップの色")},
        {QStringLiteral("OtherChipColor"), QStringLiteral("その他ボーナス区間のチップの色")},
        {QStringLiteral("UseGamesCountSeparateLine"), QStringLiteral("５個ごとに区切り線を表示する")},
        {QStringLiteral("GamesCountSeparateLineColor"), QStringLiteral("区切り線の色")},
        {QStringLiteral("UseGamesCountGradation"), QStringLiteral("グラデーション表示する")},
        {QStringLiteral("GamesCountGradationStepIndex"), QStringLiteral("グラデーションの段階")},
        // Coin chart.
        {QStringLiteral("ChartBasic_FontColor"), QStringLiteral("軸ラベルの色")},
        {QStringLiteral("ChartBasic_AxisLineColor"), QStringLiteral("軸線の色")},
        {QStringLiteral("ChartBasic_GridLineColor"), QStringLiteral("グリッド線の色")},
        {QStringLiteral("ChartHighLowColorBG_ColorHigh"), QStringLiteral("背景色(上端)")},
        {QStringLiteral("ChartHighLowColorBG_ColorZero"), QStringLiteral("背景色(０ライン)")},
        {QStringLiteral("ChartHighLowColorBG_ColorLow"), QStringLiteral("背景色(下端)")},
        // Bonus hit zone.
        {QStringLiteral("ItemDetail_ShowItem_ZoneGames"), QStringLiteral("ゲーム数範囲を表示する")},
        {QStringLiteral("ItemDetail_ItemWidth_ZoneGames"), QStringLiteral("ゲーム数範囲の幅")},
        {QStringLiteral("ItemDetail_ShowItem_ZoneHitGraph"), QStringLiteral("当選グラフを表示する")},
        {QStringLiteral("ItemDetail_ItemWidth_ZoneHitGraph"), QStringLiteral("当選グラフの幅")},
        {QStringLiteral("ItemDetail_ShowItem_ZoneStayCount"), QStringLiteral("当選数／到達数を表示する")},
        {QStringLiteral("ItemDetail_ItemWidth_ZoneStayCount"), QStringLiteral("当選数／到達数の幅")},
        {QStringLiteral("ItemDetail_ShowItem_ZoneName"), QStringLiteral("ゾーン名を表示する")},
        {QStringLiteral("GraphBaseColor"), QStringLiteral("グラフの地色")},
        {QStringLiteral("GraphColor1"), QStringLiteral("当選数の色")},
        {QStringLiteral("GraphColor2"), QStringLiteral("到達数の色")},
    };
    return Table;
}

// Play modes and bonus types keep their usual names; only the two states of the slump graph's
// chips and the chart's expectation line are words of their own.
QString BonusTypeName(const QString& name) {
    if (name == QStringLiteral("NowChecking"))
        return QStringLiteral("判定中");
    if (name == QStringLiteral("NotReached"))
        return QStringLiteral("規定枚数未達");
    return name;
}

// Any name other than these two is returned unchanged.
QString SeriesName(const QString& name) {
    if (name == QStringLiteral("Expectation"))
        return QStringLiteral("期待値");
    if (name == QStringLiteral("Normal"))
        return QStringLiteral("通常");
    return name;
}

// Each range check covers [first, first + count) of the enum, and the number shown is the offset
// plus one. Example: the item two after Counter_Bonus_Bonus1_Value gives "３". The numbered groups
// are tried before the caption search.
QString CounterName(const TCounterInventoryEntry& entry) {
    using enum TMainCounterItem;
    const int item = EnumIndex(entry.Item);
    const auto in = [item](TMainCounterItem first, int count) {
        return item >= EnumIndex(first) && item < EnumIndex(first) + count;
    };
    if (in(Counter_Bonus_Bonus1_Value, 6))
        return QStringLiteral("回数：ボーナス回数") +
               FullWidth(item - EnumIndex(Counter_Bonus_Bonus1_Value) + 1);
    if (in(Counter_Bonus_Bonus1_Ratio, 6))
        return QStringLiteral("確率：ボーナス回数") +
               FullWidth(item - EnumIndex(Counter_Bonus_Bonus1_Ratio) + 1);
    // chopped(1) drops the display text's last character before the number is appended.
    if (in(Counter_Bonus_BonusCalcRatio1_Value, 2))
        return QStringLiteral("確率：") + TDisplayTexts::Bonus_BonusCalcRatio1.chopped(1) +
               FullWidth(item - EnumIndex(Counter_Bonus_BonusCalcRatio1_Value) + 1);
    if (in(Counter_SubCounterValue1, 8))
        return QStringLiteral("数値：サブカウンタ") +
               FullWidth(item - EnumIndex(Counter_SubCounterValue1) + 1);
    if (in(Counter_SubCounterRatio1, 8))
        return QStringLiteral("確率：サブカウンタ") +
               FullWidth(item - EnumIndex(Counter_SubCounterRatio1) + 1);
    // The other counters are named after their caption.
    for (const TCaptionInventoryEntry& caption : CaptionInventory()) {
        QString field = caption.FieldName;
        // Turns a caption field name into a counter field name. Example: "CaptionLabel_X_Caption"
        // becomes "Counter_X", which then matches "Counter_X" or "Counter_X_Value".
        field.replace(QStringLiteral("CaptionLabel_"), QStringLiteral("Counter_"));
        field.remove(QStringLiteral("_Caption"));
        if (field == entry.FieldName || field + QStringLiteral("_Value") == entry.FieldName) {
            // Only value counters on the coins layer get the coin-count prefix; every other match
            // gets the numeric prefix.
            const QString prefix =
                entry.Layer == TLayerPanelId::lpCoins && entry.Family == TLayoutSectionFamily::lsfCounterValue
                    ? QStringLiteral("枚数：")
                    : QStringLiteral("数値：");
            return prefix + caption.DefaultText;
        }
    }
    // A counter that matches no range and no caption shows its raw field name.
    return entry.FieldName;
}

// Bonus captions are numbered 1 to 6. Every item at or after CaptionLabel_SubCounter1 counts as a
// sub counter numbered from 1. Any other caption uses its default text.
QString CaptionName(const TCaptionInventoryEntry& entry) {
    using enum TMainCaptionItem;
    const int item = EnumIndex(entry.Item);
    if (item >= EnumIndex(CaptionLabel_Bonus_Bonus1_Caption) &&
        item < EnumIndex(CaptionLabel_Bonus_Bonus1_Caption) + 6)
        return QStringLiteral("名称：ボーナス回数") +
               FullWidth(item - EnumIndex(CaptionLabel_Bonus_Bonus1_Caption) + 1);
    if (item >= EnumIndex(CaptionLabel_SubCounter1))
        return QStringLiteral("名称：サブカウンタ") +
               FullWidth(item - EnumIndex(CaptionLabel_SubCounter1) + 1);
    return QStringLiteral("名称：") + entry.DefaultText;
}

} // namespace

// Built once. The twelve fixed entries are listed in display order, so their ids are not sorted.
// User-defined entries follow with ids 19 + n: n = 1 gives id 20 and n = 10 gives id 29.
const std::vector<TIconChoice>& PayoutIconChoices() {
    static const std::vector<TIconChoice> Choices = [] {
        std::vector<TIconChoice> list{
            {1, QStringLiteral("既定：数字")},      {3, QStringLiteral("既定：横バー")},
            {2, QStringLiteral("既定：色のみ")},    {5, QStringLiteral("既定：チェリー")},
            {6, QStringLiteral("既定：リプレイ")},  {7, QStringLiteral("既定：スイカ")},
            {8, QStringLiteral("既定：ベル")},      {9, QStringLiteral("既定：プラム")},
            {10, QStringLiteral("既定：オレンジ")}, {11, QStringLiteral("既定：ブドウ")},
            {12, QStringLiteral("既定：７")},       {13, QStringLiteral("既定：BAR")},
        };
        for (int n = 1; n <= 10; ++n)
            list.push_back({19 + n, QStringLiteral("ユーザー定義") + FullWidth(n)});
        return list;
    }();
    return Choices;
}

// Rules are tried in order and the first match wins, so a table entry hides any pattern that would
// also fit the key.
QString KeyLabel(const QString& key) {
    const auto it = Labels().constFind(key);
    if (it != Labels().constEnd())
        return *it;
    // Keys per display state: the state's name and what the key sets.
    static const std::pair<const char*, QString> States[] = {
        {"Normal", QStringLiteral("通常")},
        {"BonusAlwaysON", QStringLiteral("ボーナス中")},
        {"BonusBlinkON", QStringLiteral("点滅ON")},
        {"BonusBlinkOFF", QStringLiteral("点滅OFF")},
        {"BonusPayoutCheck", QStringLiteral("払出確認")}};
    // For each state it checks the image index key and three font colour keys. Example:
    // "TypeFont_BonusBlinkON_FontColor" gives the font colour label carrying that state's text.
    for (const auto& [name, text] : States) {
        const QString state = QLatin1String(name);
        if (key == QStringLiteral("TypeImage_ImageIndex_") + state)
            return QStringLiteral("使用画像(%1)").arg(text);
        const QString prefix = QStringLiteral("TypeFont_%1_").arg(state);
        if (key == prefix + QStringLiteral("FontColor"))
            return QStringLiteral("文字色(%1)").arg(text);
        if (key == prefix + QStringLiteral("TextBorder"))
            return QStringLiteral("縁取りの色(%1)").arg(text);
        if (key == prefix + QStringLiteral("BackColor"))
            return QStringLiteral("背景色(%1)").arg(text);
    }
    // Both captures go into the label as they are. Example: "SignalTypeAbc_PayoutCount15_IconType"
    // puts "Abc" and "15" into the label.
    static const QRegularExpression IconKey(
        QStringLiteral("^SignalType([A-Za-z]+)_PayoutCount(\\d+)_IconType$"));
    const QRegularExpressionMatch icon = IconKey.match(key);
    if (icon.hasMatch())
        return QStringLiteral("アイコン(%1 %2枚)").arg(icon.captured(1), icon.captured(2));
    static const QRegularExpression ModeColourKey(QStringLiteral("^SignalType([A-Za-z]+)_IconBGColor$"));
    const QRegularExpressionMatch modeColour = ModeColourKey.match(key);
    if (modeColour.hasMatch())
        return QStringLiteral("セルの背景色(%1)").arg(modeColour.captured(1));
    static const QRegularExpression NumberedKey(
        QStringLiteral("^(UserImage|UserPayoutLogIconImage)(\\d+)_(FileName|UseTransparent)$"));
    const QRegularExpressionMatch numbered = NumberedKey.match(key);
    // The number is read as an int and shown full width, so "UserImage03_FileName" shows "３".
    // UseTransparent gives the same label for both prefixes. FileName gives an image file label
    // for UserImage and a bare user-defined name for the icon images.
    if (numbered.hasMatch()) {
        const QString n = FullWidth(numbered.captured(2).toInt());
        if (numbered.captured(3) == QStringLiteral("UseTransparent"))
            return QStringLiteral("透過色を使う(ユーザー定義%1)").arg(n);
        return numbered.captured(1) == QStringLiteral("UserImage")
                   ? QStringLiteral("画像ファイル(ユーザー定義%1)").arg(n)
                   : QStringLiteral("ユーザー定義") + n;
    }
    static const QRegularExpression ChipColourKey(
        QStringLiteral("^BonusChipColor_(Signal|Detail)_([A-Za-z]+)$"));
    const QRegularExpressionMatch chip = ChipColourKey.match(key);
    // Only Signal adds a prefix word, and the type name passes through BonusTypeName.
    if (chip.hasMatch())
        return QStringLiteral("ボーナスチップの色(%1%2)")
            .arg(chip.captured(1) == QStringLiteral("Signal") ? QStringLiteral("信号 ") : QString(),
                 BonusTypeName(chip.captured(2)));
    static const QRegularExpression SeriesKey(QStringLiteral("^ChartModeLine(Width)?_([A-Za-z]+)$"));
    const QRegularExpressionMatch series = SeriesKey.match(key);
    // An empty first capture means no "Width", giving the colour label. Example:
    // "ChartModeLine_Normal" gives a colour label and "ChartModeLineWidth_Normal" a width label.
    if (series.hasMatch())
        return (series.captured(1).isEmpty() ? QStringLiteral("線の色(%1)") : QStringLiteral("線の太さ(%1)"))
            .arg(SeriesName(series.captured(2)));
    // A line of the text information list is named by its caption.
    for (const TTextInfomationLineDef& line : TextInfomationLines()) {
        // The line's key is compared as Latin-1, and its caption is read as UTF-8.
        if (key == QLatin1String(line.LayoutKey))
            return QString::fromUtf8(line.Caption);
    }
    // A key unknown here still reads as words rather than as one run of letters.
    QString words = key;
    // Underscores become spaces, then a space goes between each lowercase and uppercase letter
    // pair. Example: "ChartBasic_FooBar" becomes "Chart Basic Foo Bar". Runs of capitals stay
    // together, so "IconBGColor" becomes "Icon BGColor".
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    static const QRegularExpression WordStart(QStringLiteral("(?<=[a-z])(?=[A-Z])"));
    words.replace(WordStart, QStringLiteral(" "));
    return words;
}

// An empty list means the key has no fixed set of choices.
QStringList KeyChoices(const QString& key) {
    if (key == QStringLiteral("ImageFile_ViewType") || key == QStringLiteral("ImageWrapType"))
        return PictureFitting;
    if (key == QStringLiteral("FontHorizontal") || key == QStringLiteral("TypeFont_FontHorizontal"))
        return AlignHorizontal;
    if (key == QStringLiteral("FontVertical") || key == QStringLiteral("TypeFont_FontVertical"))
        return AlignVertical;
    if (key == QStringLiteral("CounterValueType") || key == QStringLiteral("ValueType"))
        return ValueTypes;
    if (key == QStringLiteral("FrameBoxLineCornerType"))
        return {QStringLiteral("内枠 直角"), QStringLiteral("内枠 円"), QStringLiteral("内枠 斜角"),
                QStringLiteral("外枠 直角"), QStringLiteral("外枠 円"), QStringLiteral("外枠 斜角")};
    if (key == QStringLiteral("RotateAngleBasePoint"))
        return {QStringLiteral("中央基準"), QStringLiteral("左上基準"), QStringLiteral("右上基準"),
                QStringLiteral("右下基準"), QStringLiteral("左下基準")};
    if (key == QStringLiteral("TypeImage_CalcAreaSize_BaseDigits"))
        return Counted(QStringLiteral("%1桁"), 1, 7);
    if (key == QStringLiteral("EffectSetting_EffectType"))
        return {QStringLiteral("なし"), QStringLiteral("フレームイン"), QStringLiteral("フレームアウト"),
                QStringLiteral("回転")};
    // Eight entries, for the digits 2 through 9 after the full-width "０.".
    if (key == QStringLiteral("EffectSetting_EffectDuration")) {
        QStringList list;
        for (int i = 2; i <= 9; ++i)
            list << QStringLiteral("０.%1秒").arg(FullWidth(i));
        return list;
    }
    if (key == QStringLiteral("Ratio_ValueFormatType"))
        return {QStringLiteral("00.0"), QStringLiteral("00.00"), QStringLiteral("000.0"),
                QStringLiteral("000.00")};
    // A prefix test, so the width key of any series gets the same four widths.
    if (key.startsWith(QStringLiteral("ChartModeLineWidth_")))
        return Counted(QStringLiteral("%1px"), 1, 4);
    if (key == QStringLiteral("ShowLogCount"))
        return Counted(QStringLiteral("%1回分"), 1, 16);
    if (key == QStringLiteral("TextValueZeroShowType"))
        return {QStringLiteral("数字 \"0\""), QStringLiteral("横バー \"-\""), QStringLiteral("非表示")};
    if (key == QStringLiteral("SlumpGraphShowType"))
        return {QStringLiteral("ゲーム数が 横 に伸びる"), QStringLiteral("ゲーム数が 縦 に伸びる")};
    if (key == QStringLiteral("BonusMaxCount"))
        return Counted(QStringLiteral("%1回分"), 5, 16);
    if (key == QStringLiteral("BonusChipColor_BGColorMode"))
        return {QStringLiteral("信号種別で色分けをする"), QStringLiteral("ボーナス種別で色分けをする")};
    // Sixteen entries for 5 to 20. The first number is full width and the second is plain, i × 100
    // − 1. Example: i = 5 shows 499 and i = 20 shows 1999.
    if (key == QStringLiteral("ShowGamesMaxCount")) {
        QStringList list;
        for (int i = 5; i <= 20; ++i)
            list << QStringLiteral("%1個(～%2G)").arg(FullWidth(i)).arg(i * 100 - 1);
        return list;
    }
    // Even values only: i from 1 to 8 shows 2 through 16.
    if (key == QStringLiteral("GamesCountGradationStepIndex")) {
        QStringList list;
        for (int i = 1; i <= 8; ++i)
            list << QStringLiteral("%1ポイント").arg(FullWidth(i * 2));
        return list;
    }
    return {};
}

// Section indexes start at 0 and are shown plus one. lstGeneral leaves the switch and falls back
// to the section's own name.
QString SectionTitle(const TLayoutSectionEntry& section) {
    using enum TLayoutSectionTargetKind;
    switch (section.Target) {
    case lstWindowClient:
        return QStringLiteral("メイン表示フォーム");
    case lstObjectMask:
        return QStringLiteral("オブジェクトマスク") + FullWidth(section.Index + 1);
    case lstBackGround:
        return QStringLiteral("背景") + FullWidth(section.Index + 1);
    case lstLayerPanel: {
        static const QString Names[] = {
            QStringLiteral("ゲーム数パネル"), QStringLiteral("ボーナス回数パネル"),
            QStringLiteral("コイン枚数パネル"), QStringLiteral("サブカウンタパネル")};
        // Clamped into the four-name array, so an index above 3 shows the last name and a negative
        // one the first.
        return Names[std::clamp(section.Index, 0, 3)];
    }
    case lstCaption:
        // For caption and counter sections, Index is the inventory item's enum value.
        return CaptionName(CaptionInventoryEntry(static_cast<TMainCaptionItem>(section.Index)));
    case lstCounter:
        return CounterName(CounterInventoryEntry(static_cast<TMainCounterItem>(section.Index)));
    case lstScenePicture:
        return QStringLiteral("Scene画像");
    case lstScenePictureMode: {
        static const QString Modes[] = {QStringLiteral("通常時"), QStringLiteral("BIG"),
                                        QStringLiteral("REG"), QStringLiteral("ART"), QStringLiteral("OPT")};
        // Clamped the same way into the five mode names.
        return QStringLiteral("Scene画像：") + Modes[std::clamp(section.Index, 0, 4)];
    }
    case lstUserCounterImage:
        return QStringLiteral("カウンタ画像(ユーザー定義)");
    case lstUserPayoutLogIconImage:
        return QStringLiteral("払出枚数アイコン(ユーザー定義)");
    case lstCoinPayoutLog:
        return TDisplayTexts::CoinPayoutLog_Hint;
    case lstSlumpGraph:
        return TDisplayTexts::SlumpGraph_Hint;
    case lstTextInfomation:
        return QStringLiteral("各種情報");
    case lstTextInfomationDetail:
        return QStringLiteral("各種情報：表示項目");
    case lstCoinChart:
        return QStringLiteral("差枚数グラフ");
    case lstBonusHitZone:
        return QStringLiteral("ボーナス当選ゾーン");
    case lstGeneral:
        break;
    }
    return section.Name;
}

// Pages are numbered from 0. Captions and counters go on the page of their layer. lstGeneral and
// any kind not listed give -1.
int PageOfSection(const TLayoutSectionEntry& section) {
    using enum TLayoutSectionTargetKind;
    // lpSubCounter falls out of the switch and, with any other panel value, gets page 6.
    const auto layerPage = [](TLayerPanelId panel) {
        switch (panel) {
        case TLayerPanelId::lpGames:
            return 2;
        case TLayerPanelId::lpBonus:
            return 3;
        case TLayerPanelId::lpCoins:
            return 4;
        case TLayerPanelId::lpSubCounter:
            break;
        }
        return 6;
    };
    switch (section.Target) {
    case lstWindowClient:
        return 0;
    case lstObjectMask:
        return 1;
    case lstLayerPanel:
        return layerPage(static_cast<TLayerPanelId>(section.Index));
    case lstCaption:
        return layerPage(CaptionInventoryEntry(static_cast<TMainCaptionItem>(section.Index)).Layer);
    case lstCounter:
        return layerPage(CounterInventoryEntry(static_cast<TMainCounterItem>(section.Index)).Layer);
    case lstTextInfomation:
    case lstTextInfomationDetail:
    case lstCoinChart:
    case lstSlumpGraph:
    case lstCoinPayoutLog:
    case lstBonusHitZone:
        return 5;
    case lstScenePicture:
    case lstScenePictureMode:
        return 7;
    case lstBackGround:
        return 8;
    case lstUserCounterImage:
        return 9;
    case lstUserPayoutLogIconImage:
        return 10;
    case lstGeneral:
        break;
    }
    return -1;
}

} // namespace TLayoutEditorTexts
