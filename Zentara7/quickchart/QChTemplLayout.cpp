#include "quickchart/QChTemplLayout.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>

#include "quickchart/QChBoxManager.h"

namespace UIQCPanel {

namespace {

// Description numbers of the section and of its links.
constexpr int kSectionDescription = 20;
constexpr int kLinkDescriptions[QCT_LINKS] = {kSectionDescription, 23, 21, 22};
// The links' elements, in the order they are looked for.
constexpr struct {
  int link;
  const char16_t* id;
} kLinkElements[] = {{QCT_BOXES, u"boxes_id"}, {QCT_BRANCH, u"branch_id"}, {QCT_CHART, u"chart_id"}};

bool DocumentLinks(const QTextDocument* document, const QString& href) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorHref() == href) return true;
  return false;
}

// Tells the sink when the pointer comes onto the page.
class CEnterFilter : public QObject {
public:
  explicit CEnterFilter(CTemplateSink& sink) : m_sink(sink) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter) {
      IHTMLEventObj page;
      m_sink.OnMouseOver(&page);
    }
    return false;
  }

private:
  CTemplateSink& m_sink;
};

}  // namespace

CTemplateSink::~CTemplateSink() = default;

bool CTemplateSink::SetCommandObject(QTextBrowser* source) {
  if (!CIECmd::SetCommandObject(source)) return false;
  m_enter = std::make_unique<CEnterFilter>(*this);
  source->viewport()->installEventFilter(m_enter.get());
  return true;
}

int CTemplateSink::LinkIndexOf(const CString& href) {
  for (const auto& element : kLinkElements)
    if (href == CString(u"#") + element.id) return element.link;
  return QCT_PAGE;
}

void CTemplateSink::OnMouseOver(IHTMLEventObj* event) {
  m_link = event ? LinkIndexOf(event->href) : QCT_PAGE;
  m_section->OnLinkEnter(m_link);
}

void CTemplateSink::OnMouseLeave(IHTMLEventObj*) {
  m_link = QCT_PAGE;
  m_section->OnLinkLeave();
}

void CTemplateSink::OnClick(IHTMLEventObj* event) {
  if (event) m_section->OnLinkClick(LinkIndexOf(event->href));
}

CQChTemplLayout::CQChTemplLayout(IQChBoxManager* manager) : CQChLayout(manager), CWrapIE(kPage, false) {}

CQChTemplLayout::~CQChTemplLayout() { DestroyStatic(); }

bool CQChTemplLayout::CreatePage(CWnd* host) { return CreateStatic(host); }

LRESULT CQChTemplLayout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A torn-down tree takes the page with it.
  if (message == QCM_DESTROY) DestroyStatic();
  return CQChLayout::OnMessage(message, wParam, lParam);
}

void CQChTemplLayout::OnLoaded() {
  QTextBrowser* browser = Browser();
  if (!browser) return;
  browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser->setFrameShape(QFrame::NoFrame);
  for (const auto& element : kLinkElements)
    m_found[element.link] = DocumentLinks(browser->document(), QStringLiteral("#") + QString::fromUtf16(element.id));
  if (!HasSink()) ConnectSink(std::make_unique<CTemplateSink>(this));
  PlacePage();
}

void CQChTemplLayout::Arrange(RECT*, WPARAM) { PlaceCaptions(); }

bool CQChTemplLayout::Place(const RECT* rect, RECT* out, bool notify) {
  const bool placed = CQChLayout::Place(rect, out, notify);
  if (placed && notify) PlacePage();
  return placed;
}

void CQChTemplLayout::PlacePage() {
  QWidget* window = Window();
  if (!window) return;
  RECT client;
  GetClientRect(&client);
  QRegion visible;
  GetVisibleRegion(&visible, true);
  // An empty mask would show the whole page.
  window->setVisible(!visible.isEmpty());
  window->setGeometry(ToQRect(client));
  // The page never paints over the panel's other parts.
  if (!visible.isEmpty()) window->setMask(visible.translated(-client.left, -client.top));
}

void CQChTemplLayout::SetLinkHandler(int link, LinkHandler handler) {
  if (link > 0 && link < QCT_LINKS) m_handlers[link] = handler;
}

void CQChTemplLayout::OnLinkEnter(int link) {
  if (m_manager) m_manager->OnMessage(QCM_DESCRIPTION, WPARAM(kLinkDescriptions[HasLink(link) ? link : QCT_PAGE]), 0);
}

void CQChTemplLayout::OnLinkLeave() {
  if (m_manager) m_manager->OnMessage(QCM_DESCRIPTION, WPARAM(kSectionDescription), 0);
}

void CQChTemplLayout::OnLinkClick(int link) {
  if (HasLink(link) && m_handlers[link]) m_handlers[link](this, link);
}

}  // namespace UIQCPanel
