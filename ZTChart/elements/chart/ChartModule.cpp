#include "ChartModule.h"

namespace {

constexpr ResString kStrings[] = {
    // Box shapes.
    {3013, u"Rectangle"},
    {3026, u"Octagon"},
    {3028, u"Round Rectangle"},
    {3029, u"Triangle"},
    {3030, u"Circle"},
    {3031, u"Triangle in Rectangle"},
    {3032, u"Circle in Rectangle"},
    {3033, u"Circle in Triangle"},
    {3034, u"Inverted Triangle in Rectangle"},
    // Words of the texts that describe fields.
    {3007, u"is"},
    {3008, u"of"},
    {3056, u": Start Position is "},
    {3057, u" Number of Characters is "},
    // Field types and schemas.
    {3014, u"Text"},
    {3015, u"ZIP"},
    {3016, u"ZIP4"},
    {3017, u"Phone"},
    {3018, u"SSN"},
    {3019, u"Title"},
    {3020, u"Name"},
    {3021, u"Date"},
    {3022, u"Number"},
    {3023, u"Money"},
    {3024, u"Percentage"},
    {3025, u"Picture"},
    // Formula functions.
    {3035, u"Equals"},
    {3041, u"Upper"},
    {3042, u"Lower"},
    {3043, u"Trim"},
    {3044, u"Len"},
    {3045, u"Month"},
    {3046, u"Year"},
    {3047, u"Level"},
    {3048, u"Sub-levels"},
    {3049, u"Occurrences"},
    {3050, u"Allocation"},
    {3051, u"Day"},
    {3053, u"Left"},
    {3054, u"Right"},
    {3055, u"Mid"},
    {3058, u"Map Field for"},
    {3290, u"Average"},
    {3291, u"Count"},
    {3292, u"Fraction of Total"},
    {3293, u"Maximum"},
    {3294, u"Minimum"},
    {3295, u"Non-zero Count"},
    {3296, u"Product"},
    {3297, u"Standard Deviation"},
    {3298, u"Total"},
    {3299, u"Variance"},
    {3300, u"ReportsTo"},
    // Formula ranges.
    {3036, u"Self"},
    {3279, u"All Mgrs Exclusive"},
    {3280, u"All Mgrs Inclusive"},
    {3281, u"Branch and Mgr"},
    {3282, u"Branch Excl. Mgr"},
    {3283, u"Co-workers"},
    {3284, u"Current Mgr"},
    {3285, u"Dir Sub and Mgr"},
    {3286, u"Dir Subordinates"},
    {3287, u"Entire Chart"},
    {3288, u"Level"},
    {3289, u"Top of Chart"},
};

#include "ShapeIcons.inc"

// The icons of the box shapes, which the shape pickers show.
constexpr ResData kData[] = {
    {3, nullptr, 3301, nullptr, kShapeIcon3301, sizeof kShapeIcon3301},
    {3, nullptr, 3302, nullptr, kShapeIcon3302, sizeof kShapeIcon3302},
    {3, nullptr, 3304, nullptr, kShapeIcon3304, sizeof kShapeIcon3304},
    {3, nullptr, 3306, nullptr, kShapeIcon3306, sizeof kShapeIcon3306},
    {3, nullptr, 3307, nullptr, kShapeIcon3307, sizeof kShapeIcon3307},
    {3, nullptr, 3308, nullptr, kShapeIcon3308, sizeof kShapeIcon3308},
    {3, nullptr, 3309, nullptr, kShapeIcon3309, sizeof kShapeIcon3309},
    {3, nullptr, 3310, nullptr, kShapeIcon3310, sizeof kShapeIcon3310},
    {3, nullptr, 3311, nullptr, kShapeIcon3311, sizeof kShapeIcon3311},
};

constinit CResModule g_chartModule("ZTChart", kStrings, sizeof kStrings / sizeof kStrings[0], kData,
                                   sizeof kData / sizeof kData[0]);
// The localisation module serves the whole product under one name.
CLibraryResources g_resources(&g_chartModule, u"ZT7Res");

}  // namespace

HINSTANCE getZTChartResHinstance() { return g_resources.GetResources(); }

CString LoadChartString(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}
