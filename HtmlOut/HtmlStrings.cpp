#include "HtmlStrings.h"

#include "platform/ResModule.h"
#include "vlx/IPublishProgress.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_HTML_FILTER, u"HTML files (*.html)"},
    {IDS_HTML_PUBLISHER, u"Zentara HTML Publisher"},
    {IDS_HTML_INTERNAL_ERROR, u"Internal Error"},
    {IDS_HTML_COPY_ERROR, u"Error - can't copy file from %s\r\nto %s"},
    {IDS_HTML_FILE_NOT_FOUND, u"Error - can't find file:\r\n"},
    {IDS_HTML_FOLDER_NOT_FOUND, u"Error - can't find folder:\r\n"},
    {IDS_HTML_REMOVE_FILE_ERROR, u"Can't remove the file:\r\n"},
    {IDS_HTML_REMOVE_FOLDER_ERROR, u"Can't remove the folder:\r\n"},
    {IDS_HTML_CREATE_FILE_ERROR, u"Error creating file:\r\n"},
    {IDS_HTML_CREATE_FOLDER_ERROR, u"Error creating folder: "},
    {IDS_HTML_NO_REMOTE_FOLDER,
     u"The FTP account you are using to publish your chart does not have permission to create directories on the "
     u"remote FTP server.  To publish your chart as HTML on a remote FTP server, the FTP account must have permission "
     u"to create directories on the remote FTP server.  Please contact your FTP server administrator to update your "
     u"FTP account privileges.  Your chart will not be published."},
    {IDS_HTML_ALSO_REPORTS_TO, u"Also reports to:"},
    {IDS_HTML_CORE_FILES, u"Generating core files"},
    {IDS_HTML_NAVIGATION, u"Generating sub-chart navigating file"},
    {IDS_HTML_SUBCHARTS, u"Generating sub-charts"},
    {IDS_HTML_SUBCHART_N, u"Sub-chart %d"},
    {IDS_HTML_COUNT_FILE, u"Generating count file"},
    {IDS_HTML_PROFILES, u"Generating profiles"},
    {IDS_HTML_RUNNING_BROWSER, u"Running %s..."},
    {IDS_HTML_PREVIEW_ERROR, u"Error creating preview image."},
    {IDS_HTML_FILE_EXISTS, u"Error - file already exists:\r\n"},
    {IDS_HTML_RENDER_ERROR, u"Error rendering the HTML file."},
    {IDS_HTML_FOREIGN_FOLDER,
     u"The folder beside the main page holds files of its own, not a published site, and is left as it is:\r\n"},
    {IDS_HTML_NOT_A_PAGE, u"The site is not published: its main page must be a file ending in \".html\" or \".htm\":\r\n"},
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
