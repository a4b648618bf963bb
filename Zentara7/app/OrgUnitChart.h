#pragma once
// The project of an org-unit chart: one box per sub-chart of the source chart, nested as the
// sub-charts are, over the given number of levels (0: all), its "OrgUnit Field" naming the
// sub-chart and, when asked, its "Headcount" counting the sub-chart's boxes. Null when the source
// has no sub-chart or no project could be made.
#include "vlx/XPtr.h"

class XChart;
class XIFHolder;
class XProject;

XPtr<XProject> MakeOrgUnitProject(XIFHolder* holder, XChart* source, int levels, bool headcounts);
