#include "layout/ui/displayfonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Layouts were made with the Windows fonts drawn at their size in pixels, the unit of the items'
// positions and sizes: the default layout gives its captions, size 12 text, rows 16 pixels high.
// Noto Sans CJK's line is 1.45 times its size, so the stand-in is drawn at 0.92 of the stored size
// in pixels (11 for 12), rounded down so that a line never needs more height than the layout gave
// it. Pixels rather than points also keep the text in step with the items whatever the DPI.
constexpr double StandInScale = 0.92;

// The Windows UI fonts draw kana narrower than a full square; Noto Sans CJK draws every Japanese
// character a full square wide, so at the same height its captions run a tenth or more wider than
// the widths the layouts were made with ("ボーナス１" in 49 pixels at size 12). Drawn condensed to
// 88 % they take that room again.
constexpr int StandInStretchPercent = 88;

bool IsWindowsUiFont(const QString& family) {
    for (const char* name :
         {"Yu Gothic UI", "Yu Gothic", "Meiryo UI", "Meiryo", "MS UI Gothic", "MS Gothic"}) {
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString StandInFontFamily(const QString& family) {
    if (!IsWindowsUiFont(family))
        return {};
    // Asking the font database is slow; the installed fonts do not change while the program runs.
    // Display items live on the main thread only.
    static QHash<QString, QString> Known;
    const auto known = Known.constFind(family);
    if (known != Known.constEnd())
        return *known;
    QString standIn;
    if (!QFontDatabase::hasFamily(family)) {
        for (const char* candidate : {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "IPAexGothic"}) {
            const QString name = QString::fromLatin1(candidate);
            if (QFontDatabase::hasFamily(name)) {
                standIn = name;
                break;
            }
        }
    }
    Known.insert(family, standIn);
    return standIn;
}

QFont FontFromSetting(const TFontSetting& setting) {
    QFont font = QGuiApplication::font();
    const QString standIn = setting.Family.isEmpty() ? QString() : StandInFontFamily(setting.Family);
    if (standIn.isEmpty()) {
        if (!setting.Family.isEmpty())
            font.setFamily(setting.Family);
        if (setting.PointSize > 0)
            font.setPointSize(setting.PointSize);
    } else {
        font.setFamily(standIn);
        font.setStretch(StandInStretchPercent);
        if (setting.PointSize > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::floor(setting.PointSize * StandInScale))));
    }
    font.setBold((setting.Style & FontStyle_Bold) != 0);
    font.setItalic((setting.Style & FontStyle_Italic) != 0);
    font.setUnderline((setting.Style & FontStyle_Underline) != 0);
    font.setStrikeOut((setting.Style & FontStyle_StrikeOut) != 0);
    return font;
}

QFont DialogFontFromSetting(const TFontSetting& setting) {
    QFont font = QGuiApplication::font();
    const QString standIn = setting.Family.isEmpty() ? QString() : StandInFontFamily(setting.Family);
    if (!standIn.isEmpty())
        font.setFamily(standIn);
    else if (!setting.Family.isEmpty())
        font.setFamily(setting.Family);
    if (setting.PointSize > 0)
        font.setPointSize(setting.PointSize);
    font.setBold((setting.Style & FontStyle_Bold) != 0);
    font.setItalic((setting.Style & FontStyle_Italic) != 0);
    font.setUnderline((setting.Style & FontStyle_Underline) != 0);
    font.setStrikeOut((setting.Style & FontStyle_StrikeOut) != 0);
    return font;
}

TFontSetting FontSettingFromFont(const QFont& font, const QString& storedFamily) {
    int style = 0;
    style |= font.bold() ? FontStyle_Bold : 0;
    style |= font.italic() ? FontStyle_Italic : 0;
    style |= font.underline() ? FontStyle_Underline : 0;
    style |= font.strikeOut() ? FontStyle_StrikeOut : 0;
    const QString standIn = storedFamily.isEmpty() ? QString() : StandInFontFamily(storedFamily);
    const bool isStandIn = !standIn.isEmpty() && font.family() == standIn;
    int size = std::max(font.pointSize(), 0);
    if (font.pointSize() <= 0 && font.pixelSize() > 0) {
        // A stand-in is drawn in pixels at StandInScale of its stored size.
        size = isStandIn ? static_cast<int>(std::lround(font.pixelSize() / StandInScale)) : font.pixelSize();
    }
    return TFontSetting{isStandIn ? storedFamily : font.family(), size, style};
}
