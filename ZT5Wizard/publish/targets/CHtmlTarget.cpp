#include "publish/targets/PbTargets.h"
#include "publish/targets/PublishOptionLabels.h"

namespace {

using namespace optionlabel;

constexpr PublishOption kHtmlOptions[] = {
    {1151, -1, ExpandChart, u"ExpandChart.htm", kOptionCheck, 0},
    {1113, -1, EnableToolbar, u"ToolbarEnabledHTML.htm", kOptionCheck, 0},
    {1056, -1, EnableSave, u"PHTML_SaveEnable.html", kOptionCheck, 0},
    {1055, -1, EnablePrint, u"PHTML_PrintEnable.html", kOptionCheck, 0},
    {1253, -1, IncludeBanner, u"IncludeBanner.htm", kOptionCheck, 0},
    {1212, -1, HidePanels, u"HidePanels.htm", kOptionCheck, 0},
    {1118, -1, OptimizedHtml, u"OptimizedHTML.htm", kOptionCheck, 0},
    {1251, -1, AutoActivate, u"AutoActivate HTML.htm", kOptionCheck, 0},
    {1233, -1, DisableContextMenu, u"DisableCnxtMenu.html", kOptionCheck, 0},
    {1219, -1, Encoding, u"Encoding.html", kOptionGroup, 0},
    {10001, 1219, EncodingAnsi, u"EncodingAnsi.html", kOptionChoice, 0},
    {10002, 1219, EncodingUnicode, u"EncodingUnicode.html", kOptionChoice, 0},
    {1120, -1, IeCompatibility, u"MinIEVersion.htm", kOptionGroup, 0},
    {10006, 1120, Ie6, u"MinIEVersion60.htm", kOptionChoice, 0},
    {10007, 1120, Ie7, u"MinIEVersion70.htm", kOptionChoice, 0},
    {-1, -1, 0, u"OptionsHTML.htm", 0, 0},
};

}  // namespace

CHtmlTarget::CHtmlTarget() : CTableTarget({7, u"HTML", u"html", 4167, 4732, {1048, 1113, 1253}}, kHtmlOptions) {}
