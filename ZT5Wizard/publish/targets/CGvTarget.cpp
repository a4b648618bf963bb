#include "publish/targets/PbTargets.h"
#include "publish/targets/PublishOptionLabels.h"

namespace {

using namespace optionlabel;

constexpr PublishOption kViewerOptions[] = {
    {1151, -1, ExpandChart, u"ExpandChart.htm", kOptionCheck, 0},
    {1212, -1, HidePanels, u"HidePanels.htm", kOptionCheck, 0},
    {1055, -1, EnablePrint, u"PrintEnabled.htm", kOptionCheck, 0},
    {1056, -1, EnableSave, u"SaveEnabled.htm", kOptionCheck, 0},
    {1132, -1, SendToExcel, u"XlsBtn.htm", kOptionCheck, 0},
    {1047, -1, RemoveHiddenFields, u"RemoveHiddenFieldsHTML.htm", kOptionCheck, 0},
    {1058, -1, HtmlContainer, u"HTMLContainer.htm", kOptionCheck, 0},
    {1057, 1058, AutoUpdate, u"AutoUpdateEnabled.htm", kOptionCheck, 0},
    {1236, 1058, AutoActiveX, u"AutoActiveX.htm", kOptionCheck, 0},
    {1235, -1, EnableSecurity, u"EnableSecurity.htm", kOptionCheck, 0},
    {1133, -1, LaunchButton, u"ZentaraBtn.htm", kOptionCheck, 0},
    {1127, -1, PowerPointButton, u"PPBtn.htm", kOptionCheck, 0},
    {1128, -1, WordButton, u"WordBtn.htm", kOptionCheck, 0},
    {1129, -1, ViewerButton, u"GvBtn.htm", kOptionCheck, 0},
    {1130, -1, HtmlButton, u"HtmlBtn.htm", kOptionCheck, 0},
    {1131, -1, PdfButton, u"PdfBtn.htm", kOptionCheck, 0},
    {-1, -1, 0, u"OptionsGV.htm", 0, 0},
};

}  // namespace

CGvTarget::CGvTarget()
    : CTableTarget({5, u"Glimmet", u"glx", 4164, 4733, {1047, 1048, 1055, 1056, 1057, 1058, 1132}}, kViewerOptions) {}
