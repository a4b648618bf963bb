// The chart page of one sub-chart: the file, its head and its body with every drawn section in
// drawing order, and the preview picture beside it.
#include <fstream>
#include <string>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"
#include "platform/CodePage.h"
#include "profiles/CHSProfileManager.h"
#include "site/SiteFiles.h"
#include "vlx/XChart.h"

CString CHtmlChartContext::ChartPageFileName() const {
  XChSubChart* subChart = m_chart ? m_chart->GetXSubChart() : nullptr;
  return ChartPageName(subChart ? subChart->GetKey64() : 0);
}

bool CHtmlChartContext::WriteChartPageFile() {
  if (m_outputFolder.IsEmpty() || !m_chart) {
    ReportHtmlMessage(m_photoKeeper.GetProgress(), HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  const CString path = m_outputFolder + ChartPageFileName();
  // Nothing is there to answer: a page of an earlier run is kept.
  if (std::ifstream(ToUtf8(path.str())).good()) {
    ReportHtmlMessage(m_photoKeeper.GetProgress(), HtmlString(IDS_HTML_FILE_EXISTS) + path);
    return false;
  }
  CString text;
  if (!BuildChartPageText(text)) {
    ReportHtmlMessage(m_photoKeeper.GetProgress(), HtmlString(IDS_HTML_RENDER_ERROR));
    return false;
  }
  // A silent run writes a large page as it is.
  const std::string bytes = EncodedText(text, m_fileEncoding);
  std::ofstream file(ToUtf8(path.str()), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  file.close();
  if (!file) {
    ReportHtmlMessage(m_photoKeeper.GetProgress(), HtmlString(IDS_HTML_CREATE_FILE_ERROR) + path);
    return false;
  }
  return true;
}

bool CHtmlChartContext::BuildChartPageText(CString& out) {
  out.Empty();
  CString body;
  if (!BuildChartPageBody(body)) return false;
  CString preview = ChartPageFileName();
  preview = preview.Left(preview.GetLength() - 4) + u"jpg";
  if (!SaveChartPicture(m_outputFolder + preview))
    ReportHtmlMessage(m_photoKeeper.GetProgress(), HtmlString(IDS_HTML_PREVIEW_ERROR));
  CHSProfileManager& profiles = GetManager();
  const auto key = reinterpret_cast<CHSProfileManager::SubChartKey>(m_chart->GetXSubChart());
  CString panels, sheet;
  if (profiles.HasProfiles(key) && profiles.GetProfilesHtml(key, panels))
    sheet = u"\t<link rel='stylesheet' href='hs_profile.css'>\n";
  CString mark;
  if (m_markOfTheWeb) {
    const CString address = u"about:internet";
    mark = FormatText("<!-- saved from url=(%04d)", address.GetLength()) + address + u" -->\n";
  }
  EscapeHtml(preview, false);
  out = mark + u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset='" +
        (m_fileEncoding == 1   ? CString(u"utf-16")
         : m_fileEncoding == 2 ? CString(u"utf-8")
                               : FormatText("windows-%u", unsigned(GetAnsiCodePage()))) +
        u"'>\n<title>Print Chart</title><meta http-equiv='pragma' content='no-cache'>\n" + sheet +
        u"  <script src='chartFunc.js'></script>\n  <script src='commonFunc.js'></script>\n  <script>\n"
        u"    var strImageForPreview = '" +
        preview + u"'\n  </script>\n</head>\n\n" + body + panels + u" \n</body>\n</html>\n";
  return true;
}

bool CHtmlChartContext::BuildChartPageBody(CString& out) {
  out.Empty();
  if (!m_chart) {
    ReportHtmlMessage(m_photoKeeper.GetProgress(), HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  const CString menu = m_contextMenuOff ? CString(u"oncontextmenu='return false;'") : CString();
  CString css, background;
  const CZTBoxStyle page(m_chart);
  if (!PageBackgroundCss(page.background, css) && !WritePageBackground(background)) return false;
  CString freeObjects, titles, shadows, auxLines, chart;
  if (!WriteFreeObjects(freeObjects)) return false;
  WriteTitles(titles);
  if (!WriteChartLayers(shadows, true)) return false;
  WriteAuxLines(auxLines);
  if (!WriteChartLayers(chart, false)) return false;
  CDRect rect;
  GetChartRect(rect, false);
  const int32_t w = ToVmlUnits(rect.Width()), h = ToVmlUnits(rect.Height());
  EscapeHtml(css, false);
  out = u"<body style='" + css +
        u"' onload='onPageInit()' onbeforeprint='onBeforePrint()' onwheel='onMouseWheeling()' "
        u"onresize='onWndResized()' " +
        menu + u">\n" +
        FormatText("<svg id='PageGroup' xmlns='http://www.w3.org/2000/svg' style='left:0; top:0; width: %.2fin; "
                   "height: %.2fin' viewBox='0 0 %d %d'>\n",
                   rect.Width(), rect.Height(), w, h) +
        u"<defs>" + GetMarkerDefinitions() + u"</defs>\n" + background + freeObjects + titles + shadows + auxLines +
        chart + u"</svg>\n";
  return true;
}
