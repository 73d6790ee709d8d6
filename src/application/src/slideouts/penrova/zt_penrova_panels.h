#pragma once

// The layout editor's right-hand column; its declarations live with the application's others.
#include "application/slideouts/penrova/zt_penrova_panels.h"
