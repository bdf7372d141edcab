#include "core/xmlinifile.h"
