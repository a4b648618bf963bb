#include "site/CNavigationMenuWriter.h"

#include <algorithm>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "site/SiteFiles.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr char16_t kPage[] =
    u"<html xmlns:v='urn:schemas-microsoft-com:vml' \n"
    u"xmlns:o='urn:schemas-microsoft-com:office:office' \n"
    u"xmlns='http://www.w3.org/TR/REC-html40'> \n"
    u"<head> \n"
    u"  <meta http-equiv='pragma' CONTENT='no-cache'> \n"
    u"  <title>Subcharts</title> \n"
    u"  <link rel='stylesheet' href='css.css'>\n"
    u"</head> \n"
    u"<body bgcolor='#EBEBEB' style=\"padding: 10px;\"> \n"
    u"  <script type=\"text/javascript\" src=\"cooltree.js\"></script>\n"
    u"  <script language=javascript> \n"
    u"  <!-- \n"
    u"  var TREE1_NODES = [\n";
constexpr char16_t kPageEnd[] =
    u" \n"
    u"]\n"
    u"var TREE1_FORMAT =\n"
    u"[\n"
    u"  ,\n"
    u"  ,\n"
    u"  true,\n"
    u"  ['c.gif', 'e.gif', 'b.gif'],\n"
    u"  [16,16,0],\n"
    u"  false,\n"
    u"  [],\n"
    u"  [16,16],\n"
    u"  [0,15,30,45,60,75,90,105,120,135,150,165,180,195,210,225,240],\n"
    u"  \"\",\n"
    u"  \"third\",\n"
    u"  [\"clsNode\", \"second\", \"third\"],\n"
    u"  false,\n"
    u"  [0,0],\n"
    u"]\n"
    u"  var tree = new COOLjsTree(\"tree1\", TREE1_NODES, TREE1_FORMAT);\n"
    u"  tree.expandAll();\n"
    u"  //--> \n"
    u"  </script> \n"
    u"</body> \n"
    u"</html>\n";

// The escaped name inside a double-quoted script string: a backslash or a line end in it would
// end the string or the script.
CString ScriptLabel(CString name) {
  EscapeHtml(name, false);
  name.Replace(u"\\", u"\\\\");
  name.Replace(u"\r", u" ");
  name.Replace(u"\n", u" ");
  return name;
}

}  // namespace

CNavigationMenuWriter::CNavigationMenuWriter(const CString& path, XChart* chart, const std::vector<LONGLONG>& published,
                                             int32_t encoding, bool markOfTheWeb, IGlobalProgress* progress)
    : m_path(path),
      m_chart(chart),
      m_published(published),
      m_encoding(encoding),
      m_markOfTheWeb(markOfTheWeb),
      m_progress(progress) {}

bool CNavigationMenuWriter::Write() {
  if (m_path.IsEmpty() || !m_chart) {
    ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  XPtr<XChSubChart> top;
  const CString nodes = m_chart->GetMainSubChart(&top) && top ? MenuRows(top.get(), 0) : CString();
  const CString page = (m_markOfTheWeb ? MarkOfTheWebComment(u"\n") : CString()) + kPage + nodes + kPageEnd;
  return WriteHtmlFile(m_path, page, m_encoding, m_progress);
}

CString CNavigationMenuWriter::MenuRows(XChSubChart* subChart, int depth) const {
  if (!subChart || !IsPublished(subChart->GetKey64())) return {};
  CString children;
  XPtr<XIterator> below;
  if (subChart->EnumChildSubCharts(&below) && below) {
    bool any = false;
    for (XPtr<vlx::XObj> next; below->GetNext(&next); next = nullptr) {
      any = true;
      auto* child = dynamic_cast<XChSubChart*>(next.get());
      if (!child) break;
      children += MenuRows(child, depth + 1);
    }
    if (any) children = u",\n " + children;
  }
  return MenuRow(subChart, children);
}

CString CNavigationMenuWriter::MenuRow(XChSubChart* subChart, const CString& children) const {
  auto* named = dynamic_cast<XObject*>(subChart);
  const CString label = ScriptLabel(named ? CString(named->GetName()) : CString(u"--invalid name--"));
  return FormatText("  [\"<img src='spacer.gif' width='%d' height='22' border='0' align='absmiddle' />",
                    children.IsEmpty() ? 17 : 1) +
         label + u"\", '" + ChartPageName(subChart->GetKey64()) + u"', 'vlMain'" + children + u"],\n";
}

bool CNavigationMenuWriter::IsPublished(LONGLONG id) const {
  return std::find(m_published.begin(), m_published.end(), id) != m_published.end();
}
