#include "dialogs/reports/ReportFields.h"

#include "VLZtxx/ObjectValues.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

template <class Wanted>
std::vector<XPtr<XChFieldDef>> FieldsWhere(XProject* project, Wanted wanted) {
  std::vector<XPtr<XChFieldDef>> fields;
  XPtr<XIterator> all;
  if (project) project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (XPtr<XChFieldDef> field(next.get()); field && wanted(field->GetType())) fields.push_back(field);
  return fields;
}

}  // namespace

std::vector<XPtr<XChFieldDef>> OfferedFields(XProject* project) {
  return FieldsWhere(project, [](EFieldType type) { return type != eftPicture; });
}

std::vector<XPtr<XChFieldDef>> SummaryFields(XProject* project) {
  return FieldsWhere(project, [](EFieldType type) { return type == eftMoney || type == eftAmount; });
}

CString FieldLabel(XChFieldDef* field) {
  CString name = u"Relationship";
  if (field) XObjectGetName(field, name);
  return name;
}

void RefillKeepingSelection(CListCtrl& list, const std::function<void()>& fill) {
  std::vector<int> selected;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    selected.push_back(row);
  list.DeleteAllItems();
  fill();
  if (selected.empty() && list.GetItemCount() > 0) selected.push_back(0);
  for (int row : selected)
    if (row < list.GetItemCount()) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

void EnableItem(CWnd* dialog, int id, bool on) {
  if (CWnd* control = dialog->GetDlgItem(id)) control->EnableWindow(on);
}

void CheckItem(CWnd* dialog, int id, bool on) {
  if (CWnd* control = dialog->GetDlgItem(id)) CButton(control->GetSafeHwnd()).SetCheck(on ? 1 : 0);
}

std::vector<XChFieldDef*> SelectedFields(const CListCtrl& list) {
  std::vector<XChFieldDef*> fields;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    fields.push_back(reinterpret_cast<XChFieldDef*>(list.GetItemData(row)));
  return fields;
}
