/*
 * Tests the coin payout log. PayoutPlayModeOf ranks bonus flags into one play mode, and
 * PayoutLogCellContent turns one games-log row into a cell with a colour, a text or picture, and
 * an optional small number. TFPCoinPayoutLog lays such cells out as a strip with the newest game
 * at the left. The helpers build a TCaptureLogs whose rows hold only a payout and start-of-game
 * bonus flags, plus icon tables that map a mode and a payout to a picture code. The item tests
 * share one TPayoutIconStore with the strip, change the store or the looks, then read the cell
 * items or render the scene to pixels.
 */
#include "capture/capturelogs.h"
#include "layout/coinpayoutlog.h"
#include "layout/layoutsettingframe.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fppayoutlogicon.h"
#include "layout/ui/payouticonstore.h"
#include "layouttestsupport.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using enum TPayoutLogIcon_BonusSignalTypeIndex;
using enum TCoinPayoutLogValueType;

// Only the Normal and BIG modes get colours, so assertions can tell which mode coloured a cell;
// other modes keep the table's default.
constexpr TArgb BigColour = 0xFFFF0000u;
constexpr TArgb NormalColour = 0xFF80FF80u;

struct TGame {
    std::int32_t Payout = 0;
    std::uint16_t StartFlag = 0;
};

// A games log whose rows 1 … n are the games, oldest first.
std::unique_ptr<TCaptureLogs> GamesLog(const std::vector<TGame>& games) {
    auto logs = std::make_unique<TCaptureLogs>();
    std::int32_t row = 1;
    for (const TGame& game : games) {
        TGamesLogData_New_c1& data = *logs->GamesLogDataForWrite(row++);
        data.CoinsCount.InGame_PayoutCoinsFixed = game.Payout;
        data.BonusFlag.StartOfGame = game.StartFlag;
    }
    // row has been incremented past the last game, so the count is n + 1 for n games.
    logs->GamesLogDataCount = row;
    return logs;
}

// Only one cell of the table gets a code, so every other mode and payout keeps the table's default
// entry.
TPayoutIconTable TableWith(TPayoutLogIcon_BonusSignalTypeIndex mode, int count, TPayoutLogIconType code) {
    TPayoutIconTable table;
    table.ModeColor[EnumIndex(plibstNormal)] = NormalColour;
    table.ModeColor[EnumIndex(plibstBIG)] = BigColour;
    table.IconType[static_cast<std::size_t>(mode)][static_cast<std::size_t>(count)] =
        static_cast<std::uint8_t>(code);
    return table;
}

// This is the loaded-picture set of a freshly made store, which has no user icon files.
TPayoutIconLoaded BuiltInLoaded() {
    TPayoutIconStore store;
    return store.Loaded();
}

TCoinPayoutLogLooks Looks(TCoinPayoutLogValueType type, bool mini = false) {
    TCoinPayoutLogLooks looks;
    looks.ValueType = type;
    looks.UseImageMiniValue = mini;
    return looks;
}

// When several signal bits are set, the mode is the highest in the order BIG, REG, ART, OPT.
// BonusJudge_Missed adds nothing, so OPT with it is still OPT, and no bits at all gives Normal.
TEST(PayoutPlayModeTest, BigWinsOverRegOverArtOverOpt) {
    EXPECT_EQ(PayoutPlayModeOf(0), plibstNormal);
    EXPECT_EQ(PayoutPlayModeOf(SignalBit_ART | SignalBit_REG), plibstREG);
    EXPECT_EQ(PayoutPlayModeOf(SignalBit_OPT | SignalBit_BIG), plibstBIG);
    EXPECT_EQ(PayoutPlayModeOf(SignalBit_OPT | SignalBit_ART), plibstART);
    EXPECT_EQ(PayoutPlayModeOf(SignalBit_OPT | BonusJudge_Missed), plibstOPT);
}

