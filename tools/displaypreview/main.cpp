// Shows the main window's display with a sample session, driven through the capture engine the
// way the program drives it. With --screenshot FILE it renders the display into a PNG and quits.
//
//   rora-display-preview [--bonus] [--machine-config FILE] [--screenshot FILE]
//
// --bonus shows a BIG bonus in progress: the coin difference counts the bonus's coins in yellow
// under the caption "獲得枚数(BIG)", and the bonus counter lights up.
#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "layout/layoutinventory.h"
#include "layout/ui/displayenginebinding.h"
#include "layout/ui/maindisplay.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int DisplayWidth = 760;
constexpr int DisplayHeight = 478;

// The preview asks nothing of the user.
class TPreviewMessagePresenter : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::Ok;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

enum class TSampleState : std::uint8_t { ssNormal, ssInBonus };

// About four hours of play on a machine with BIG, REG and a SIN counter, put into the engine the
// way a loaded data log file is.
void FillSampleSession(TDataCapture& engine, TSampleState state) {
    TGamesValue games;
    games.Total_AllStartGames = 3472;
    games.Total_TotalGames = 3391;
    games.NowGames_Games1st = 187;
    games.NowGames_Games2nd = 642;
    games.ModeTotal_Normal = 2812;
    games.ModeTotal_BonusBIG = 431;
    games.ModeTotal_BonusREG = 148;
    TCoinsValue_New_c1 coins;
    coins.TotalCoinIn = 10254;
    coins.TotalCoinOut = 11731;
    coins.Result_CoinsHighestCount = 1893;
    coins.Result_CoinsLowestCount = -742;
    coins.Result_BestHoldingCoinsCount = 2635;
    coins.NowHoldingCoinsCount = 2219;
    TCoinsContinuousTotalValue_New_c1 continuous;
    continuous.Result_BestContinuousTotal = 1288;
    continuous.ContinuousTotal = 412;
    TBonusValue bonus;
    bonus.BonusCount = {14, 8, 2, 0, 0, 0, 0, 0};
    bonus.BonusChainStatus.NowBonusChainCount = 3;
    bonus.BonusChainStatus.Result_BestBonusChainCount = 7;
    if (state == TSampleState::ssInBonus)
        coins.InBonus_GetCoins_BIG = 236;

    TDataCaptureRestore restore = engine.BeginRestore();
    restore.SetGamesCounters(games, coins, continuous);
    restore.SetBonusValue(bonus);
    if (state == TSampleState::ssInBonus) {
        // The running bonus comes in with the status snapshot, as a saved session's does.
        TDataCaptureNowStatus_NEW_c1 status{};
        engine.SaveNowDataCaptureStatusToBuffer(status);
        status.NowBonusFlag = SignalBit_BIG;
        status.CoinsInBonusShowMode = 1;
        restore.LoadNowDataCaptureStatus(status);
    }
    restore.Finish();
    if (state == TSampleState::ssInBonus) {
        engine.SetCounterBlinkMode(BonusCounterDisplayItem(0), TCounterBlinkType::cbtAlwaysON, 0);
    } else {
        // The REG counter blinks after its last hit; the screenshot catches its on phase.
        engine.SetCounterBlinkMode(BonusCounterDisplayItem(1), TCounterBlinkType::cbtAlwaysBlink, 0);
    }
}

QImage RenderDisplay(QGraphicsScene& scene) {
    QImage image(DisplayWidth, DisplayHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption bonusOption(QStringLiteral("bonus"),
                                         QStringLiteral("Show a BIG bonus in progress."));
    const QCommandLineOption configOption(QStringLiteral("machine-config"),
                                          QStringLiteral("Machine configuration to take into use."),
                                          QStringLiteral("FILE"), QStringLiteral(RORA_SAMPLE_MACHINE_CONFIG));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Render the display into FILE and quit."),
                                              QStringLiteral("FILE"));
    parser.addOption(bonusOption);
    parser.addOption(configOption);
    parser.addOption(screenshotOption);
    parser.process(app);

    QGraphicsScene scene;
    scene.setSceneRect(0, 0, DisplayWidth, DisplayHeight);
    auto* display = new TMainDisplay(scene); // child of the scene
    display->ApplyAppDefaultLayout();

    TPreviewMessagePresenter messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    TDisplayEngineBinding binding(engine, *display);
    // The configuration's captions and ratio bases reach the display through the binding.
    if (!engine.LoadDataCaptureMachineConfig(parser.value(configOption)))
        std::fprintf(stderr, "machine configuration not usable: %s\n",
                     qPrintable(parser.value(configOption)));
    FillSampleSession(engine, parser.isSet(bonusOption) ? TSampleState::ssInBonus : TSampleState::ssNormal);

    if (parser.isSet(screenshotOption)) {
        const QString path = parser.value(screenshotOption);
        if (!RenderDisplay(scene).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        return 0;
    }

    QGraphicsView view(&scene);
    view.setWindowTitle(QStringLiteral("Reelscribe-Rora display preview"));
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(DisplayWidth, DisplayHeight);
    view.show();
    return app.exec();
}
