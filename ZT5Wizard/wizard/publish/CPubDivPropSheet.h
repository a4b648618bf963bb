#pragma once
// The tab sheet inside the divide-chart page, which adds the tabs the job's target has.
#include "platform/ui/PropertySheet.h"

class CPubDivPropSheet : public CPropertySheet {
public:
  CPubDivPropSheet() : CPropertySheet(u"", nullptr, 0) {}
};
