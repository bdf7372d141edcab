/*
 * Reads and writes a window's placement in the "Form" section. TFormKeys decides which keys are
 * touched, so a PositionOnly window keeps the width and height it already has.
 */
#include "core/formpossetting.h"

#include "core/xmlinifile.h"

namespace FormPosSetting {

TFormPlacement Read(const TXmlIniFile& ini, const TFormPlacement& current, TFormKeys keys) {
    TFormPlacement placement = current;
    placement.Top = ini.ReadInteger(FormSection, QStringLiteral("Top"), current.Top);
    placement.Left = ini.ReadInteger(FormSection, QStringLiteral("Left"), current.Left);
    if (keys == TFormKeys::PositionAndSize) {
        placement.Width = ini.ReadInteger(FormSection, QStringLiteral("Width"), current.Width);
        placement.Height = ini.ReadInteger(FormSection, QStringLiteral("Height"), current.Height);
    }
    // current.FirstTime is ignored here: a document without the key reads as a first time, and
    // because Write always stores false, any saved document reads back as already placed.
    placement.FirstTime = ini.ReadBool(FormSection, QStringLiteral("FirstTime"), true);
    return placement;
}

void Write(TXmlIniFile& ini, const TFormPlacement& placement, TFormKeys keys) {
    ini.WriteInteger(FormSection, QStringLiteral("Top"), placement.Top);
    ini.WriteInteger(FormSection, QStringLiteral("Left"), placement.Left);
    if (keys == TFormKeys::PositionAndSize) {
        ini.WriteInteger(FormSection, QStringLiteral("Width"), placement.Width);
        ini.WriteInteger(FormSection, QStringLiteral("Height"), placement.Height);
    }
    ini.WriteBool(FormSection, QStringLiteral("FirstTime"), false);
}

} // namespace FormPosSetting
