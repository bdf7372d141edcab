#pragma once

#include "core/formpossetting.h"
#include "core/ui/windowplacement.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class QWidget;
class TAppFolders;
class TFormSettingsLock;
class TXmlIniFile;

// A window that keeps its place (and display options) in a settings document of its own.
class TFormSettingsOwner {
public:
    virtual ~TFormSettingsOwner() = default;

    virtual QWidget& FormSettingWidget() = 0;
    virtual QString FormSettingRootTag() const = 0;  // "FormSetting_MainForm", …
    virtual QString FormSettingFileName() const = 0; // "FormMain.Setting", …
    virtual TFormKeys FormSettingKeys() const = 0;
    // Width and height used when the document has none (windows with a size only).
    virtual QSize FormSettingDefaultSize() const { return {}; }
    // The window's other sections, after "Form".
    virtual void ReadFormSettingSections(const TXmlIniFile&) {}
    virtual void WriteFormSettingSections(TXmlIniFile&) const {}
};

// Reads and writes window settings documents, always under the window settings lock.
class TFormSettingsStore {
public:
    TFormSettingsStore(TFormSettingsLock& lock, const TAppFolders& folders);

    // Applies a document to a window: the form keys (moving and sizing it when `use` is Yes,
    // centring it on "FirstTime", keeping it on the desktop) and its other sections.
    // A document that is not well-formed changes nothing and returns false with the reason.
    bool Read(TFormSettingsOwner& owner, const QByteArray& document, WindowPlacement::TUsePosition use,
              QString* error = nullptr);
    // The window's document as it is now ("FirstTime" false).
    QByteArray Write(TFormSettingsOwner& owner);

    // At window creation: reads "AppSetting/" + the file when it exists.
    void ReadAtCreation(TFormSettingsOwner& owner);
    // At window destruction: writes "AppSetting/" + the file.
    bool WriteAtDestruction(TFormSettingsOwner& owner, QString* error = nullptr);

    QString SettingPath(const TFormSettingsOwner& owner) const;

private:
    TFormSettingsLock& Lock;
    const TAppFolders& Folders;
};
