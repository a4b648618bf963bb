// The PowerPoint and Word targets: one table shape, apart from the layout group's caption and
// the options under "Insert Metafile".
#include "publish/targets/PbTargets.h"
#include "publish/targets/PublishOptionLabels.h"

namespace {

using namespace optionlabel;

constexpr PublishOption kPowerPointOptions[] = {
    {1151, -1, ExpandChart, u"ExpandChart.htm", kOptionCheck, 0},
    {1046, -1, EmbeddedType, u"EmbeddedType.htm", kOptionGroup, 0},
    {10004, 1046, InsertMetafile, u"Metafile.htm", kOptionChoice, 0},
    {1114, 10004, MaximizeChartArea, u"MaxChartArea.htm", kOptionCheck, 0},
    {1191, 10004, NavigationArrows, u"DrillButtonPP.htm", kOptionCheck, 0},
    {10003, 1046, InsertObject, u"Embedded.htm", kOptionChoice, 0},
    {1047, 10003, RemoveHiddenFields, u"RemoveHiddenFieldsHTML.htm", kOptionCheck, 0},
    {1232, 10003, FixedLineWidths, u"FixedLineWidths.htm", kOptionCheck, 0},
    {1048, -1, SlideShowLayout, u"BookOrWallPP.htm", kOptionGroup, 0},
    {10001, 1048, Wall, u"Wall.htm", kOptionChoice, 0},
    {10002, 1048, Book, u"Book.htm", kOptionChoice, 0},
    {1119, 10002, BoxSizes, u"AutoBoxSize.htm", kOptionGroup, 0},
    {10005, 1119, BoxSizeAuto, u"BoxSizeAuto.htm", kOptionChoice, 0},
    {10006, 1119, BoxSizeConsistent, u"BoxSizeConsistently.htm", kOptionChoice, 0},
    {1068, -1, Orientation, u"PortraitOrLandscape.htm", kOptionGroup, 0},
    {10007, 1068, Portrait, u"Portrait.htm", kOptionChoice, 0},
    {10008, 1068, Landscape, u"Landscape.htm", kOptionChoice, 0},
    {-1, -1, 0, u"OptionsPP.htm", 0, 0},
};

constexpr PublishOption kWordOptions[] = {
    {1151, -1, ExpandChart, u"ExpandChart.htm", kOptionCheck, 0},
    {1046, -1, EmbeddedType, u"EmbeddedType.htm", kOptionGroup, 0},
    {10004, 1046, InsertMetafile, u"Metafile.htm", kOptionChoice, 0},
    {1114, 10004, MaximizeChartArea, u"MaxChartArea.htm", kOptionCheck, 0},
    {10003, 1046, InsertObject, u"Embedded.htm", kOptionChoice, 0},
    {1047, 10003, RemoveHiddenFields, u"RemoveHiddenFieldsHTML.htm", kOptionCheck, 0},
    {1232, 10003, FixedLineWidths, u"FixedLineWidths.htm", kOptionCheck, 0},
    {1048, -1, PageLayout, u"BookOrWall.htm", kOptionGroup, 0},
    {10001, 1048, Wall, u"Wall.htm", kOptionChoice, 0},
    {10002, 1048, Book, u"Book.htm", kOptionChoice, 0},
    {1119, 10002, BoxSizes, u"AutoBoxSize.htm", kOptionGroup, 0},
    {10005, 1119, BoxSizeAuto, u"BoxSizeAuto.htm", kOptionChoice, 0},
    {10006, 1119, BoxSizeConsistent, u"BoxSizeConsistently.htm", kOptionChoice, 0},
    {1068, -1, Orientation, u"PortraitOrLandscape.htm", kOptionGroup, 0},
    {10007, 1068, Portrait, u"Portrait.htm", kOptionChoice, 0},
    {10008, 1068, Landscape, u"Landscape.htm", kOptionChoice, 0},
    {-1, -1, 0, u"OptionsWD.htm", 0, 0},
};

}  // namespace

CPowerPointTarget::CPowerPointTarget()
    : CTableTarget({4, u"PowerPoint", u"ppt", 4147, 4735, {1047, 1048, 1049, 1050, 1051, 1068}}, kPowerPointOptions) {}

CWordTarget::CWordTarget()
    : CTableTarget({3, u"Word", u"doc", 4165, 4734, {1047, 1048, 1049, 1050, 1051, 1068}}, kWordOptions) {}
