#include "ZTViewCtrl/IEStatic.h"

#include <QLabel>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/CodePage.h"
#include "platform/ui/Dialog.h"

CIEStatic::CIEStatic(LoadPage load, UINT resourceId, FillPage fill, void* user)
    : m_load(std::move(load)), m_resourceId(resourceId), m_fill(std::move(fill)), m_user(user) {}

BOOL CIEStatic::SubclassDlgItem(int id, CDialog* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* label = item ? qobject_cast<QLabel*>(item->GetSafeHwnd()) : nullptr;
  if (!label) return FALSE;
  Attach(label);
  SetDlgCtrlID(id);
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
