#pragma once
// The parts of the main program's resource module, each kept in the file named after it.
#include <span>

#include "platform/ResModule.h"

std::span<const ResData> MainMenuResources();
std::span<const ResData> MainAcceleratorResources();
std::span<const ResData> MainToolbarResources();
std::span<const ResData> MainCursorResources();
std::span<const ResData> MainQuickChartPictures();
// The chart rules' group-action pictures, bitmaps 731 to 734.
std::span<const ResData> MainGroupActionPictures();
std::span<const ResData> MainQuickChartPages();
std::span<const ResString> MainStrings();
