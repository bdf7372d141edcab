/*
 * Builds a window of check boxes that show or hide layout items, and keeps the boxes in step with
 * the layout model. The constructor walks the counter inventory and puts one switch per counter
 * into its layer's group. It then adds a base-panel switch under each counter group, followed by
 * the information, mask, background and scene switches, all through AddSwitch, which records each
 * box with its section, show key and caption section. A toggled box writes to the model through
 * SwitchFlipped, except while RefreshItemViewStatus is setting boxes from the model. The
 * Refreshing flag is what keeps that read-back from writing again.
 */
#include "layout/ui/formlayoutitemswitch.h"

#include "layout/layoutinventory.h"
#include "layout/layoutmodel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>

namespace {

const QString WindowCaption = QStringLiteral("レイアウトアイテムの表示切替");
const QString Group_Games = QStringLiteral("ゲーム数");
const QString Group_Bonus = QStringLiteral("ボーナス回数/確率");
const QString Group_Coins = QStringLiteral("コイン枚数");
const QString Group_Infomation = QStringLiteral("各種情報");
const QString Group_ObjectMask = QStringLiteral("オブジェクトマスク");
const QString Group_BackGround = QStringLiteral("バックグラウンド");
const QString Group_SubCounter = QStringLiteral("サブカウンタ");
const QString Switch_BasePanel = QStringLiteral("ベースパネル");
const QString Switch_ScenePicture = QStringLiteral("Scene画像");
const QString Switch_CoinChart = QStringLiteral("差枚数グラフ");
const QString Switch_CoinPayoutLog = QStringLiteral("払出枚数履歴");
const QString Switch_SlumpGraph = QStringLiteral("スランプグラフ");
const QString Switch_TextInfomation = QStringLiteral("文字情報");
const QString Switch_BonusHitZone = QStringLiteral("ゾーン情報");
const QString Switch_BonusValue = QStringLiteral("ボーナス%1回数");
const QString Switch_BonusRatio = QStringLiteral("ボーナス%1確率");
const QString Switch_SubCounterValue = QStringLiteral("カウンタ%1数値");
const QString Switch_SubCounterRatio = QStringLiteral("カウンタ%1確率");
const QString CaptionsTooText = QStringLiteral("名称も切替");
const QString RefreshText = QStringLiteral("現状再取得");
const QString FullWidthDigits[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                                   QStringLiteral("４"), QStringLiteral("５"), QStringLiteral("６"),
                                   QStringLiteral("７"), QStringLiteral("８")};

const QString ShowCounterValue = QStringLiteral("ShowCounterValue");
const QString ShowCounterCaption = QStringLiteral("ShowCounterCaption");
const QString ShowLayerBaseFrame = QStringLiteral("ShowLayerBaseFrame");
const QString ShowBackGround = QStringLiteral("ShowBackGround");

constexpr int ColumnsPerGroup = 2;

// The caption shown with a counter: the one of its row. The bonus and sub counter ratios share
// their row's caption with its count, which keeps it.
QString CaptionSectionOf(const TCounterInventoryEntry& counter) {
    using enum TMainCounterItem;
    const int i = EnumIndex(counter.Item);
    // The ranges rely on enum order: the six bonus ratios are contiguous, and every item from the
    // first sub counter ratio onwards counts as a sub counter ratio.
    const bool sharedCaption =
        (i >= EnumIndex(Counter_Bonus_Bonus1_Ratio) && i <= EnumIndex(Counter_Bonus_Bonus6_Ratio)) ||
        i >= EnumIndex(Counter_SubCounterRatio1);
    if (sharedCaption)
        return {};
    for (const TCaptionInventoryEntry& caption : CaptionInventory()) {
        // Drops as many trailing characters as "Caption" has, then tries three suffixes. For a
        // caption section XCaption, a counter section of XCounterValue, XValue or XRatio matches.
        // The first caption in inventory order wins.
        const QString stem = caption.Section.chopped(QStringLiteral("Caption").size());
        if (counter.Section == stem + QLatin1String("CounterValue") ||
            counter.Section == stem + QLatin1String("Value") ||
            counter.Section == stem + QLatin1String("Ratio"))
            return caption.Section;
    }
    // An empty result is what the constructor reads as "sits beside its count", placing the switch
    // in column 1.
    return {};
}

// Numbered items take a full-width digit from their offset in their enum range. For example, the
// third bonus value has offset 2 and uses FullWidthDigits[2]. Other items take their caption's
// default text, or the raw section name when no caption matches.
QString CounterSwitchText(const TCounterInventoryEntry& counter) {
    using enum TMainCounterItem;
    const int i = EnumIndex(counter.Item);
    // arg fills the %1 in the template. The offsets index an eight-entry array.
    const auto numbered = [](const QString& text, int n) { return text.arg(FullWidthDigits[n]); };
    if (i >= EnumIndex(Counter_Bonus_Bonus1_Value) && i <= EnumIndex(Counter_Bonus_Bonus6_Value))
        return numbered(Switch_BonusValue, i - EnumIndex(Counter_Bonus_Bonus1_Value));
    if (i >= EnumIndex(Counter_Bonus_Bonus1_Ratio) && i <= EnumIndex(Counter_Bonus_Bonus6_Ratio))
        return numbered(Switch_BonusRatio, i - EnumIndex(Counter_Bonus_Bonus1_Ratio));
    if (i >= EnumIndex(Counter_SubCounterValue1) && i <= EnumIndex(Counter_SubCounterValue8))
        return numbered(Switch_SubCounterValue, i - EnumIndex(Counter_SubCounterValue1));
    if (i >= EnumIndex(Counter_SubCounterRatio1))
        return numbered(Switch_SubCounterRatio, i - EnumIndex(Counter_SubCounterRatio1));
    const QString caption = CaptionSectionOf(counter);
    for (const TCaptionInventoryEntry& entry : CaptionInventory()) {
        if (entry.Section == caption)
            return entry.DefaultText;
    }
    return counter.Section;
}

// The row of a ratio that sits beside its count: the count's number.
int RatioRowOf(const TCounterInventoryEntry& counter) {
    using enum TMainCounterItem;
    // The ratio's offset in its range, so the second bonus ratio gets row 1. It lines up with its
    // count only when the counts of that group took rows 0, 1, … in the same order.
    const int i = EnumIndex(counter.Item);
    if (i >= EnumIndex(Counter_SubCounterRatio1))
        return i - EnumIndex(Counter_SubCounterRatio1);
    return i - EnumIndex(Counter_Bonus_Bonus1_Ratio);
}

// Every group gets a QGridLayout, which AddSwitch relies on when it casts group->layout().
QGroupBox* NewGroup(const QString& title) {
    auto* group = new QGroupBox(title);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    return group;
}

} // namespace