// Width is 3 + n × w + (n - 1) × 2 + 3, that is n × (w + 2) + 4, and height is h + 6, so six
// 32-pixel cells give 208 × 38. Cells count from 1, and cell k starts at x 3 + (k - 1) × (w + 2);
// cell 4 of width 20 therefore starts at 69.
TEST(CoinPayoutLogGeometryTest, CellsSitTwoPixelsApartInsideAThreePixelBorder) {
    EXPECT_EQ(CoinPayoutLogSize(6, 32, 32), QSize(6 * 34 + 4, 38));
    EXPECT_EQ(CoinPayoutLogSize(1, 24, 16), QSize(30, 22));
    EXPECT_EQ(CoinPayoutLogCellRect(1, 32, 32), QRect(3, 3, 32, 32));
    EXPECT_EQ(CoinPayoutLogCellRect(4, 20, 30), QRect(3 + 3 * 22, 3, 20, 30));
}

// Each case is a single game, the looks and icon table to apply, and the cell PayoutLogCellContent
// must return; Name becomes the test's name.
struct TCellCase {
    const char* Name;
    TGame Game;
    TCoinPayoutLogLooks Looks;
    TPayoutIconTable Table;
    TPayoutLogCell Expected;
};

// index is the picture code for a slot picture or the shown number for a number picture, and mini
// -1 means no small number.
TPayoutLogCell Cell(TArgb colour, QString text, TPayoutCellPicture picture = TPayoutCellPicture::pcpNone,
                    int index = 0, int mini = -1) {
    return TPayoutLogCell{colour, std::move(text), picture, index, mini};
}

TCoinPayoutLogLooks ZeroAs(TPayoutLogIcon_TextValueZeroShowType zero) {
    TCoinPayoutLogLooks looks = Looks(cplvtText);
    looks.TextValueZeroShowType = zero;
    return looks;
}

class CoinPayoutLogCellTest : public ::testing::TestWithParam<TCellCase> {};

using enum TPayoutCellPicture;
using enum TPayoutLogIconType;
using enum TPayoutLogIcon_TextValueZeroShowType;

