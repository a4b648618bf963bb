#include "wizard/profiles/ClkListBox.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include "wizard/profiles/CompositeProfDlg.h"

BOOL CClkListBox::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!CListCtrl::SubclassDlgItem(id, parent)) return FALSE;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd())) area->viewport()->installEventFilter(&m_watch);
  return TRUE;
}

bool CClkListBox::CPressWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    return false;
  // After the list's own handling of the press: its selection is made by then.
  QTimer::singleShot(0, this, [this] {
    if (m_list.m_owner) m_list.m_owner->OnListClicked(&m_list);
  });
  return false;
}