// Qt::Window makes this a top-level window even when a parent is given.
TForm_LayoutItemSwitch::TForm_LayoutItemSwitch(TLayoutModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), Model(model) {
    setWindowTitle(WindowCaption);
    setObjectName(QStringLiteral("Form_LayoutItemSwitch"));
    resize(742, 463);

    QGroupBox* games = NewGroup(Group_Games);
    QGroupBox* bonus = NewGroup(Group_Bonus);
    QGroupBox* coins = NewGroup(Group_Coins);
    QGroupBox* subCounter = NewGroup(Group_SubCounter);
    // lpSubCounter, and any value not listed, falls through to the sub counter group.
    const auto groupOf = [&](TLayerPanelId layer) {
        switch (layer) {
        case TLayerPanelId::lpGames:
            return games;
        case TLayerPanelId::lpBonus:
            return bonus;
        case TLayerPanelId::lpCoins:
            return coins;
        case TLayerPanelId::lpSubCounter:
            break;
        }
        return subCounter;
    };
    // Counters run down the first column; the bonus and sub counter ratios sit beside their counts.
    std::array<int, LayerPanelCount> nextRow{};
    // nextRow holds, per layer, the next free row in column 0. Only counters placed there advance
    // it.
    for (const TCounterInventoryEntry& counter : CounterInventory()) {
        const QString caption = CaptionSectionOf(counter);
        const bool besideCount = caption.isEmpty();
        int& next = nextRow[static_cast<std::size_t>(counter.Layer)];
        // Ratios take the row of their count in column 1; every other counter takes the next row
        // of its layer.
        const int row = besideCount ? RatioRowOf(counter) : next++;
        AddSwitch(groupOf(counter.Layer), CounterSwitchText(counter), counter.Section, ShowCounterValue,
                  caption, row, besideCount ? 1 : 0);
    }
    // Each base-panel switch lands on the row after its group's last column-0 counter.
    for (TLayerPanelId panel : {TLayerPanelId::lpGames, TLayerPanelId::lpBonus, TLayerPanelId::lpCoins,
                                TLayerPanelId::lpSubCounter}) {
        AddSwitch(groupOf(panel), Switch_BasePanel, LayerPanelSectionName(panel), ShowLayerBaseFrame,
                  QString(), nextRow[static_cast<std::size_t>(panel)], 0);
    }

    QGroupBox* infomation = NewGroup(Group_Infomation);
    // These calls leave row at -1, so AddSwitch places them in reading order.
    AddSwitch(infomation, Switch_CoinChart, CoinChartSectionName, QStringLiteral("ShowCoinChart"));
    AddSwitch(infomation, Switch_CoinPayoutLog, CoinPayoutLogSectionName,
              QStringLiteral("ShowCoinPayoutLog"));
    AddSwitch(infomation, Switch_SlumpGraph, SlumpGraphSectionName, QStringLiteral("ShowSlumpGraph"));
    AddSwitch(infomation, Switch_TextInfomation, TextInfomationSectionName,
              QStringLiteral("ShowTextInfomation"));
    AddSwitch(infomation, Switch_BonusHitZone, BonusHitZoneSectionName, QStringLiteral("ShowBonusHitZone"));

    QGroupBox* masks = NewGroup(Group_ObjectMask);
    QGroupBox* backGrounds = NewGroup(Group_BackGround);
    // The labels index the eight full-width digits, so neither count may exceed eight.
    for (int i = 0; i < ObjectMaskCount; ++i)
        AddSwitch(masks, FullWidthDigits[i], ObjectMaskSectionName(i), ShowBackGround);
    for (int i = 0; i < BackGroundPanelCount; ++i)
        AddSwitch(backGrounds, FullWidthDigits[i], BackGroundSectionName(i), ShowBackGround);

    // An untitled group gets two columns in AddSwitch's automatic placement.
    auto* scene = NewGroup(QString());
    AddSwitch(scene, Switch_ScenePicture, QStringLiteral("LayerScenePicture_BaseFrame"),
              QStringLiteral("ShowScenePicture"));

    CaptionsToo = new QCheckBox(CaptionsTooText);
    // Captions follow their counters by default.
    CaptionsToo->setChecked(true);
    auto* refresh = new QPushButton(RefreshText);
    connect(refresh, &QPushButton::clicked, this, &TForm_LayoutItemSwitch::RefreshItemViewStatus);

    // Games, sub counters and the scene picture on the left; bonus and coins beside them, the
    // other items below those.
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(CaptionsToo);
    buttons->addStretch(1);
    buttons->addWidget(refresh);
    auto* left = new QVBoxLayout();
    left->addWidget(games);
    left->addWidget(subCounter);
    left->addWidget(scene);
    left->addStretch(1);
    left->addLayout(buttons);
    auto* panels = new QHBoxLayout();
    panels->addWidget(masks);
    panels->addWidget(backGrounds);
    auto* grid = new QGridLayout(this);
    // The left column spans all three grid rows. Row 0 takes the spare height because of its
    // stretch.
    grid->addLayout(left, 0, 0, 3, 1);
    grid->addWidget(bonus, 0, 1, Qt::AlignTop);
    grid->addWidget(coins, 0, 2, Qt::AlignTop);
    grid->addWidget(infomation, 1, 1, 1, 2);
    grid->addLayout(panels, 2, 1, 1, 2);
    grid->setRowStretch(0, 1);

    // While hidden the window skips refreshes; showEvent catches up when it opens.
    connect(&Model, &TLayoutModel::DocumentReplaced, this, [this] {
        if (isVisible())
            RefreshItemViewStatus();
    });
    connect(&Model, &TLayoutModel::SectionChanged, this, [this] {
        if (isVisible())
            RefreshItemViewStatus();
    });
    // Runs after every switch exists, so each box starts from the model.
    RefreshItemViewStatus();
}

