// The view's group commands: editing, managing, choosing, creating and showing the project's
// expression groups.
#include <set>
#include <string>

#include "Widgetry/GroupDialog.h"
#include "Widgetry/ItemsHolder.h"
#include "Widgetry/ManageDialog.h"
#include "Widgetry/XGroup.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZtCommon/GroupSelection.h"
#include "app/Applyer.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/WinApp.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kGroupsSection = u"GroupsDialog";
constexpr const WCHAR* kViewGroupEntry = u"ViewGroup";

XPtr<XChExpGroup> CurrentGroup(XChart* chart) {
  XPtr<XChExpGroup> group;
  if (chart && chart->GetFilterGroup(&group) <= 0) group.Release();
  return group;
}

// Manage Groups' changes are written back as the dialog applies them, in the dialog's step.
class XApplyer : public CApplyer {
public:
  XApplyer(XGroupHolder& holder, CZTModel* model, XProject* project, XChart* chart)
      : CApplyer(model, IDS_EDIT_GROUP), m_holder(holder), m_project(project), m_chart(chart) {}
  void Apply() override { m_holder.SaveGroups(m_project, m_chart); }

private:
  XGroupHolder& m_holder;
  XProject* m_project;
  XChart* m_chart;
};

// The number a name "Group<digits>" spells (0 for no digits), or -1 for any other name. Numbers
// too large to matter count as -1.
long GroupNumber(const CString& name, const CString& base) {
  if (name.GetLength() < base.GetLength() || name.Left(base.GetLength()).CompareNoCase(base) != 0) return -1;
  long number = 0;
  for (int i = base.GetLength(); i < name.GetLength(); ++i) {
    const WCHAR digit = name[i];
    if (digit < u'0' || digit > u'9') return -1;
    if (number > 100000000L) return -1;
    number = number * 10 + (digit - u'0');
  }
  return number;
}

}  // namespace

void CZentaraView::MakeNewGroupName(XProject* project, CString& name) {
  const CString base = u"Group";
  std::set<long> taken;
  XPtr<XIterator> groups;
  if (project) project->EnumRefGroups(&groups);
  for (XPtr<vlx::XObj> item; groups && groups->GetNext(&item);)
    taken.insert(GroupNumber(GetObjectName(item.get()), base));
  long n = 1;
  while (taken.count(n)) ++n;
  const std::string digits = std::to_string(n);
  name = base + CString(std::u16string(digits.begin(), digits.end()).c_str());
}

void CZentaraView::ApplyGroup(LONG id) {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  XChart* chart = GetXChart();
  XPtr<XChExpGroup> group;
  if (!model || !project || !chart || !project->GetRefGroup(id, &group) || !group) return;
  if (CurrentGroup(chart).get() == group.get()) return;
  CZTViewUpdator update(this);
  CZTTransaction step(model, ModelString(IDS_CHANGE_GROUPS));
  model->DoCommand(CZTCommand(XCommand(kLinkCode, static_cast<vlx::XObj*>(group.get()), chart), 0, 2));
}

void CZentaraView::OnEditGroup() {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  const XPtr<XChExpGroup> current = CurrentGroup(GetXChart());
  if (!model || !project || !current) return;
  XPtr<XGroup> group;
  XGroup::NewGroup(&group, current.get());
  CGroupDialog dialog(project, group.get(), true, this, this, false, CGroupDialog::ehmEdit);
  if (dialog.DoModal() != IDOK) return;
  CZTTransaction step(model, ModelString(IDS_EDIT_GROUP));
  group->Save(project);
}

void CZentaraView::OnUpdateEditGroup(CCmdUI* ui) { ui->Enable(CurrentGroup(GetXChart()) != nullptr); }

void CZentaraView::OnDataGroups() {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!GetDocument() || !model || !project) return;
  XChart* chart = GetXSubChart() ? GetXChart() : nullptr;
  CloseEditors();
  const XPtr<XChExpGroup> current = CurrentGroup(chart);
  XGroupHolder holder;
  holder.LoadGroups(project, current ? current->GetId() : -1);
  XApplyer applyer(holder, model, project, chart);
  CManageDialog(CManageDialog::edtGroups, &holder, &applyer, project, true, this, nullptr).DoModal();
  // What the dialog left unapplied is written back however it ended; an unchanged holder writes
  // nothing.
  CZTTransaction step(model, ModelString(IDS_CHANGE_GROUPS));
  holder.SaveGroups(project, chart);
}

void CZentaraView::OnSelectGroup() {
  XProject* project = GetXProject();
  const XPtr<XChExpGroup> current = CurrentGroup(GetXChart());
  if (!project || !current) return;
  CSelectGroupDlg dialog(project, int(current->GetId()), this);
  if (dialog.DoModal() == IDOK) ApplyGroup(dialog.GetGroupId());
}

void CZentaraView::OnCreateGroup() {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!model || !project) return;
  XPtr<XGroup> group(new XGroup);
  MakeNewGroupName(project, group->name);
  CGroupDialog dialog(project, group.get(), true, this, this, true, CGroupDialog::ehmManage);
  CWinApp* app = AfxGetApp();
  dialog.SetSelGroup(app ? app->GetProfileInt(kGroupsSection, kViewGroupEntry, 1) : 1);
  if (dialog.DoModal() != IDOK) return;
  {
    CZTTransaction step(model, ModelString(IDS_EDIT_GROUP));
    group->Save(project);
  }
  if (XChExpGroup* made = group->getOriginal(); made && dialog.GetSelGroup()) ApplyGroup(made->GetId());
  if (app) app->WriteProfileInt(kGroupsSection, kViewGroupEntry, dialog.GetSelGroup());
}

void CZentaraView::OnUpdateGroupCommand(CCmdUI* ui) { ui->Enable(GetModel() && GetXProject() && GetXChart()); }
