#include "ZTViewCtrl/IEStatic.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/CodePage.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Dialog.h"

namespace {

constexpr UINT kBrowserId = 1024;
// The browser's own sunken edge lies outside the static.
constexpr int kEdge = 2;
constexpr char16_t kByteOrderMark = 0xFEFF;

}  // namespace

// Keeps the browser area over the static as it moves and resizes.
class CIEStatic::CEvents : public QObject {
public:
  explicit CEvents(CIEStatic& owner) : m_owner(owner) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
      if (m_owner.m_browser.GetSafeHwnd()) {
        const CRect place = m_owner.BrowserRect();
        m_owner.m_browser.GetSafeHwnd()->setGeometry(place.left, place.top, place.Width(), place.Height());
      }
    }
    return false;
  }

private:
  CIEStatic& m_owner;
};

BOOL CStaticBrowser::Create(CWnd* parent, const RECT& rect, UINT id) {
  if (GetSafeHwnd() || !parent || !parent->GetSafeHwnd()) return FALSE;
  auto* browser = new QTextBrowser(parent->GetSafeHwnd());
  browser->setOpenLinks(false);
  browser->setOpenExternalLinks(false);
  return CreateOn(browser, nullptr, WS_CHILD | WS_VISIBLE, rect, id);
}

QTextBrowser* CStaticBrowser::Browser() const { return qobject_cast<QTextBrowser*>(GetSafeHwnd()); }

void CIECmd::OnContext(IHTMLEventObj* event) {
  if (!event) return;
  event->returnValueSet = true;
  event->returnValue = 0;
}

void CIECmd::OnSelStart(IHTMLEventObj* event) {
  if (!event) return;
  event->returnValueSet = true;
  event->returnValue = 0;
}

bool CIECmd::SetCommandObject(QTextBrowser* source) {
  if (!source) return false;
  source->setContextMenuPolicy(Qt::NoContextMenu);
  source->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  QObject::connect(source, &QTextBrowser::anchorClicked, source, [this](const QUrl& url) {
    IHTMLEventObj event{CString(url.toString().toStdU16String().c_str())};
    OnClick(&event);
  });
  QObject::connect(source, qOverload<const QUrl&>(&QTextBrowser::highlighted), source, [this](const QUrl& url) {
    IHTMLEventObj event{CString(url.toString().toStdU16String().c_str())};
    if (url.isEmpty()) OnMouseLeave(&event);
    else OnMouseOver(&event);
  });
  return true;
}

void g_fnNewIEInstance(const WCHAR* address) {
  if (!address) return;
  AfxOpenWithDesktop(CString(address));
}

CIEStatic::CIEStatic(LoadPage load, UINT resourceId, FillPage fill, void* user)
    : m_load(std::move(load)), m_resourceId(resourceId), m_fill(std::move(fill)), m_user(user) {}

CIEStatic::CIEStatic(HtmlCallback getHtml, unsigned getHtmlData, HtmlCallback htmlParser, unsigned htmlParserData,
                     IIEStaticState* state)
    : m_getHtml(getHtml), m_parser(htmlParser), m_getHtmlData(getHtmlData), m_parserData(htmlParserData),
      m_state(state), m_browserMode(true) {}

CIEStatic::~CIEStatic() {
  if (QWidget* widget = GetSafeHwnd(); widget && m_events) widget->removeEventFilter(m_events.get());
}

BOOL CIEStatic::SubclassDlgItem(int id, CDialog* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !SubclassWindow(item->GetSafeHwnd())) return FALSE;
  SetDlgCtrlID(id);
  return TRUE;
}

BOOL CIEStatic::SubclassWindow(HWND window) {
  auto* label = qobject_cast<QLabel*>(window);
  if (!label || GetSafeHwnd()) return FALSE;
  Attach(label);
  if (m_browserMode) {
    label->setText(QString());
    m_events = std::make_unique<CEvents>(*this);
    label->installEventFilter(m_events.get());
    ReInitIE();
    return TRUE;
  }
  CString page;
  if (m_load && m_load(m_resourceId, page) && (!m_fill || m_fill(page, m_user))) m_page = page;
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setContextMenuPolicy(Qt::NoContextMenu);
  label->setOpenExternalLinks(false);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  QObject::connect(label, &QLabel::linkActivated, label,
                   [](const QString& link) { ExOpenIE(CString(link.toStdU16String().c_str()).GetString(), 0); });
  label->setText(QString::fromUtf16(m_page.GetString(), m_page.GetLength()));
  return TRUE;
}