void TForm_LayoutItemSwitch::AddSwitch(QGroupBox* group, const QString& text, const QString& section,
                                       const QString& showKey, const QString& captionSection, int row,
                                       int column) {
    auto* grid = static_cast<QGridLayout*>(group->layout());
    auto* box = new QCheckBox(text, group);
    // Automatic placement uses the number of items already in the grid. With three columns, the
    // third switch (n = 2) goes to row 0, column 2, and the fourth (n = 3) to row 1, column 0.
    if (row < 0) {
        // The group is recognised by its title: masks, backgrounds and information use three
        // columns, all others two.
        const bool panels = group->title() == Group_ObjectMask || group->title() == Group_BackGround;
        const bool infomation = group->title() == Group_Infomation;
        const int columns = panels || infomation ? 3 : ColumnsPerGroup;
        const int n = grid->count();
        row = n / columns;
        column = n % columns;
    }
    grid->addWidget(box, row, column);
    Switches.push_back({box, section, showKey, captionSection});
    // The lambda captures an index rather than a reference, because later push_backs may
    // reallocate Switches. The entry is looked up when the box toggles.
    const std::size_t index = Switches.size() - 1;
    connect(box, &QCheckBox::toggled, this, [this, index](bool checked) {
        if (!Refreshing)
            SwitchFlipped(Switches[index], checked);
    });
}

