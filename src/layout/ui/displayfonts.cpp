#include "layout/ui/displayfonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace {

// Noto Sans CJK's line height and digits are about a tenth larger than the Windows fonts'.
constexpr double StandInScale = 0.9;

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
    double pointSize = setting.PointSize > 0 ? setting.PointSize : font.pointSizeF();
    if (!setting.Family.isEmpty()) {
        const QString standIn = StandInFontFamily(setting.Family);
        if (standIn.isEmpty()) {
            font.setFamily(setting.Family);
        } else {
            font.setFamily(standIn);
            pointSize *= StandInScale;
        }
    }
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold((setting.Style & FontStyle_Bold) != 0);
    font.setItalic((setting.Style & FontStyle_Italic) != 0);
    font.setUnderline((setting.Style & FontStyle_Underline) != 0);
    font.setStrikeOut((setting.Style & FontStyle_StrikeOut) != 0);
    return font;
}

TFontSetting FontSettingFromFont(const QFont& font) {
    int style = 0;
    style |= font.bold() ? FontStyle_Bold : 0;
    style |= font.italic() ? FontStyle_Italic : 0;
    style |= font.underline() ? FontStyle_Underline : 0;
    style |= font.strikeOut() ? FontStyle_StrikeOut : 0;
    return TFontSetting{font.family(), std::max(font.pointSize(), 0), style};
}
