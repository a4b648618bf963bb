#include "platform/ui/HtmlView.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>

#include "platform/ui/DesktopOpener.h"

class CHtmlBrowserWidget : public QTextBrowser {
public:
  CHtmlBrowserWidget(CHtmlView& view, QWidget* parent) : QTextBrowser(parent), m_view(view) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
      // The address as written in the page, relative ones resolved against it.
      const QUrl target = url.isRelative() && url.scheme().isEmpty() ? source().resolved(url) : url;
      const QString text = target.toString(QUrl::FullyEncoded);
      m_view.NavigateTo(CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())), true);
    });
  }

  QVariant loadResource(int type, const QUrl& name) override {
    // No network: only local files, relative ones beside the page.
    const QUrl resolved = name.isRelative() ? Base().resolved(name) : name;
    if (!resolved.isLocalFile()) return {};
    return QTextBrowser::loadResource(type, resolved);
  }

  // Where relative addresses point: the page shown, or the page a written text stands for.
  QUrl Base() const { return source().isEmpty() ? m_written : source(); }
  void Write(const QString& html) {
    m_written = Base();
    setHtml(html);
  }

private:
  CHtmlView& m_view;
  QUrl m_written;
};

BOOL CHtmlView::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
  return CreateOn(new CHtmlBrowserWidget(*this, parentWidget), windowName, style, rect, id);
}

void CHtmlView::Navigate2(const CString& address) { NavigateTo(address, false); }

void CHtmlView::NavigateTo(const CString& address, bool) {
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  if (!browser) return;
  BOOL cancel = FALSE;
  OnBeforeNavigate2(address, &cancel);
  if (cancel || !GetSafeHwnd()) return;
  const QString text = QString::fromUtf16(address.GetString(), address.GetLength());
  QUrl url = text.startsWith(u'/') ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::TolerantMode);
  if (url.isRelative() && url.scheme().isEmpty()) url = browser->source().resolved(url);
  const QString scheme = url.scheme().toLower();
  if (url.isLocalFile()) {
    browser->setSource(url);
  } else if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
    const QString external = url.toString(QUrl::FullyEncoded);
    AfxOpenWithDesktop(CString(reinterpret_cast<const WCHAR*>(external.utf16()), int(external.size())));
  }
}

CString CHtmlView::GetLocationURL() const {
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  if (!browser || browser->source().isEmpty()) return {};
  const QString text = browser->source().toString(QUrl::FullyEncoded);
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size()));
}

bool CHtmlView::GetDocumentText(CString& text) const {
  text.Empty();
  auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd());
  const QUrl page = browser ? browser->Base() : QUrl();
  if (!page.isLocalFile()) return false;
  QFile file(page.toLocalFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  const QString decoded = decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes);
  text = CString(reinterpret_cast<const WCHAR*>(decoded.utf16()), int(decoded.size()));
  return true;
}

void CHtmlView::SetDocumentText(const CString& html) {
  if (auto* browser = static_cast<CHtmlBrowserWidget*>(GetSafeHwnd()))
    browser->Write(QString::fromUtf16(html.GetString(), html.GetLength()));
}
