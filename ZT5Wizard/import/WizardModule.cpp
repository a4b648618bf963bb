// The library's place in the resource chain, with its own strings.
#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {4033, u"name"},        {4039, u"Blank"},        {4040, u"Position"},     {4041, u"ReportsTo"},
    {4044, u"Hierarchy cannot be built."},
    {4088, u"\"%s\" looks like Position"},
    {4089, u"\"%s\" looks like ReportsTo"},        {4090, u"Consider \"%s\" as primary field"},        {4049, u"AuxReportsTo"}, {4149, u"IsAssistant"}, {4150, u"BreakAt"},
    {4151, u"CollapseAt"},  {4152, u"BranchStyle"},  {4258, u"Sequence"},    {4288, u"Sub-chart"},
    {4364, u"Exclude"},     {4404, u"title"},        {4420, u"Format"},
    {4330, u"_john_greg_michael_mike_bob_jim_james_robert_steve_david_carolyn_gary_tina_steven_chris_graham_william_bill_george_douglas_charles_"},
    {4594, u"<Failed to load picture>"},
};

constinit CResModule g_module("ZT5Wizard", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"ZT5WizRes");

}  // namespace
