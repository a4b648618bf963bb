#include "Widgetry/ItemsHolder.h"

#include "Widgetry/XDirectory.h"
#include "Widgetry/XProfile.h"
#include "dialogs/WidgetryStrings.h"
#include "dialogs/items/DirectoryDlg.h"
#include "Widgetry/GroupDialog.h"
#include "dialogs/items/ItemStrings.h"
#include "dialogs/reports/ReportWizard.h"
#include "platform/ui/MessageBox.h"
#include "vlx/IApplyer.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kCopyLimit = 50;
constexpr LONG kGroupShownHint = 2;

CString Number(int n) { return FromUtf8(std::to_string(n)); }

// The format with its "%d" and "%s" filled in.
CString Filled(CString format, const CString& number, const CString& text) {
  format.Replace(u"%d", number.GetString());
  format.Replace(u"%s", text.GetString());
  return format;
}

int ShowError(UINT id, const CString& name) {
  return AfxMessageBox(Filled(WidgetryString(id), CString(), name).GetString(), MB_OK | MB_ICONERROR);
}

}  // namespace

bool MakeCopyName(const std::vector<CString>& names, const CString& name, CString& copy) {
  const CString format = WidgetryString(IDS_COPY_NAME);
  copy = Filled(format, CString(), name);
  copy.Replace(u"()", u"");
  int counter = 0;
  for (bool found = true; found;) {
    found = false;
    for (const CString& existing : names)
      if (existing == copy) {
        found = true;
        copy = Filled(format, Number(++counter), name);
      }
  }
  if (counter <= kCopyLimit) return true;
  AfxMessageBox(WidgetryString(IDS_COPY_LIMIT).GetString(), MB_OK);
  return false;
}

template <class TProject, class TItem>
CString XItemsHolder<TProject, TItem>::GetFreeName(UINT formatId) const {
  const CString format = WidgetryString(formatId);
  for (int n = 1;; ++n)
    if (CString name = Filled(format, Number(n), CString()); IsNameFree(name, -1)) return name;
}

template <class TProject, class TItem>
CString XItemsHolder<TProject, TItem>::NumberedName(UINT formatId, int n) {
  return Filled(WidgetryString(formatId), Number(n), CString());
}

template <class TProject, class TItem>
bool XItemsHolder<TProject, TItem>::EditUntilNamed(XPtr<TItem> item, int index, CWnd* parent, XProject* project,
                                                   IApplyer* applyer, IConstantEdit* constants, UINT emptyText,
                                                   UINT takenText) {
  while (RunItemDialog(item.get(), index < 0, parent, project, constants)) {
    if (item->name.IsEmpty()) {
      ShowError(emptyText, item->name);
      continue;
    }
    if (!IsNameFree(item->name, index)) {
      ShowError(takenText, item->name);
      continue;
    }
    if (applyer) applyer->BeginChange();
    if (index < 0) m_items.push_back(item);
    else m_items[index] = item;
    m_modified = true;
    if (applyer) {
      applyer->Apply();
      applyer->EndChange();
    }
    return true;
  }
  return false;
}

template <class TProject, class TItem>
void XItemsHolder<TProject, TItem>::SaveOrderAndDeletions(XProject* project) {
  CXObjList order;
  for (const XPtr<TItem>& item : m_items)
    if (XPtr<TProject> original; item->getOriginal(&original)) order.AddTail(static_cast<vlx::XObj*>(original.get()));
  if (order.GetCount() > 0) project->ExecuteCommand(XCommand(kMoveBeforeCode, nullptr, &order));
  CXObjList deleted;
  for (auto at = m_deleted.rbegin(); at != m_deleted.rend(); ++at) deleted.AddTail(static_cast<vlx::XObj*>(at->get()));
  if (deleted.GetCount() > 0) project->ExecuteCommand(XCommand(&deleted));
  m_deleted.clear();
  m_modified = false;
}

template class XItemsHolder<XChExpGroup, XGroup>;
template class XItemsHolder<XChIndex, XDirectory>;
template class XItemsHolder<XChReport, CReportWrap>;
template class XItemsHolder<XChProfile, XProfile>;

// Groups.

void XGroupHolder::LoadGroups(XProject* project, long currentId) {
  m_current = -1;
  m_modified = false;
  XPtr<XIterator> groups;
  if (project) project->EnumRefGroups(&groups);
  for (XPtr<vlx::XObj> object; groups && groups->GetNext(&object);) {
    XPtr<XChExpGroup> group(object.get());
    if (!group || group->GetId() == 0) continue;
    XPtr<XGroup> copy;
    XGroup::NewGroup(&copy, group);
    if (group->GetId() == currentId) m_current = GetSize();
    m_items.push_back(copy);
  }
}

