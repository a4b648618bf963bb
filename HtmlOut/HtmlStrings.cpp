#include "HtmlStrings.h"

#include "platform/ResModule.h"
#include "vlx/IPublishProgress.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_HTML_INTERNAL_ERROR, u"Internal Error"},
    {IDS_HTML_ALSO_REPORTS_TO, u"Also reports to:"},
};

constinit CResModule g_htmlModule("HtmlOut", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString HtmlString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_htmlModule.FindString(id, text);
  return text;
}

void ReportHtmlMessage(IGlobalProgress* progress, const CString& text) {
  if (progress) progress->AddMessage(text);
}
