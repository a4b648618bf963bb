#include "HtmlStrings.h"

#include "platform/ResModule.h"
#include "vlx/IPublishProgress.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_HTML_INTERNAL_ERROR, u"Internal Error"},
    {IDS_HTML_CREATE_FILE_ERROR, u"Error creating file:\r\n"},
    {IDS_HTML_ALSO_REPORTS_TO, u"Also reports to:"},
    {IDS_HTML_PREVIEW_ERROR, u"Error creating preview image."},
    {IDS_HTML_FILE_EXISTS, u"Error - file already exists:\r\n"},
    {IDS_HTML_RENDER_ERROR, u"Error rendering the HTML file."},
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
