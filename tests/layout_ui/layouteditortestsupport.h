#pragma once

#include "../app/fakemessagepresenter.h"
#include "layout/layoutmodel.h"
#include "layout/ui/layouteditor.h"
#include "layout/ui/layoutfilemanager.h"
#include "layout/ui/maindisplay.h"

#include <QGraphicsScene>

#include <memory>

// The main window's display with the built-in layout, following one layout model through the
// layout file manager as in the program, and the layout editor working on both.
class LayoutEditorFixture {
public:
    LayoutEditorFixture();
    ~LayoutEditorFixture();

    // A press, moves in the given number of steps and a release, sent to the scene.
    void Drag(QPointF from, QPointF to, int steps = 4, Qt::MouseButton button = Qt::LeftButton);
    void Click(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClick(QPointF at);

    QGraphicsScene Scene;
    TLayoutModel Model;
    TFakeMessagePresenter Messages;
    TMainDisplay* Display = nullptr; // child of the scene
    std::unique_ptr<TLayoutFileManager> FileManager;
    std::unique_ptr<TLayoutEditor> Editor;
};