namespace {

bool IsListed(XChExpGroup* group) {
  CExpGroupStyle style;
  return group->GetExpGroupStyle(style) && (style.members & CExpGroupStyle::M_ACTIVE) && style.active;
}

XPtr<XChExpGroup> ShownGroup(XChart* chart) {
  XPtr<XChExpGroup> group;
  chart->GetFilterGroup(&group);
  return group;
}

}  // namespace

void XGroupHolder::SaveGroups(XProject* project, XChart* chart) {
  if (!m_modified || !project) return;
  const bool currentWasModified = GetSel() && GetSel()->IsModified();
  for (const XPtr<XGroup>& group : m_items)
    if (group->IsModified()) group->Save(project);
  SaveOrderAndDeletions(project);
  if (!chart || m_current >= GetSize()) return;
  XPtr<XChExpGroup> target;
  if (!GetSel() || !GetSel()->getOriginal(&target)) project->GetRefGroup(0, &target);
  if (!target) return;
  const bool differs = ShownGroup(chart).get() != target.get();
  if ((currentWasModified || differs) && IsListed(target)) {
    project->ExecuteCommand(XCommand(kLinkCode, static_cast<vlx::XObj*>(target.get()), chart));
    project->SetUpdateHint(kGroupShownHint, false);
  }
}

bool XGroupHolder::Copy(int index) {
  if (!IsIndex(index)) return false;
  CString name;
  if (!GetCopyName(index, name)) return false;
  XPtr<XGroup> copy(new XGroup(*m_items[index]));
  copy->name = name;
  m_items.push_back(copy);
  copy->ReleaseGroup();
  return true;
}

void XGroupHolder::SetNameAt(int index, const CString& name) {
  m_items.at(index)->name = name;
  m_items[index]->SetModified();
  m_modified = true;
}

bool XGroupHolder::IsIncluded(int index) { return m_items.at(index)->active != 0; }

bool XGroupHolder::IsCanChecked(int index) {
  XChExpGroup* original = IsIndex(index) ? m_items[index]->getOriginal() : nullptr;
  return original && !original->UsesFilteringFormula();
}

void XGroupHolder::SetIncluded(int index, bool included) {
  m_items.at(index)->active = included ? 1 : 0;
  m_items[index]->SetModified();
  m_modified = true;
}

bool XGroupHolder::AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  XPtr<XGroup> group(new XGroup);
  group->active = 1;
  group->name = GetFreeName(IDS_GROUP_NAME);
  return EditUntilNamed(group, -1, parent, project, applyer, constants, IDS_GROUP_NAME_EMPTY, IDS_GROUP_NAME_TAKEN);
}

bool XGroupHolder::RunItemDialog(XGroup* group, bool adding, CWnd* parent, XProject* project,
                                 IConstantEdit* constants) {
  CGroupDialog dialog(project, group, true, parent, constants, false,
                      adding ? CGroupDialog::ehmManage : CGroupDialog::ehmEdit);
  return dialog.DoModal() == IDOK;
}

bool XGroupHolder::ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  if (!IsIndex(index)) return false;
  XPtr<XGroup> copy(new XGroup(*m_items[index]));
  return EditUntilNamed(copy, index, parent, project, applyer, constants, IDS_GROUP_NAME_EMPTY, IDS_GROUP_NAME_TAKEN);
}

void XGroupHolder0::SaveGroups(XProject* project) {
  if (!project) return;
  const XGroup* selected = current >= 0 && current < int(groups.size()) ? groups[current].get() : nullptr;
  const bool currentWasModified = selected && selected->IsModified();
  for (const XPtr<XGroup>& group : groups)
    if (group->IsModified()) group->Save(project);
  vlx::XObj* previous = nullptr;
  for (const XPtr<XGroup>& group : groups) {
    auto* original = static_cast<vlx::XObj*>(group->getOriginal());
    if (group->IsDeleted() || !original) continue;
    project->ExecuteCommand(XCommand(kMoveAfterCode, previous, original));
    previous = original;
  }
  if (chart && selected) {
    XPtr<XChExpGroup> target;
    if (selected->IsDeleted() || !selected->getOriginal(&target)) project->GetRefGroup(0, &target);
    const bool differs = ShownGroup(chart).get() != target.get();
    project->ExecuteCommand(XCommand(kLinkCode, static_cast<vlx::XObj*>(target.get()), chart));
    if (currentWasModified || differs) project->SetUpdateHint(kGroupShownHint, false);
  }
  modified = 0;
}

// Directories.

