/*
 * Sets up one layout model shared by a scene display, a file manager and an editor, and feeds
 * synthetic mouse events straight to the scene, with no view in between. The display is sized to
 * the 760 by 478 scene and shows the model's document before the file manager and the editor are
 * built on the same model and display.
 */
#include "layouteditortestsupport.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

namespace {

// Used for every press, move and release. Moves pass NoButton, so `down` falls back to the left
// button, and each event still carries the press point that drag handling reads. With no view, the
// screen position is just the scene point rounded.
void SendMouse(QGraphicsScene& scene, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons, QPointF pressedAt) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setLastScenePos(at);
    event.setButton(button);
    event.setButtons(buttons);
    const Qt::MouseButton down = button == Qt::NoButton ? Qt::LeftButton : button;
    event.setButtonDownScenePos(down, pressedAt);
    event.setButtonDownScreenPos(down, pressedAt.toPoint());
    QApplication::sendEvent(&scene, &event);
}

} // namespace

LayoutEditorFixture::LayoutEditorFixture() {
    Scene.setSceneRect(0, 0, 760, 478);
    Display = new TMainDisplay(Scene);
    Display->SetDisplayAreaSize(QSizeF(760, 478));
    Display->ApplyLayoutDocument(Model.Document(), Model.LayoutFolder());
    FileManager = std::make_unique<TLayoutFileManager>(Model, *Display, Messages, QString());
    Editor = std::make_unique<TLayoutEditor>(Model, *Display);
}

// The editor is dropped before the file manager, and both go before the model and the scene they
// were built on.
LayoutEditorFixture::~LayoutEditorFixture() {
    Editor.reset();
    FileManager.reset();
}

void LayoutEditorFixture::Drag(QPointF from, QPointF to, int steps, Qt::MouseButton button) {
    SendMouse(Scene, QEvent::GraphicsSceneMousePress, from, button, button, from);
    for (int i = 1; i <= steps; ++i) {
        // Moves are spread evenly and the last one lands exactly on `to`. For example, (0,0) to
        // (40,20) in 4 steps moves through (10,5), (20,10), (30,15) and (40,20). If steps is 0, no
        // move is sent.
        const QPointF at = from + (to - from) * (static_cast<double>(i) / steps);
        SendMouse(Scene, QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, button, from);
    }
    SendMouse(Scene, QEvent::GraphicsSceneMouseRelease, to, button, Qt::NoButton, from);
}

void LayoutEditorFixture::Click(QPointF at, Qt::MouseButton button) {
    SendMouse(Scene, QEvent::GraphicsSceneMousePress, at, button, button, at);
    SendMouse(Scene, QEvent::GraphicsSceneMouseRelease, at, button, Qt::NoButton, at);
}

void LayoutEditorFixture::DoubleClick(QPointF at) {
    // Follows the order a real double click produces: press, release, double-click press, release.
    Click(at);
    SendMouse(Scene, QEvent::GraphicsSceneMouseDoubleClick, at, Qt::LeftButton, Qt::LeftButton, at);
    SendMouse(Scene, QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton, at);
}
