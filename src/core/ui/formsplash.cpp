/*
 * Builds the start-up splash: a title picture painted at run time, the build text and a progress
 * bar, stacked vertically and centred on the screen. Start-up calls StepProgress once per step. It
 * advances the bar and runs pending non-input events, so the splash repaints while start-up keeps
 * the event loop busy.
 */
#include "core/ui/formsplash.h"

#include "core/buildinfo.h"
#include "core/ui/dialogmydialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString TitleText = QStringLiteral("Reelscribe-Rora");
const QString SubtitleText = QStringLiteral("パチスロ データカウンタ");

// The title picture is drawn here rather than shipped as an image file.
QPixmap DrawTitlePicture(const QSize& size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0.0, QColor(0x10, 0x18, 0x30));
    background.setColorAt(1.0, QColor(0x30, 0x08, 0x20));
    painter.fillRect(pixmap.rect(), background);

    // Three reel windows as a motif.
    const int reelWidth = 46;
    const int reelHeight = 62;
    const int gap = 10;
    // The reels are right-aligned with a 24-pixel right margin. For the 420-wide picture, 420 -
    // 138 - 20 - 24 = 238 is the left edge of the first reel, and each further reel starts 56
    // pixels later.
    const int reelsLeft = size.width() - 3 * reelWidth - 2 * gap - 24;
    for (int i = 0; i < 3; ++i) {
        const QRect reel(reelsLeft + i * (reelWidth + gap), 22, reelWidth, reelHeight);
        painter.setPen(QPen(QColor(0xE0, 0xB0, 0x30), 2));
        painter.setBrush(QColor(0xF8, 0xF4, 0xE8));
        painter.drawRoundedRect(reel, 6, 6);
        QFont sevenFont(QStringLiteral("Noto Sans CJK JP"));
        sevenFont.setPixelSize(40);
        sevenFont.setBold(true);
        painter.setFont(sevenFont);
        painter.setPen(QColor(0xD0, 0x10, 0x20));
        painter.drawText(reel, Qt::AlignCenter, QStringLiteral("7"));
    }

    QFont titleFont(QStringLiteral("Noto Sans CJK JP"));
    titleFont.setPixelSize(30);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(QColor(0xFF, 0xE0, 0x80));
    // The title and subtitle rectangles run to the full width from their left offset. Because they
    // are drawn after the reels, text that runs long is painted over the reels.
    painter.drawText(QRect(20, 24, size.width(), 40), Qt::AlignLeft | Qt::AlignVCenter, TitleText);
    QFont subtitleFont(QStringLiteral("Noto Sans CJK JP"));
    subtitleFont.setPixelSize(15);
    painter.setFont(subtitleFont);
    painter.setPen(QColor(0xE8, 0xE8, 0xF0));
    painter.drawText(QRect(22, 66, size.width(), 24), Qt::AlignLeft | Qt::AlignVCenter, SubtitleText);
    return pixmap;
}

} // namespace

TForm_Splash::TForm_Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm_Splash"));
    TitlePicture = new QLabel(this);
    // The reel positions above are derived from this 420-pixel width.
    TitlePicture->setPixmap(DrawTitlePicture(QSize(420, 110)));
    BuildText = new QLabel(BuildInfo::SplashBuildText(), this);
    BuildText->setAlignment(Qt::AlignRight);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, ProgressMax);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(10);

    auto* layout = new QVBoxLayout(this);
    // There are no side or top margins, so the picture reaches the window edges; the 6-pixel
    // bottom margin leaves space under the bar.
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(TitlePicture);
    layout->addWidget(BuildText);
    layout->addWidget(ProgressBar);
    // The window is fitted to the layout's size hint before centring, so centring uses the final
    // size.
    adjustSize();
    CenterWindowOnScreen(*this);
}

void TForm_Splash::StepProgress() {
    ++StepCount;
    // Calls beyond ProgressMax keep the bar full: the 26th call sets StepCount to 26 but leaves
    // the value at 25.
    ProgressBar->setValue(std::min(StepCount, ProgressMax));
    // Clicks and key presses stay queued, so nothing can be operated during start-up while the
    // splash still repaints.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns the clamped bar value, not StepCount.
int TForm_Splash::Progress() const { return ProgressBar->value(); }