void XDirectoryHolder::LoadDirectories(XProject* project, long currentId) {
  m_current = -1;
  XPtr<XIterator> indexes;
  if (project) project->EnumIndexes(&indexes);
  for (XPtr<vlx::XObj> object; indexes && indexes->GetNext(&object);) {
    XPtr<XChIndex> index(object.get());
    if (!index) continue;
    XPtr<XDirectory> copy;
    XDirectory::NewDirectory(&copy, index);
    if (index->GetId() == currentId) m_current = GetSize();
    m_items.push_back(copy);
  }
}

void XDirectoryHolder::SaveDirectories(XProject* project) {
  if (!m_modified || !project) return;
  for (const XPtr<XDirectory>& directory : m_items) directory->Save(project);
  SaveOrderAndDeletions(project);
}

CString XDirectoryHolder::FormanName(int n) { return Filled(WidgetryString(IDS_DIRECTORY_NAME), Number(n), CString()); }

bool XDirectoryHolder::Copy(int index) {
  if (!IsIndex(index)) return false;
  CString name;
  if (!GetCopyName(index, name)) return false;
  XPtr<XDirectory> copy(new XDirectory(*m_items[index]));
  copy->ResetOriginal();
  copy->name = name;
  m_items.push_back(copy);
  m_modified = true;
  return true;
}

void XDirectoryHolder::SetNameAt(int index, const CString& name) {
  m_items.at(index)->name = name;
  m_items[index]->SetModified();
  m_modified = true;
}

bool XDirectoryHolder::AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  XPtr<XDirectory> directory(new XDirectory(GetFreeName(IDS_DIRECTORY_NAME), project));
  if (directory->columns.empty()) {
    AfxShowMessageBox(parent, WidgetryString(IDS_NO_DIRECTORY_FIELDS).GetString(), nullptr, MB_OK);
    return false;
  }
  return EditUntilNamed(directory, -1, parent, project, applyer, constants, IDS_DIRECTORY_NAME_EMPTY,
                        IDS_DIRECTORY_NAME_TAKEN);
}

bool XDirectoryHolder::RunItemDialog(XDirectory* directory, bool, CWnd* parent, XProject* project, IConstantEdit*) {
  CDirectoryDlg dialog(project, directory, parent, CDirectoryDlg::s_lpszProfSection);
  return dialog.DoModal() == IDOK;
}

bool XDirectoryHolder::ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer,
                                IConstantEdit* constants) {
  if (!IsIndex(index)) return false;
  XPtr<XDirectory> copy(new XDirectory(*m_items[index]));
  return EditUntilNamed(copy, index, parent, project, applyer, constants, IDS_DIRECTORY_NAME_EMPTY,
                        IDS_DIRECTORY_NAME_TAKEN);
}

// Reports.

void XReportsHolder::LoadReports(XProject* project, long currentId) {
  m_current = 0;
  XPtr<XIterator> reports;
  if (project) project->EnumReports(&reports);
  for (XPtr<vlx::XObj> object; reports && reports->GetNext(&object);) {
    XPtr<XChReport> report(object.get());
    if (!report) continue;
    if (report->GetId() == currentId) m_current = GetSize();
    m_items.push_back(XPtr<CReportWrap>(new CReportWrap(report.get(), project)));
  }
}

void XReportsHolder::SaveReports(XProject* project) {
  if (!m_modified || !project) return;
  for (const XPtr<CReportWrap>& report : m_items) report->Save(project);
  SaveOrderAndDeletions(project);
}

bool XReportsHolder::Copy(int index) {
  if (!IsIndex(index)) return false;
  CString name;
  if (!GetCopyName(index, name)) return false;
  XPtr<CReportWrap> copy(new CReportWrap(*m_items[index]));
  copy->ResetOriginal();
  copy->name = name;
  m_items.push_back(copy);
  m_modified = true;
  return true;
}

void XReportsHolder::SetNameAt(int index, const CString& name) {
  m_items.at(index)->name = name;
  m_modified = true;
}

bool XReportsHolder::AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  XPtr<CReportWrap> report(new CReportWrap(project, GetFreeName(IDS_REPORT_NAME).GetString()));
  return EditUntilNamed(report, -1, parent, project, applyer, constants, IDS_REPORT_NAME_EMPTY, IDS_REPORT_NAME_TAKEN);
}

bool XReportsHolder::RunItemDialog(CReportWrap* report, bool, CWnd* parent, XProject* project,
                                   IConstantEdit* constants) {
  CReportWizard wizard(*report, chart.get(), constants, parent, 0, project);
  return wizard.DoModal() == IDOK;
}

bool XReportsHolder::ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  if (!IsIndex(index)) return false;
  XPtr<CReportWrap> copy(new CReportWrap(*m_items[index]));
  return EditUntilNamed(copy, index, parent, project, applyer, constants, IDS_REPORT_NAME_EMPTY, IDS_REPORT_NAME_TAKEN);
}
