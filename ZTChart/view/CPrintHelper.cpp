#include "ZTChart/view/CPrintHelper.h"

#include "ZTChart/elements/chart/CPageSettings.h"

bool CPrintHelper::UpdateDevMode(CPageSettings&) { return false; }

bool CPrintHelper::UpdatePageSettings(CPageSettings& settings) {
  settings.printerMargins = CDRect();
  settings.resolutionX = kNoPrinterResolution;
  settings.resolutionY = kNoPrinterResolution;
  return false;
}
