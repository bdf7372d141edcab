#pragma once

#include <QString>

class QWidget;

// The file choosers of the layout load and save commands. Each starts in `folder` and returns
// the chosen path, or an empty string when the user cancelled.
QString AskLayoutFileToLoad(QWidget* parent, const QString& folder);
// A name without an extension gets ".RLBK_Layout"; replacing a file is confirmed first.
QString AskLayoutFileToSave(QWidget* parent, const QString& folder);
