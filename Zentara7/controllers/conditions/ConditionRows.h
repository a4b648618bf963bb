#pragma once
// The list of named conditions that the conditional-format and chart-rules dialogs share: one
// row per record with its name and its active check box, the default names, the name checks of
// the group sheet, deleting and moving rows. The dialog owns the records.
#include <list>
#include <vector>

#include "Widgetry/GroupDialog.h"
#include "platform/CString.h"
#include "platform/ui/ListCtrl.h"

class CCondItem;
class ICondCatcher;
class IConstantEdit;

// The pattern's "%d" filled with the number.
CString NumberedText(UINT pattern, int number);

class CConditionRows {
public:
  struct Texts {
    UINT namePattern;     // "...%d"
    UINT emptyName;
    UINT nameExists;      // with "%s"
    UINT deleteQuestion;
    CGroupDialog::EHeaderMode sheetMode;
  };

  explicit CConditionRows(const Texts& texts) : m_texts(texts) {}

  // Takes over the dialog's list view: check boxes, full rows, one column.
  void Attach(CWnd* dialog, int id);
  CListCtrl& List() { return m_list; }
  // While true, the list's change notices come from the rows' own filling.
  bool IsFilling() const { return m_filling; }

  void Fill(const std::list<CCondItem*>& records);
  void AddRow(CCondItem* record, bool checked);
  void Select(int row);
  int SelectedRow() const;
  CCondItem* SelectedRecord() const;
  std::vector<CString> RowTexts() const;
  // The next default name above the counter that no row has; the counter is moved on to it.
  CString NewName(int& counter) const;
  // The group sheet over the record's condition until its name is neither empty nor taken; false
  // when the sheet is cancelled.
  bool EditCondition(CWnd* parent, XProject* project, IConstantEdit* constants, CCondItem& record,
                     const std::vector<CString>& taken) const;
  // A new condition with the next name, its sheet confirmed, in a new checked row; null when
  // cancelled, the counter then as before.
  CCondItem* Add(CWnd* parent, ICondCatcher* catcher, IConstantEdit* constants, std::list<CCondItem*>& records,
                 int& counter);
  // The selected row's condition through its sheet; false when cancelled.
  bool EditSelected(CWnd* parent, XProject* project, IConstantEdit* constants);
  // After the question, the selected row goes: a record never applied is freed, an applied one
  // marked deleted; a record that is no copy gives its number back.
  bool DeleteSelected(CWnd* parent, std::list<CCondItem*>& records, int& counter);
  // The selected row changes places with the one a step away; it stays selected.
  void MoveSelected(int step);
  // The rows' records from the top, each active as its check box says.
  std::vector<CCondItem*> TakeRowOrder();
  void FitColumn();

private:
  Texts m_texts;
  CListCtrl m_list;
  bool m_filling = false;
};
