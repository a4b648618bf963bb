#include "platform/ui/CheckListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

QListWidgetItem* ItemAt(HWND widget, int index) {
  auto* list = qobject_cast<QListWidget*>(widget);
  return list && index >= 0 ? list->item(index) : nullptr;
}

}  // namespace

void CCheckListBox::SetCheck(int index, int check) {
  QListWidgetItem* item = ItemAt(GetSafeHwnd(), index);
  if (!item) return;
  // Only the user's changes are notified.
  const QSignalBlocker quiet(item->listWidget());
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(check == 2 ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
}

int CCheckListBox::GetCheck(int index) const {
  const QListWidgetItem* item = ItemAt(GetSafeHwnd(), index);
  if (!item) return 0;
  return item->checkState() == Qt::PartiallyChecked ? 2 : item->checkState() == Qt::Checked ? 1 : 0;
}
