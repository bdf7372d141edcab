/*
 * Picks a caption's text: its own replacement text, else the machine configuration's, else a
 * single blank.
 */
#include "layout/captionlooks.h"

QString ResolveCaptionText(const QString& captionText, const QString& machineConfigText) {
    if (!captionText.isEmpty())
        return captionText;
    if (!machineConfigText.isEmpty())
        return machineConfigText;
    return QStringLiteral(" ");
}
