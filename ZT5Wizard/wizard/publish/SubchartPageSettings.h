#pragma once
// The page set-up of every sub-chart of a project, changed in one go: a printed job prints each
// sub-chart on its own page set-up, which the printer pages of the wizard set for all of them.
#include <functional>

#include "ZT5Wizard/ZT5WizardApi.h"

class CPageSettings;
class XProject;

namespace subchartpages {

ZT5WIZARD_API void Change(XProject* project, const std::function<void(CPageSettings&)>& change);

}  // namespace subchartpages
