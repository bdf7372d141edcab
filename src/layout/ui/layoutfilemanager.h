#pragma once

#include "layout/layoutsettingframe.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TLayoutModel;
class TMainDisplay;
class TMessagePresenter;

// Loads and saves the layout, and keeps the main display in step with the layout model: a replaced
// layout is applied whole under the load splash, a changed section to its one item. A layout
// file is read whole before anything changes, so a file that cannot be read leaves the layout as
// it was and is reported to the user.
class TLayoutFileManager : public QObject {
    Q_OBJECT
public:
    // layoutFolder: the folder picture names are relative to, and where the start-up and machine
    // configuration layout files are looked up.
    TLayoutFileManager(TLayoutModel& model, TMainDisplay& display, TMessagePresenter& messages,
                       const QString& layoutFolder, QObject* parent = nullptr);
    ~TLayoutFileManager() override;

    const QString& LayoutFolder() const { return Folder; }

    // Reads the file and applies it. On failure reports it and returns false.
    bool LoadLayoutFromFile(const QString& path);
    // Applies the program's built-in layout.
    void LoadAppDefaultLayout();
    // Writes the current layout to the file. On failure reports it and returns false.
    bool SaveLayout(const QString& path);
    // Loads a layout file named by the program settings or a machine configuration: a name
    // relative to the layout folder. A file that is not there, or a name that leads out of the
    // folder, is skipped without a message; returns whether the file was loaded.
    bool LoadLayoutFileFromLayoutFolder(const QString& fileName);

private:
    void ApplyWholeLayout();

    TLayoutModel& Model;
    TMainDisplay& Display;
    TMessagePresenter& Messages;
    QString Folder;
    QString SplashCaption;
    bool ApplyingWholeLayout = false;
    bool ReapplyPending = false;
    // The items' own controls (the slump graph's menu, the payout log's double click) change
    // their settings through these.
    std::vector<std::unique_ptr<TLayoutSettingFrame>> ItemFrames;
};
