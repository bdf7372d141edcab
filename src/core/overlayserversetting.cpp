/*
 * Reads and writes the overlay server section of the settings file and makes the access token that
 * lasts one run. Read and Write handle only the three stored fields, so callers run
 * EnsureAccessToken after Read to give the setting a token.
 */
#include "core/overlayserversetting.h"

#include "core/xmlinifile.h"

#include <QRandomGenerator>

#include <array>

namespace OverlayServerSetting {

namespace {
const QString Section = QStringLiteral("OverlayServer");
const QString KeyEnabled = QStringLiteral("Enabled");
const QString KeyPort = QStringLiteral("Port");
const QString KeyListenAddress = QStringLiteral("ListenAddress");
} // namespace

TOverlayServerSetting Read(const TXmlIniFile& ini) {
    // d holds the struct's defaults, which are the fallback for every missing key.
    const TOverlayServerSetting d;
    TOverlayServerSetting s;
    s.Enabled = ini.ReadBool(Section, KeyEnabled, d.Enabled);
    s.Port = ini.ReadInteger(Section, KeyPort, d.Port);
    // A stored 80 or 70000 is outside MinPort..MaxPort and reads as DefaultPort.
    if (s.Port < MinPort || s.Port > MaxPort)
        s.Port = DefaultPort;
    const std::int32_t address =
        ini.ReadInteger(Section, KeyListenAddress, static_cast<std::int32_t>(d.ListenAddress));
    // Any other stored number, such as 2 or -1, reads as LocalOnly.
    s.ListenAddress = address == static_cast<std::int32_t>(TOverlayListenAddress::LocalNetwork)
                          ? TOverlayListenAddress::LocalNetwork
                          : TOverlayListenAddress::LocalOnly;
    // The access token is never read from or written to the file: it lives in memory for one run.
    return s;
}

void EnsureAccessToken(TOverlayServerSetting& setting) {
    if (!IsWellFormedAccessToken(setting.AccessToken))
        setting.AccessToken = NewAccessToken();
}

void Write(TXmlIniFile& ini, const TOverlayServerSetting& s) {
    ini.WriteBool(Section, KeyEnabled, s.Enabled);
    ini.WriteInteger(Section, KeyPort, s.Port);
    ini.WriteInteger(Section, KeyListenAddress, static_cast<std::int32_t>(s.ListenAddress));
}

QString NewAccessToken() {
    // Sixteen bytes fill four 32-bit words, and toHex turns them into 32 lower-case hex digits.
    std::array<quint32, AccessTokenBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words.data()), AccessTokenBytes).toHex());
}

bool IsWellFormedAccessToken(const QString& token) {
    // Only exactly 32 characters from 0-9 and a-f pass, so upper-case hex is refused and replaced
    // by EnsureAccessToken.
    if (token.size() != AccessTokenBytes * 2)
        return false;
    for (const QChar c : token) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

} // namespace OverlayServerSetting
