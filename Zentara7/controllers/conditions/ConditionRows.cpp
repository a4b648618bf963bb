#include "controllers/conditions/ConditionRows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondItem.h"
#include "controllers/conditions/CondStrings.h"
#include "platform/StringArguments.h"
#include "platform/ui/MessageBox.h"

namespace {

bool IsTakenName(const CString& name, const std::vector<CString>& taken) {
  return std::find(taken.begin(), taken.end(), name) != taken.end();
}

}  // namespace

CString NumberedText(UINT pattern, int number) {
  CString text = CondString(pattern);
  const std::string digits = std::to_string(number);
  text.Replace(u"%d", CString(std::u16string(digits.begin(), digits.end()).c_str()).GetString());
  return text;
}

void CConditionRows::Attach(CWnd* dialog, int id) {
  m_list.SubclassDlgItem(UINT(id), dialog);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, u"");
}

void CConditionRows::Fill(const std::list<CCondItem*>& records) {
  for (CCondItem* record : records)
    if (!record->deleted) AddRow(record, record->active);
}

void CConditionRows::AddRow(CCondItem* record, bool checked) {
  m_filling = true;
  const int row = m_list.InsertItem(m_list.GetItemCount(), record->GetName().GetString());
  m_list.SetItemData(row, DWORD_PTR(record));
  m_list.SetCheck(row, checked);
  m_filling = false;
}

void CConditionRows::Select(int row) {
  if (row < 0 || row >= m_list.GetItemCount()) return;
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(row, FALSE);
}

int CConditionRows::SelectedRow() const { return m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1; }

CCondItem* CConditionRows::SelectedRecord() const {
  const int row = SelectedRow();
  return row >= 0 ? reinterpret_cast<CCondItem*>(m_list.GetItemData(row)) : nullptr;
}

std::vector<CString> CConditionRows::RowTexts() const {
  std::vector<CString> texts;
  for (int row = 0; row < m_list.GetItemCount(); ++row) texts.push_back(m_list.GetItemText(row, 0));
  return texts;
}

void CConditionRows::FitColumn() { m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER); }

CString CConditionRows::NewName(int& counter) const {
  const std::vector<CString> taken = RowTexts();
  CString name = NumberedText(m_texts.namePattern, ++counter);
  while (IsTakenName(name, taken)) name = NumberedText(m_texts.namePattern, ++counter);
  return name;
}

bool CConditionRows::EditCondition(CWnd* parent, XProject* project, IConstantEdit* constants, CCondItem& record,
                                   const std::vector<CString>& taken) const {
  if (!record.formats || !record.formats->condition) return false;
  XGroup* condition = record.formats->condition.get();
  const CString before = condition->name;
  for (;;) {
    CGroupDialog sheet(project, condition, false, parent, constants, false, m_texts.sheetMode);
    if (sheet.DoModal() != IDOK) {
      condition->name = before;
      return false;
    }
    if (condition->name.IsEmpty())
      AfxShowMessageBox(parent, CondString(m_texts.emptyName).GetString(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    else if (IsTakenName(condition->name, taken))
      AfxShowMessageBox(parent, FillArguments(CondString(m_texts.nameExists), {condition->name}).GetString(), nullptr,
                        MB_OK | MB_ICONEXCLAMATION);
    else
      return true;
  }
}

CCondItem* CConditionRows::Add(CWnd* parent, ICondCatcher* catcher, IConstantEdit* constants,
                               std::list<CCondItem*>& records, int& counter) {
  if (!catcher) return nullptr;
  const CString name = NewName(counter);
  std::unique_ptr<CCondItem> record(catcher->CreateItem(name.GetString()));
  if (!record || !EditCondition(parent, catcher->GetProject(), constants, *record, RowTexts())) {
    --counter;
    return nullptr;
  }
  records.push_back(record.release());
  AddRow(records.back(), true);
  FitColumn();
  Select(m_list.GetItemCount() - 1);
  return records.back();
}

bool CConditionRows::EditSelected(CWnd* parent, XProject* project, IConstantEdit* constants) {
  CCondItem* record = SelectedRecord();
  if (!record) return false;
  const int row = SelectedRow();
  std::vector<CString> taken = RowTexts();
  taken.erase(taken.begin() + row);
  if (!EditCondition(parent, project, constants, *record, taken)) return false;
  m_list.SetItemText(row, 0, record->GetName().GetString());
  return true;
}

bool CConditionRows::DeleteSelected(CWnd* parent, std::list<CCondItem*>& records, int& counter) {
  CCondItem* record = SelectedRecord();
  if (!record ||
      AfxShowMessageBox(parent, CondString(m_texts.deleteQuestion).GetString(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  m_list.DeleteItem(SelectedRow());
  if (!record->copy) --counter;
  if (record->engineItem) {
    record->deleted = true;
  } else {
    records.remove(record);
    delete record;
  }
  return true;
}

void CConditionRows::MoveSelected(int step) {
  const int row = SelectedRow(), other = row + step;
  if (row < 0 || other < 0 || other >= m_list.GetItemCount()) return;
  const auto take = [this](int at) {
    return std::tuple(m_list.GetItemText(at, 0), m_list.GetItemData(at), m_list.GetCheck(at), m_list.GetItemImage(at));
  };
  const auto put = [this](int at, const auto& values) {
    const auto& [text, data, checked, image] = values;
    m_list.SetItemText(at, 0, text.GetString());
    m_list.SetItemData(at, data);
    m_list.SetCheck(at, checked);
    m_list.SetItemImage(at, image);
  };
  m_filling = true;
  const auto moved = take(row), displaced = take(other);
  put(row, displaced);
  put(other, moved);
  m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
  m_filling = false;
  Select(other);
}

std::vector<CCondItem*> CConditionRows::TakeRowOrder() {
  std::vector<CCondItem*> order;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    auto* record = reinterpret_cast<CCondItem*>(m_list.GetItemData(row));
    record->active = m_list.GetCheck(row) != FALSE;
    order.push_back(record);
  }
  return order;
}
