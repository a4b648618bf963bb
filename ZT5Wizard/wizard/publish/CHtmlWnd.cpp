#include "wizard/publish/CHtmlWnd.h"

#include <QTextBrowser>
#include <QUrl>

BOOL CHtmlWnd::CreateInPlaceOf(CWnd* dialog, int placeholder) {
  CWnd* place = dialog ? dialog->GetDlgItem(placeholder) : nullptr;
  if (!place) return FALSE;
  QWidget* spot = place->GetSafeHwnd();
  auto* browser = new QTextBrowser(dialog->GetSafeHwnd());
  browser->setGeometry(spot->geometry());
  browser->setOpenLinks(false);
  spot->hide();
  browser->show();
  AttachOwned(browser);
  return TRUE;
}

void CHtmlWnd::Navigate2(const CString& url) {
  auto* browser = qobject_cast<QTextBrowser*>(GetSafeHwnd());
  if (!browser) return;
  m_location = url;
  const QString address = QString::fromUtf16(url.GetString());
  if (address.startsWith(QLatin1String("about:"))) {
    browser->setPlainText(address.mid(6));
  } else {
    browser->setSource(QUrl(address));
  }
}
