#include <QActionGroup>
#include <QMenu>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"

void SetRadioCmdUI(CCmdUI* cmdUI, int check) {
  if (!cmdUI) return;
  cmdUI->SetCheck(check);
  CMenu* menu = cmdUI->m_pMenu;
  QMenu* shown = menu ? menu->GetQMenu() : nullptr;
  if (!shown || menu->GetSubMenu(int(cmdUI->m_nIndex))) return;
  const QList<QAction*> actions = shown->actions();
  if (cmdUI->m_nIndex >= UINT(actions.size())) return;
  // Qt marks the items of an exclusive group with a radio mark.
  auto* group = shown->findChild<QActionGroup*>("radio marks");
  if (!group) {
    group = new QActionGroup(shown);
    group->setObjectName("radio marks");
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  }
  QAction* item = actions[int(cmdUI->m_nIndex)];
  const bool checked = item->isChecked();
  group->addAction(item);
  item->setChecked(checked);
}