CRect CIEStatic::BrowserRect() const {
  CRect client;
  GetClientRect(&client);
  client.InflateRect(kEdge, kEdge);
  return client;
}

void CIEStatic::ReInitIE() {
  if (!GetSafeHwnd()) return;
  if (!m_browser.GetSafeHwnd() && !m_browser.Create(this, BrowserRect(), kBrowserId)) return;
  m_browser.m_bBlankPending = true;
  QTextBrowser* browser = m_browser.Browser();
  browser->clear();
  // The blank page completes once the event loop runs, as a browser's navigation does.
  QTimer::singleShot(0, browser, [this, browser] { OnDocumentComplete(browser->document(), u"about:blank"); });
}

void CIEStatic::OnDocumentComplete(const void* source, const CString&) {
  QTextBrowser* browser = m_browser.Browser();
  if (!browser) return;
  if (!m_browser.m_bBlankPending) {
    if (m_state) m_state->OnDocumentReady(browser->document());
    // The state object may have started over.
    if (!m_browser.m_bBlankPending) return;
  }
  // Only the page itself counts, not one of its frames.
  if (source != browser->document()) return;
  m_browser.m_bBlankPending = false;
  if (!m_getHtml || !m_parser) return;
  CString html;
  if (!m_getHtml(&html, m_getHtmlData) || !m_parser(&html, m_parserData)) return;
  m_loaded.clear();
  if (html.IsEmpty() || html[0] != kByteOrderMark) m_loaded.push_back(kByteOrderMark);
  m_loaded.insert(m_loaded.end(), html.GetString(), html.GetString() + html.GetLength());
  m_loaded.push_back(0);
  // The mark tells the reader the text is UTF-16; the document takes the text after it.
  browser->setHtml(QString::fromUtf16(m_loaded.data() + 1, qsizetype(m_loaded.size()) - 2));
  QTimer::singleShot(0, browser, [this, browser] { OnDocumentComplete(browser->document(), CString()); });
}

QTextDocument* CIEStatic::GetHtmlDocument() const {
  QTextBrowser* browser = m_browser.Browser();
  return browser ? browser->document() : nullptr;
}

int CIEStatic::GetHeightByWidth(int width) {
  QTextDocument* document = GetHtmlDocument();
  if (!document) return -1;
  std::unique_ptr<QTextDocument> measured(document->clone());
  measured->setTextWidth(width);
  return int(measured->size().height() + 0.5);
}

int CIEStatic::GetWidthByHeight(int) {
  QTextDocument* document = GetHtmlDocument();
  if (!document) return -1;
  std::unique_ptr<QTextDocument> measured(document->clone());
  measured->setTextWidth(-1);
  return std::min(int(measured->idealWidth() + 0.5), 100);
}

int CIEStatic::GetIEWidth() { return GetSafeHwnd() ? GetWidthByHeight(BrowserRect().Height()) : -1; }

int CIEStatic::GetIEHeight() { return GetSafeHwnd() ? GetHeightByWidth(BrowserRect().Width()) : -1; }

bool CIEStatic::CallScriptFunction(const CString&, const std::vector<CString>*, CString*) { return false; }

bool LoadHtmlResource(HINSTANCE module, UINT id, CString& page) {
  const LPCWSTR kHtml = MAKEINTRESOURCEW(23);
  HRSRC found = module ? FindResource(module, MAKEINTRESOURCEW(id), kHtml) : nullptr;
  if (!found) return false;
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  const DWORD size = SizeofResource(module, found);
  if (!bytes) return false;
  // The text ends at its first zero, if it has one before the resource's end.
  std::string_view text(bytes, size);
  text = text.substr(0, text.find('\0'));
  return MultiByteToWide(text, CP_ACP, page);
}
