#include "core/settingsdocument.h"
