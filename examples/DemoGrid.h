#pragma once
// The demo's grid: a few people in a grid window of the grid kit, with its headers shown.
#include <memory>

#include "platform/ui/grid/GridWnd.h"

// A grid window at the screen position, shown.
std::unique_ptr<CGXGridWnd> ShowDemoGrid(int x, int y);