// A table entry for the game's own mode and payout picks a slot picture, with the payout as a
// small number only when switched on and the payout is not zero. A number entry, an entry of
// another mode, a code without a picture, an unloaded user icon or a payout over 16 gives a number
// picture capped at 99. Text looks print any payout in full, and a zero as 0, - or nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CoinPayoutLogCellTest,
                         ::testing::Values(TCellCase{"PictureOfTheEntryOnTheModeColourWithSmallNumber",
                                                     {15, SignalBit_BIG},
                                                     Looks(cplvtImage, true),
                                                     TableWith(plibstBIG, 15, pliiReplay),
                                                     Cell(BigColour, {}, pcpSlot, EnumIndex(pliiReplay), 15)},
                                           TCellCase{"PlainNumberEntryShowsLargeDigitsWithoutSmallNumber",
                                                     {15, SignalBit_BIG},
                                                     Looks(cplvtImage, true),
                                                     TableWith(plibstBIG, 15, pliiNumber),
                                                     Cell(BigColour, {}, pcpNumber, 15)},
                                           TCellCase{"SmallNumberOnlyWhenSwitchedOn",
                                                     {15, SignalBit_BIG},
                                                     Looks(cplvtImage, false),
                                                     TableWith(plibstBIG, 15, pliiReplay),
                                                     Cell(BigColour, {}, pcpSlot, EnumIndex(pliiReplay))},
                                           TCellCase{"EntryOfAnotherModeDoesNotApply",
                                                     {15, 0},
                                                     Looks(cplvtImage),
                                                     TableWith(plibstBIG, 15, pliiReplay),
                                                     Cell(NormalColour, {}, pcpNumber, 15)},
                                           TCellCase{
                                               "ZeroFollowsItsEntry",
                                               {0, 0},
                                               Looks(cplvtImage, true),
                                               TableWith(plibstNormal, 0, pliiColorNull),
                                               Cell(NormalColour, {}, pcpSlot, EnumIndex(pliiColorNull))},
                                           TCellCase{"PayoutsAbove16ShowTheirNumber",
                                                     {42, 0},
                                                     Looks(cplvtImage, true),
                                                     TableWith(plibstNormal, 17, pliiCherry),
                                                     Cell(NormalColour, {}, pcpNumber, 42)},
                                           TCellCase{"PayoutsAbove99ShowNinetyNine",
                                                     {250, 0},
                                                     Looks(cplvtImage),
                                                     TPayoutIconTable{},
                                                     Cell(0, {}, pcpNumber, 99)},
                                           TCellCase{"CodeWithoutAPictureFallsBackToTheNumber",
                                                     {5, 0},
                                                     Looks(cplvtImage, true),
                                                     TableWith(plibstNormal, 5, pliiReserved2),
                                                     Cell(NormalColour, {}, pcpNumber, 5)},
                                           TCellCase{"UserIconWithoutAFileFallsBackToTheNumber",
                                                     {7, 0},
                                                     Looks(cplvtImage, true),
                                                     TableWith(plibstNormal, 7, pliiUserIcon1),
                                                     Cell(NormalColour, {}, pcpNumber, 7)},
                                           TCellCase{"TextShowsAnyPayout",
                                                     {250, SignalBit_BIG},
                                                     Looks(cplvtText),
                                                     TableWith(plibstBIG, 0, pliiNumber),
                                                     Cell(BigColour, QStringLiteral("250"))},
                                           TCellCase{"TextZeroAsDigit",
                                                     {0, 0},
                                                     ZeroAs(plitvzstNumber),
                                                     TableWith(plibstBIG, 0, pliiNumber),
                                                     Cell(NormalColour, QStringLiteral("0"))},
                                           TCellCase{"TextZeroAsBar",
                                                     {0, 0},
                                                     ZeroAs(plitvzstZeroBar),
                                                     TableWith(plibstBIG, 0, pliiNumber),
                                                     Cell(NormalColour, QStringLiteral("-"))},
                                           TCellCase{"TextZeroAsNothing",
                                                     {0, 0},
                                                     ZeroAs(plitvzstNull),
                                                     TableWith(plibstBIG, 0, pliiNumber),
                                                     Cell(NormalColour, QString())}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(CoinPayoutLogCellTest, ChoosesPictureOrTextByPayoutAndMode) {
    const TCellCase& c = GetParam();
    // The single game lands in row 1 of the log, which is the row requested.
    const auto logs = GamesLog({c.Game});
    EXPECT_EQ(PayoutLogCellContent(*logs, 1, c.Looks, c.Table, BuiltInLoaded()), c.Expected);
}

class CoinPayoutLogItemTest : public ::testing::Test {
protected:
    // Store is declared before Scene and Log, so it exists when the strip receives it here and is
    // destroyed only after the scene has deleted the strip.
    CoinPayoutLogItemTest() : Log(new TFPCoinPayoutLog(Store)) {
        Scene.addItem(Log);
        // Normal payout 0 gets the ColorNull picture and BIG payout 15 the Replay picture; the
        // strip follows whatever table the store holds.
        TPayoutIconTable table;
        table.ModeColor[EnumIndex(plibstNormal)] = NormalColour;
        table.ModeColor[EnumIndex(plibstBIG)] = BigColour;
        table.IconType[EnumIndex(plibstNormal)][0] = static_cast<std::uint8_t>(pliiColorNull);
        table.IconType[EnumIndex(plibstBIG)][15] = static_cast<std::uint8_t>(pliiReplay);
        Store.SetIconTable(table);
    }

    // Only the strip's scene rectangle is rendered, so pixel (0, 0) is the strip's own top-left
    // corner.
    QImage Rendered() { return RenderSceneArea(Scene, Log->sceneBoundingRect()); }

    TPayoutIconStore Store;
    QGraphicsScene Scene;
    TFPCoinPayoutLog* Log; // owned by the scene
};

// Start index 3 puts row 3, the newest game, in cell 1, with older rows to its right. Cells 4 … 6
// come before the first game, so they show - on PayoutLogNoGameColor. Six cells are visible by
// default and cell 7 is hidden.
TEST_F(CoinPayoutLogItemTest, NewestAtTheLeftAndGreyBeforeTheFirstGame) {
    const auto logs = GamesLog({{1, 0}, {2, 0}, {3, SignalBit_BIG}});
    Log->SetGamesLog(logs.get());
    Log->ApplyLooks(Looks(cplvtText));
    Log->setStartLogIndex(3);

    const std::vector<QString> texts{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                                     QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(Log->PayoutIcon(k).isVisible()) << k;
        EXPECT_EQ(Log->PayoutIcon(k).CountText(), texts[static_cast<std::size_t>(k - 1)]) << k;
    }
    EXPECT_EQ(Log->PayoutIcon(1).IconBGColor(), BigColour);
    EXPECT_EQ(Log->PayoutIcon(2).IconBGColor(), NormalColour);
    EXPECT_EQ(Log->PayoutIcon(4).IconBGColor(), PayoutLogNoGameColor);
    EXPECT_FALSE(Log->PayoutIcon(7).isVisible());

    // Switching to pictures redraws in place: a cell without a game shows the horizontal-bar
    // picture, and game 1, paying 1 with no table entry, shows number picture 1.
    Log->SetCoinPayoutLogValueType(cplvtImage);
    EXPECT_EQ(Log->PayoutIcon(4).IconBitmap(), Store.SlotPicture(EnumIndex(pliiHorzBar)));
    EXPECT_EQ(Log->PayoutIcon(3).IconBitmap(), Store.NumberPicture(1));

    // Pixels: the cell background and the frame of the strip.
    const QImage image = Rendered();
    EXPECT_EQ(image.size(), CoinPayoutLogSize(6, 32, 32));
    EXPECT_EQ(PixelArgb(image, 0, 0), ArgbBlack);
    const QRect fourth = CoinPayoutLogCellRect(4, 32, 32);
    EXPECT_EQ(PixelArgb(image, fourth.left() + 2, fourth.top() + 2), PayoutLogNoGameColor);
}

// Start index 2 puts the BIG game paying 15 in cell 1 and the normal game paying zero in cell 2.
// Cell 1 takes Replay from the table with small number 15, while cell 2 takes ColorNull and,
// paying zero, no small number.
TEST_F(CoinPayoutLogItemTest, PicturesShowTheModeColourAndTheSmallNumberInTheCorner) {
    const auto logs = GamesLog({{0, 0}, {15, SignalBit_BIG}});
    Log->SetGamesLog(logs.get());
    TCoinPayoutLogLooks looks = Looks(cplvtImage, true);
    looks.UseIconBoxLine = false;
    Log->ApplyLooks(looks);
    Log->setStartLogIndex(2);

    TFPPayoutLogIcon& replay = Log->PayoutIcon(1);
    EXPECT_EQ(replay.IconBitmap(), Store.SlotPicture(EnumIndex(pliiReplay)));
    EXPECT_EQ(replay.MiniNumberBitmap(), Store.MiniNumberPicture(15));
    EXPECT_EQ(Log->PayoutIcon(2).MiniNumberBitmap(), QImage());

    const QImage image = Rendered();
    const QRect first = CoinPayoutLogCellRect(1, 32, 32);
    const QRect second = CoinPayoutLogCellRect(2, 32, 32);
    // The transparent zero picture lets the mode colour show in the middle of the cell; the
    // replay picture leaves the cell's top corner to the BIG colour and the small number sits in
    // the bottom-right corner.
    EXPECT_EQ(PixelArgb(image, second.center().x(), second.center().y()), NormalColour);
    EXPECT_EQ(PixelArgb(image, first.left(), first.top()), BigColour);
    // MiniNumberRect is relative to the cell, so shifting it by the cell's top-left gives the 12 ×
    // 12 square starting 12 pixels in from the cell's right() and bottom().
    const QRect mini = replay.MiniNumberRect().translated(first.topLeft());
    EXPECT_EQ(mini, QRect(first.right() - 12, first.bottom() - 12, 12, 12));
    // A pixel inside the small-number square must differ from the BIG background, showing that
    // something is drawn over it there.
    EXPECT_NE(PixelArgb(image, mini.left() + 1, mini.top() + 6), BigColour);
}

// A green 32 × 32 PNG in a temporary folder becomes user icon 3, and Normal payout 8 is pointed at
// it. Clearing the icon rewrites the table entries that used it to the number code. The strip
// follows without another setStartLogIndex and shows number picture 8.
TEST_F(CoinPayoutLogItemTest, ClearingAChosenUserIconTurnsItsEntriesBackToTheNumber) {
    QTemporaryDir folder;
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const QString path = folder.filePath(QStringLiteral("mine.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(Store.LoadUserIcon(3, path));

    TPayoutIconTable table = Store.IconTable();
    // The table holds each code as one byte, so the user-icon code is narrowed to fit.
    table.IconType[EnumIndex(plibstNormal)][8] = static_cast<std::uint8_t>(PayoutIconCodeOfUserIcon(3));
    Store.SetIconTable(table);
    EXPECT_EQ(Store.IconTable().Icon(plibstNormal, 8), PayoutIconCodeOfUserIcon(3));

    const auto logs = GamesLog({{8, 0}});
    Log->SetGamesLog(logs.get());
    Log->ApplyLooks(Looks(cplvtImage));
    Log->setStartLogIndex(1);
    EXPECT_EQ(Log->PayoutIcon(1).IconBitmap().pixelColor(5, 5), QColor(Qt::green));

    Store.ClearUserIcon(3);
    EXPECT_EQ(Store.IconTable().Icon(plibstNormal, 8), EnumIndex(pliiNumber));
    EXPECT_EQ(Log->PayoutIcon(1).IconBitmap(), Store.NumberPicture(8));
    // A picture that cannot be read leaves the slot unloaded.
    EXPECT_FALSE(Store.LoadUserIcon(4, folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(Store.SlotLoaded(PayoutIconCodeOfUserIcon(4)));
}

// Three cells of 20 × 24 make the item 3 × 22 + 4 = 70 by 30 pixels and put cell 3 at x 3 + 2 × 22
// = 47; cell 4 is hidden.
TEST_F(CoinPayoutLogItemTest, TheShownCountAndCellSizeSetTheStrip) {
    Log->SetShowLogCount(3);
    Log->setItemSize(20, 24);
    EXPECT_EQ(Log->ItemSize(), QSizeF(CoinPayoutLogSize(3, 20, 24)));
    EXPECT_EQ(Log->PayoutIcon(3).pos(), QPointF(CoinPayoutLogCellRect(3, 20, 24).topLeft()));
    EXPECT_EQ(Log->PayoutIcon(3).CellSize(), QSize(20, 24));
    EXPECT_TRUE(Log->PayoutIcon(3).isVisible());
    EXPECT_FALSE(Log->PayoutIcon(4).isVisible());
}

// The alignment setters are recorded on each cell, yet the rendered strip must stay
// pixel-identical to the one drawn before them.
TEST_F(CoinPayoutLogItemTest, TextAlignmentChangesNothingOnScreen) {
    const auto logs = GamesLog({{12, 0}});
    Log->SetGamesLog(logs.get());
    Log->ApplyLooks(Looks(cplvtText));
    Log->setStartLogIndex(1);
    const QImage before = Rendered();
    Log->SetCoinPayoutLogTextAlignHriz(TTextAlign::taLeading);
    Log->SetCoinPayoutLogTextAlignVert(TTextAlign::taTrailing);
    EXPECT_EQ(Rendered(), before);
    EXPECT_EQ(Log->PayoutIcon(1).CountTextHrizAlign(), TTextAlign::taLeading);
}

// Records each layout value change the strip asks for instead of applying it.
class TFakePayoutLogFrame : public TLayoutSettingFrame {
public:
    void ChangeLayoutValue(const QString& key, const TLayoutValue& value) override {
        Changes.emplace_back(key, value);
    }
    std::vector<std::pair<QString, TLayoutValue>> Changes;
};

// A double-click changes the value type only by asking a bound setting frame, and only while
// move-select mode is off. The first click has no frame and the second runs in move mode, so only
// the third reaches the frame, as one ValueType change carrying the 32-bit value 1.
TEST_F(CoinPayoutLogItemTest, DoubleClickSwitchesTheModeOnlyThroughABoundGroupOutsideMoveMode) {
    const auto doubleClick = [&] {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setButton(Qt::LeftButton);
        // The event goes straight to the strip through the scene, with no view and no mouse
        // position.
        Scene.sendEvent(Log, &event);
    };
    Log->ApplyLooks(Looks(cplvtImage));
    TFakePayoutLogFrame frame;
    doubleClick();
    Log->SetSynchronizeLayoutSettingFrame(&frame);
    Log->SetMoveSelectMode(TMoveSelectMode::msmOn);
    doubleClick();
    EXPECT_TRUE(frame.Changes.empty());
    Log->SetMoveSelectMode(TMoveSelectMode::msmOff);
    doubleClick();
    ASSERT_EQ(frame.Changes.size(), 1u);
    EXPECT_EQ(frame.Changes[0].first, QStringLiteral("ValueType"));
    EXPECT_EQ(frame.Changes[0].second, TLayoutValue(std::int32_t{1}));
}

} // namespace
