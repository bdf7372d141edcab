#pragma once

#include <QString>

namespace BuildInfo {
// Program version, for --version and the about window.
QString VersionText();
// The splash window's build line: "%s (build%d.%d)" with an empty name, build 20240517.0.
QString SplashBuildText();
inline constexpr int BuildNumber = 20240517;
inline constexpr int BuildMinor = 0;
} // namespace BuildInfo
