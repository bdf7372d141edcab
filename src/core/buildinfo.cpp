/*
 * Formats the build-time version macro and build numbers as display texts.
 */
#include "core/buildinfo.h"

namespace BuildInfo {

QString VersionText() { return QStringLiteral(RORA_VERSION_TEXT); }

QString SplashBuildText() {
    return QStringLiteral("%1 (build%2.%3)").arg(QString(), QString::number(BuildNumber), QString::number(BuildMinor));
}

} // namespace BuildInfo
