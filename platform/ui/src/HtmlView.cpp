#include "platform/ui/HtmlView.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

#include "platform/ui/DesktopOpener.h"

namespace {

CString FromQString(const QString& text) { return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())); }

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

}  // namespace

class CHtmlBrowserWidget : public QTextBrowser {
public:
  CHtmlBrowserWidget(CHtmlView& view, QWidget* parent) : QTextBrowser(parent), m_view(view) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
      // The address as written in the page, relative ones resolved against it.
      const QUrl target = url.isRelative() && url.scheme().isEmpty() ? Base().resolved(url) : url;
      m_view.NavigateTo(FromQString(target.toString(QUrl::FullyEncoded)), true);
    });
  }
  ~CHtmlBrowserWidget() override { Abort(); }

  QVariant loadResource(int type, const QUrl& name) override {
    // No network: only local files, relative ones beside the page.
    const QUrl resolved = name.isRelative() ? Base().resolved(name) : name;
    if (!resolved.isLocalFile()) return {};
    return QTextBrowser::loadResource(type, resolved);
  }

  // Where relative addresses point: the page read, or the page a written text stands for.
  QUrl Base() const { return m_page; }
  const QByteArray& Source() const { return m_source; }
  bool Busy() const { return m_reply != nullptr; }

  void Write(const QString& html) {
    setHtml(html);
    m_view.OnDocumentComplete(FromQString(m_page.toString(QUrl::FullyEncoded)));
  }

  // The page's bytes as read become the document.
  void Show(const QUrl& page, const QByteArray& bytes) {
    m_page = page;
    m_source = bytes;
    const CString text = DecodeHtmlBytes(std::string_view(bytes.constData(), size_t(bytes.size())));
    setHtml(ToQString(text));
    const CString address = FromQString(page.toString(QUrl::FullyEncoded));
    m_view.OnNavigateComplete2(address);
    m_view.OnDocumentComplete(address);
  }

  void Fail(const QUrl& page, int status) {
    m_page = page;
    m_source.clear();
    clear();
    m_view.OnNavigateError(FromQString(page.toString(QUrl::FullyEncoded)), status);
  }

  void Open(const QUrl& page) {
    Abort();
    if (page.isLocalFile()) {
      QFile file(page.toLocalFile());
      if (!file.open(QIODevice::ReadOnly)) return Fail(page, 0);
      return Show(page, file.readAll());
    }
    if (!m_network) m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(page);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, [this, page] {
      QNetworkReply* reply = m_reply;
      m_reply = nullptr;
      reply->deleteLater();
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      if (reply->error() != QNetworkReply::NoError) return Fail(page, status);
      Show(page, reply->readAll());
    });
  }

private:
  void Abort() {
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }

  CHtmlView& m_view;
  QUrl m_page;
  QByteArray m_source;
  QNetworkAccessManager* m_network = nullptr;
  QPointer<QNetworkReply> m_reply;
};

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() { DestroyWindow(); }

BOOL CHtmlView::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
  return CreateOn(new CHtmlBrowserWidget(*this, parentWidget), windowName, style, rect, id);
}

void CHtmlView::Navigate2(const CString& address) { NavigateTo(address, false); }

void CHtmlView::NavigateTo(const CString& address, bool fromLink) {
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  if (!browser) return;
  BOOL cancel = FALSE;
  OnBeforeNavigate2(address, &cancel);
  if (cancel || !GetSafeHwnd()) return;
  const QString text = ToQString(address);
  QUrl url = text.startsWith(u'/') ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::TolerantMode);
  if (url.isRelative() && url.scheme().isEmpty()) url = browser->Base().resolved(url);
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == u"http" || scheme == u"https";
  if (url.isLocalFile() || (web && !fromLink)) {
    browser->Open(url);
  } else if (web || scheme == u"mailto") {
    AfxOpenWithDesktop(FromQString(url.toString(QUrl::FullyEncoded)));
  }
}

bool CHtmlView::IsBusy() const {
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  return browser && browser->Busy();
}

CString CHtmlView::GetLocationURL() const {
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  if (!browser || browser->Base().isEmpty()) return {};
  return FromQString(browser->Base().toString(QUrl::FullyEncoded));
}

bool CHtmlView::GetDocumentText(CString& text) const {
  text.Empty();
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  if (!browser || browser->Base().isEmpty()) return false;
  const QByteArray& bytes = browser->Source();
  text = DecodeHtmlBytes(std::string_view(bytes.constData(), size_t(bytes.size())));
  return true;
}

void CHtmlView::SetDocumentText(const CString& html) {
  if (auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd())) browser->Write(ToQString(html));
}

CSize CHtmlView::GetDocumentSize() const {
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  if (!browser) return {};
  std::unique_ptr<QTextDocument> laid(browser->document()->clone());
  laid->setTextWidth(-1);
  laid->setTextWidth(laid->idealWidth());
  const QSizeF size = laid->size();
  return CSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}
