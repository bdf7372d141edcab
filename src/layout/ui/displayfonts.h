#pragma once

#include "layout/itemlooks.h"

#include <QFont>

// The font of a layout font setting; an empty family or a size of 0 take the application's
// default user-interface font.
//
// Layouts name the Windows user-interface fonts ("Yu Gothic UI", "Meiryo UI", "MS UI Gothic").
// Where such a font is not installed, a Japanese font that is stands in for it, sized in pixels
// and condensed so that its texts fit the boxes that layouts drew for the Windows fonts, which
// draw a line lower and kana narrower. The stored setting is not changed.
QFont FontFromSetting(const TFontSetting& setting);
// The font a font dialog starts from: the stored size in points, in the family that draws it here.
QFont DialogFontFromSetting(const TFontSetting& setting);
// The setting of a font, for FontFromSetting's fonts and a font dialog's alike. storedFamily is the
// family the setting had: a stand-in family keeps that Windows name, so that a layout edited here
// still names the font it was made with, and a stand-in's pixel size gives back the stored size.
TFontSetting FontSettingFromFont(const QFont& font, const QString& storedFamily = QString());

// The installed family used for a Windows font, or an empty string when the family is used as is.
QString StandInFontFamily(const QString& family);
