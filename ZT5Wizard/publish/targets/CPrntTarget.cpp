#include "publish/targets/PbTargets.h"
#include "publish/targets/PublishOptionLabels.h"

namespace {

using namespace optionlabel;

constexpr PublishOption kPrintOptions[] = {
    {1151, -1, ExpandChart, u"ExpandChart.htm", kOptionCheck, 0},
    {1048, -1, PageLayout, u"BookOrWall.htm", kOptionGroup, 0},
    {10001, 1048, Wall, u"Wall.htm", kOptionChoice, 0},
    {1187, 10001, ActualSize, u"ActualSize.htm", kOptionCheck, 0},
    {10002, 1048, Book, u"Book.htm", kOptionChoice, 0},
    {1119, 10002, BoxSizes, u"AutoBoxSize.htm", kOptionGroup, 0},
    {10003, 1119, BoxSizeAuto, u"BoxSizeAuto.htm", kOptionChoice, 0},
    {10004, 1119, BoxSizeConsistent, u"BoxSizeConsistently.htm", kOptionChoice, 0},
    {1068, -1, Orientation, u"PortraitOrLandscape.htm", kOptionGroup, 0},
    {10005, 1068, Portrait, u"Portrait.htm", kOptionChoice, 0},
    {10006, 1068, Landscape, u"Landscape.htm", kOptionChoice, 0},
    {1114, -1, MaximizeChartArea, u"MaxChartArea.htm", kOptionCheck, 0},
    {1191, -1, NavigationArrows, u"DrillButtonPrn.htm", kOptionCheck, 0},
    {-1, -1, 0, u"OptionsPRN.htm", 0, 0},
};

}  // namespace

CPrntTarget::CPrntTarget()
    : CTableTarget({2, u"Print", u"", 4166, 4730, {1048, 1049, 1050, 1051, 1068, 1187}}, kPrintOptions) {}