void TForm_LayoutItemSwitch::SwitchFlipped(const TItemSwitch& item, bool checked) {
    // The show key always changes. The caption follows only when "名称も切替" is on and the item has a
    // caption section of its own, so ratio switches never touch the shared caption.
    Model.SetValue(item.Section, item.ShowKey, checked);
    if (CaptionsToo->isChecked() && !item.CaptionSection.isEmpty())
        Model.SetValue(item.CaptionSection, ShowCounterCaption, checked);
}

void TForm_LayoutItemSwitch::RefreshItemViewStatus() {
    // While the flag is set, the toggled signals from setChecked do not write back into the model.
    Refreshing = true;
    for (const TItemSwitch& item : Switches) {
        const TLayoutValue value = Model.Value(item.Section, item.ShowKey);
        const auto* shown = std::get_if<bool>(&value);
        // A missing or non-bool value shows as unchecked.
        item.Box->setChecked(shown != nullptr && *shown);
    }
    Refreshing = false;
}

// Linear search; the first switch with the section wins.
QCheckBox* TForm_LayoutItemSwitch::SwitchOf(const QString& section) const {
    for (const TItemSwitch& item : Switches) {
        if (item.Section == section)
            return item.Box;
    }
    return nullptr;
}

void TForm_LayoutItemSwitch::showEvent(QShowEvent* event) {
    // Boxes are up to date before the base class handles the show.
    RefreshItemViewStatus();
    QWidget::showEvent(event);
}
