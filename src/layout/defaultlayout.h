#pragma once

#include "layout/layoutdocument.h"

// The program's built-in layout: the default layout value of every key of the sections built so
// far, with the geometry and per-item exceptions of the main window's standard arrangement.
TLayoutDocument BuildAppDefaultLayout();
