#pragma once

#include <QString>

class TXmlIniFile;

// A window's place on the screen as its settings document stores it, in section "Form".
struct TFormPlacement {
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    bool FirstTime = true; // true until the window has been placed by the user once
};

// Which form keys a window's document carries.
enum class TFormKeys { PositionOnly, PositionAndSize };

namespace FormPosSetting {

inline const QString FormSection = QStringLiteral("Form");

// Reads the form keys; a missing key keeps the value of `current` ("FirstTime" defaults to true).
TFormPlacement Read(const TXmlIniFile& ini, const TFormPlacement& current, TFormKeys keys);
// Writes "Top", "Left" (then "Width", "Height" where the window has them) and "FirstTime" = false.
void Write(TXmlIniFile& ini, const TFormPlacement& placement, TFormKeys keys);

} // namespace FormPosSetting
