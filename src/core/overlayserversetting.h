#pragma once

#include <QString>

#include <cstdint>

class TXmlIniFile;

// Where the overlay server listens. Stored as the choice's list position.
enum class TOverlayListenAddress : std::int32_t {
    LocalOnly = 0,    // 127.0.0.1: a streaming program or a browser on this computer
    LocalNetwork = 1, // every address of this computer, and every request needs the access token
};

// The local web server that shows the live counters in a browser, as kept in the program settings.
struct TOverlayServerSetting {
    bool Enabled = false;
    std::int32_t Port = 50080;
    TOverlayListenAddress ListenAddress = TOverlayListenAddress::LocalOnly;
    // Part of the page address when the server listens on the local network. A secret: it is kept
    // in memory only and made anew at every start, never stored in the settings file.
    QString AccessToken;

    bool operator==(const TOverlayServerSetting&) const = default;
};

namespace OverlayServerSetting {

inline constexpr std::int32_t DefaultPort = 50080;
inline constexpr std::int32_t MinPort = 1024;
inline constexpr std::int32_t MaxPort = 65535;
inline constexpr int AccessTokenBytes = 16;

// Reads the section; a port or address outside its range reads as the default. The token is not
// part of the file: it reads as none (EnsureAccessToken makes one), and Write leaves it out.
TOverlayServerSetting Read(const TXmlIniFile& ini);
void Write(TXmlIniFile& ini, const TOverlayServerSetting& setting);

// 32 lower-case hex digits from the system's random source.
QString NewAccessToken();
bool IsWellFormedAccessToken(const QString& token);
// Gives the setting a new token unless it holds a well-formed one.
void EnsureAccessToken(TOverlayServerSetting& setting);

} // namespace OverlayServerSetting
