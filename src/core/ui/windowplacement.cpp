/*
 * Works out where a window goes from its stored placement and moves it there. Apply finds the
 * centre screen, reads the Shift key and passes the screen rectangles to ResolvePosition, which
 * reads no Qt state and can be tried with any rectangles. Capture records the window's placement
 * for storing.
 */
#include "core/ui/windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

// A window larger than the screen is pinned to the screen's top-left corner. An 800x600 window on
// a 1920x1080 screen starting at x 1920 gives (1920+560, 240) = (2480, 240).
QPoint CenteredPosition(const QRect& screen, const QSize& size, double scale) {
    const int left = std::max(0, static_cast<int>((screen.width() - size.width() * scale) / 2));
    const int top = std::max(0, static_cast<int>((screen.height() - size.height() * scale) / 2));
    return {screen.left() + left, screen.top() + top};
}

QPoint ResolvePosition(const TFormPlacement& stored, const QPoint& current, const QSize& size,
                       const QRect& desktop, const QRect& centreScreen, double scale, TUsePosition use,
                       TShiftState shift) {
    QPoint position = current;
    if (use == TUsePosition::Yes)
        position = QPoint(stored.Left, stored.Top);
    // FirstTime wins over the stored position. Shift is checked next and wins over both; it
    // returns before the clamp below.
    if (stored.FirstTime)
        position = CenteredPosition(centreScreen, size, scale);
    if (shift == TShiftState::Held)
        return CenteredPosition(centreScreen, size, 1.0);
    // Each coordinate is reset on its own. With a desktop of (0,0,3840,1080), (-200, 500) becomes
    // (0, 500).
    if (position.y() < desktop.top() || position.y() > desktop.height())
        position.setY(desktop.top());
    if (position.x() < desktop.left() || position.x() > desktop.width())
        position.setX(desktop.left());
    return position;
}

TShiftState CurrentShiftState() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ? TShiftState::Held
                                                                           : TShiftState::Released;
}

// The first visible main window that has a screen decides. primaryScreen can be null, and then
// Apply leaves the window where it is.
const QScreen* CentreScreen() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<const QMainWindow*>(window) && window->isVisible() && window->screen())
            return window->screen();
    }
    return QGuiApplication::primaryScreen();
}

void Apply(QWidget& window, const TFormPlacement& stored, TUsePosition use) {
    const QScreen* screen = CentreScreen();
    if (!screen)
        return;
    // Qt's logical pixels already include the display scale.
    const QPoint position =
        ResolvePosition(stored, window.pos(), window.frameGeometry().size(), screen->virtualGeometry(),
                        screen->geometry(), 1.0, use, CurrentShiftState());
    window.move(position);
}

TFormPlacement Capture(const QWidget& window) {
    TFormPlacement placement;
    // pos() is the frame's top-left, the same point move() takes in Apply, so a stored Left/Top
    // puts the window back on the same spot.
    placement.Left = window.pos().x();
    placement.Top = window.pos().y();
    placement.Width = window.width();
    placement.Height = window.height();
    placement.FirstTime = false;
    return placement;
}

} // namespace WindowPlacement
