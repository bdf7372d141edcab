/*
 * Turns a window's placement and its extra sections into a settings document and back, doing each
 * in-memory read and write while the window settings lock is held. Read parses the bytes, lays the
 * stored keys over the window's current placement, applies the result and then hands the document
 * to the owner's own sections. Write captures the placement the same way and serializes it.
 * ReadAtCreation and WriteAtDestruction add the file step, at the path built from the application
 * settings folder and the owner's file name.
 */
#include "core/ui/formsettingsstore.h"

#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"

#include <QFile>
#include <QSaveFile>
#include <QWidget>

TFormSettingsStore::TFormSettingsStore(TFormSettingsLock& lock, const TAppFolders& folders)
    : Lock(lock), Folders(folders) {}

QString TFormSettingsStore::SettingPath(const TFormSettingsOwner& owner) const {
    return Folders.Path(TAppFolders::AppSetting + owner.FormSettingFileName());
}

bool TFormSettingsStore::Read(TFormSettingsOwner& owner, const QByteArray& bytes,
                              WindowPlacement::TUsePosition use, QString* error) {
    // The lock is held for the whole call, parsing included, and is released when hold goes out of
    // scope.
    const auto hold = Lock.Hold();
    SettingsDocument::TParseError parseError;
    const std::optional<QDomDocument> document = SettingsDocument::Parse(bytes, &parseError);
    if (!document) {
        if (error)
            *error = parseError.Message;
        return false;
    }
    const TXmlIniFile ini(document->documentElement());
    QWidget& window = owner.FormSettingWidget();
    // The window's current placement is the fallback for each key the document lacks, so a missing
    // key leaves that value as it is.
    TFormPlacement current = WindowPlacement::Capture(window);
    // For sized windows with a valid default size, the default replaces the current size as the
    // fallback, so a document without a size gives the default rather than whatever size the
    // window has now.
    if (owner.FormSettingKeys() == TFormKeys::PositionAndSize && owner.FormSettingDefaultSize().isValid()) {
        current.Width = owner.FormSettingDefaultSize().width();
        current.Height = owner.FormSettingDefaultSize().height();
    }
    const TFormPlacement stored = FormPosSetting::Read(ini, current, owner.FormSettingKeys());
    // The resize comes before Apply, so Apply works with the stored size already in place.
    if (use == WindowPlacement::TUsePosition::Yes && owner.FormSettingKeys() == TFormKeys::PositionAndSize)
        window.resize(stored.Width, stored.Height);
    WindowPlacement::Apply(window, stored, use);
    owner.ReadFormSettingSections(ini);
    return true;
}

QByteArray TFormSettingsStore::Write(TFormSettingsOwner& owner) {
    const auto hold = Lock.Hold();
    QDomDocument document = SettingsDocument::Create(owner.FormSettingRootTag());
    TXmlIniFile ini(document.documentElement());
    FormPosSetting::Write(ini, WindowPlacement::Capture(owner.FormSettingWidget()), owner.FormSettingKeys());
    owner.WriteFormSettingSections(ini);
    return SettingsDocument::Serialize(document);
}

void TFormSettingsStore::ReadAtCreation(TFormSettingsOwner& owner) {
    QFile file(SettingPath(owner));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return; // a missing file leaves the defaults
    // One byte past the largest document is enough for Read to refuse a larger file.
    Read(owner, file.read(SettingsDocument::MaxDocumentBytes + 1), WindowPlacement::TUsePosition::Yes);
}

bool TFormSettingsStore::WriteAtDestruction(TFormSettingsOwner& owner, QString* error) {
    const QByteArray bytes = Write(owner);
    QSaveFile file(SettingPath(owner));
    // QSaveFile writes to a temporary file and replaces the setting file only on commit, so any
    // failed step leaves the old file in place and errorString gives the reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
