#pragma once
// The tab sheet inside the divide-chart page: the cover, contents, selection and index tabs as
// the job's target has them.
#include "platform/ui/PropertySheet.h"

class CPubDivPropSheet : public CPropertySheet {
public:
  CPubDivPropSheet() : CPropertySheet(u"", nullptr, 0) {}
};
