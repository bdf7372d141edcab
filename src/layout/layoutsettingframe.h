#pragma once

#include "layout/layoutkeys.h"

#include <QString>

// The layout editor's setting group bound to a display item. The item's own controls (a context
// menu, a double click) change a setting through it, so the change is applied and saved exactly
// like an edit in the editor: the group stores the key's value and applies it to the item.
class TLayoutSettingFrame {
public:
    virtual ~TLayoutSettingFrame() = default;
    virtual void ChangeLayoutValue(const QString& key, const TLayoutValue& value) = 0;
};
