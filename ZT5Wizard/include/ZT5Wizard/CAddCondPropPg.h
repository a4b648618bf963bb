#pragma once
// Adds the page that links a legend entry to a conditional format to the entry's key sheet. The
// sinks of legend entries use it while the sheet builds its pages.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"

class CPropertySheet;
class CXBasePropPage;
class CCondProps;
class XChDrawingLegendItem;

class ZT5WIZARD_API CAddCondPropPg {
public:
  // Appends the page to the pages being built; nothing without an item or pages.
  CAddCondPropPg(XChDrawingLegendItem* item, std::vector<CXBasePropPage*>* pages);
  // Adds the page to the sheet, which owns it; the sheet opens on it when the item is linked.
  CAddCondPropPg(XChDrawingLegendItem* item, CPropertySheet* sheet);

private:
  // Null when the item has no project or no chart.
  static CCondProps* CreateCondProp(XChDrawingLegendItem* item);
};
