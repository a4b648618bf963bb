#include "quickchart/QChWrapIE.h"

#include <QLabel>

#include "ZtCommon/AppData.h"
#include "res/MainResources.h"

namespace UIQCPanel {

namespace {

// The address goes into an attribute of the page.
CString AttributeText(CString text) {
  text.Replace(u"&", u"&amp;");
  text.Replace(u"\"", u"&quot;");
  text.Replace(u"<", u"&lt;");
  text.Replace(u">", u"&gt;");
  return text;
}

}  // namespace

CWrapIE::CWrapIE(UINT page, bool fixUp) : m_static(&LoadPage, page, &FixUpPage, fixUp ? 1 : 0, this) {}

CWrapIE::~CWrapIE() { DestroyStatic(); }

bool CWrapIE::LoadPage(CString* html, unsigned page) {
  return html && LoadHtmlResource(GetMainResources(), page, *html);
}

bool CWrapIE::FixUpPage(CString* html, unsigned fixUp) {
  if (!html) return false;
  if (fixUp && html->Find(u"<ClickVL>") >= 0)
    html->Replace(u"<ClickVL>", AttributeText(CAppData::GetWebLink(CAppData::QuickChartLink, CString())));
  return true;
}

bool CWrapIE::CreateStatic(CWnd* parent) {
  if (!parent || !parent->GetSafeHwnd() || m_static.GetSafeHwnd()) return false;
  auto* window = new QLabel(parent->GetSafeHwnd());
  window->setGeometry(0, 0, 100, 100);
  window->show();
  if (!m_static.SubclassWindow(window)) {
    delete window;
    return false;
  }
  return true;
}

QWidget* CWrapIE::Window() const { return m_static.GetSafeHwnd(); }

QTextBrowser* CWrapIE::Browser() { return m_static.GetBrowser().Browser(); }

void CWrapIE::OnDocumentReady(QTextDocument*) { OnLoaded(); }

bool CWrapIE::ConnectSink(std::unique_ptr<CIECmd> sink) {
  if (m_sink || !sink || !sink->SetCommandObject(Browser())) return false;
  m_sink = std::move(sink);
  return true;
}

void CWrapIE::DestroyStatic() { delete m_static.GetSafeHwnd(); }

}  // namespace UIQCPanel
