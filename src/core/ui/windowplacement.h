#pragma once

#include "core/formpossetting.h"

#include <QRect>

class QScreen;
class QWidget;

// Placing windows on the desktop: centring and keeping a stored position reachable.
namespace WindowPlacement {

enum class TShiftState { Released, Held };
enum class TUsePosition { No, Yes };

// Left/top that centre a window of `size` (times `scale`) on `screen`, each at least 0.
QPoint CenteredPosition(const QRect& screen, const QSize& size, double scale);

// The position a window gets from its stored placement: the stored Top/Left when `use` is Yes,
// centred on `centreScreen` when FirstTime is set, then brought back onto `desktop` (or centred on
// `centreScreen`, with Shift held).
QPoint ResolvePosition(const TFormPlacement& stored, const QPoint& current, const QSize& size,
                       const QRect& desktop, const QRect& centreScreen, double scale, TUsePosition use,
                       TShiftState shift);

// The screen windows are centred on: the one that holds the main window, or the primary screen
// while there is none (the first start).
const QScreen* CentreScreen();

// Applies ResolvePosition to a window, using the screens Qt knows.
void Apply(QWidget& window, const TFormPlacement& stored, TUsePosition use);
// The window's current placement for writing ("FirstTime" false).
TFormPlacement Capture(const QWidget& window);

TShiftState CurrentShiftState();

} // namespace WindowPlacement
