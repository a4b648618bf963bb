#pragma once
// A chart view's application of a template file to the objects that an apply mode chooses in it:
// by the low four bits, 0 the selected boxes, 6 the view's sub-chart, 7 the sub-charts selected in
// the Sub-charts palette, 8 the whole chart. The Templates palette reaches it through the
// application, which asks the active chart view for it.
#include "platform/Types.h"

enum EApplyMode : int;

class ITemplateTargets {
public:
  // One undoable step; false when the view cannot apply now or nothing was applied.
  virtual bool ApplyTemplateToTargets(const WCHAR* path, EApplyMode mode) = 0;

protected:
  ~ITemplateTargets() = default;
};
