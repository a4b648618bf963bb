#include "ZTViewCtrl/CoolBtn.h"

#include <QMenu>
#include <QToolButton>

#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"

BOOL CXCoolBtn::SubclassDlgItem(int id, CDialog* dialog, LPCWSTR text, int) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !item->GetSafeHwnd()) return FALSE;
  m_dialog = dialog;
  Attach(item->GetSafeHwnd());
  SetDlgCtrlID(id);
  if (text) SetWindowText(text);
  return TRUE;
}

BOOL CXCoolBtn::AddMenuItem(UINT commandId, LPCWSTR text, UINT flags) {
  auto* button = qobject_cast<QToolButton*>(GetSafeHwnd());
  if (!button) return FALSE;
  QMenu* menu = button->menu();
  if (!menu) {
    menu = new QMenu(button);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  QAction* action = menu->addAction(QString::fromUtf16(text ? text : u""));
  action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  CDialog* dialog = m_dialog;
  QObject::connect(action, &QAction::triggered, button, [dialog, commandId] {
    if (dialog && dialog->GetSafeHwnd()) dialog->SendMessage(WM_COMMAND, commandId, 0);
  });
  return TRUE;
}
