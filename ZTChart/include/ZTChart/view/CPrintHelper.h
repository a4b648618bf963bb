#pragma once
// Reads and changes the printer's settings for page set-up. No printer is reached yet: the helper
// answers a printer without an unprintable border at 600 dots per inch and keeps the paper that
// the settings already hold.
#include "ZTChart/ZTChartApi.h"

class CPageSettings;

class ZTCHART_API CPrintHelper {
public:
  static constexpr int kNoPrinterResolution = 600;

  // Writes orientation and paper into the printer's device mode; false without one.
  bool UpdateDevMode(CPageSettings& settings);
  // Takes the printer's border and resolution into the settings; false when no printer answered.
  bool UpdatePageSettings(CPageSettings& settings);
};
