/*
 * Reads and writes the library settings as a settings XML document with one Library section that
 * holds the installation id, the player and the server. A missing or unreadable file yields empty
 * values, and LoadOrCreate then supplies an installation id.
 */
#include "library/librarysettings.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {
const QString RootTag = QStringLiteral("LibrarySetting");
const QString Section = QStringLiteral("Library");
const QString KeyInstallation = QStringLiteral("InstallationId");
const QString KeyPlayer = QStringLiteral("Player");
const QString KeyServer = QStringLiteral("Server");
} // namespace

TLibrarySettings TLibrarySettings::LoadOrCreate(const QString& path) {
    TLibrarySettings settings;
    // When the file is absent or cannot be loaded, all three fields stay empty.
    if (const std::optional<QDomDocument> document = SettingsDocument::LoadFile(path)) {
        const TXmlIniFile ini(document->documentElement());
        settings.InstallationId = ini.ReadString(Section, KeyInstallation, QString());
        settings.Player = ini.ReadString(Section, KeyPlayer, QString());
        settings.Server = ini.ReadString(Section, KeyServer, QString());
    }
    // Text that is not a UUID, including empty text, makes a null QUuid, so a malformed id is
    // replaced just like a missing one. Save's result is not checked, and the returned settings
    // carry the new id either way.
    if (QUuid(settings.InstallationId).isNull()) {
        settings.InstallationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings.Save(path, nullptr);
    }
    return settings;
}

bool TLibrarySettings::Save(const QString& path, QString* error) const {
    QDomDocument document = SettingsDocument::Create(RootTag);
    TXmlIniFile ini(document.documentElement());
    ini.WriteString(Section, KeyInstallation, InstallationId);
    ini.WriteString(Section, KeyPlayer, Player);
    ini.WriteString(Section, KeyServer, Server);
    // Creates the settings folder first, so the very first save of a new installation can write
    // its file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SettingsDocument::SaveFile(document, path, error);
}
