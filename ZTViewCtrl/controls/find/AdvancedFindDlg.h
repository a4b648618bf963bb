#pragma once
// The Find page of the find window: in its standard mode a text sought in every field, in its
// advanced mode up to four criteria rows joined by "and" and "or". It collects the matching
// boxes into the view's result array, then selects them all or steps through them, the view
// showing each step (the find protocol of FindHolder.h).
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTViewCtrl/FindCriteria.h"
#include "ZTViewCtrl/FindHolder.h"
#include "platform/ui/PropertySheet.h"

class CFindPropSheet;
class CFindHolderImpl;
class XChSubChart;
class XProject;

class CAdvancedFindDlg : public CPropertyPage, public IComboFindSrv, public IXFindData {
public:
  enum {
    IDD = 12930,
    IDC_SELECT_ALL = 12944,
    IDC_GO_TO_FIRST = 12942,
    IDC_MATCH_CASE = 12941,
    IDC_WHOLE_WORD = 12940,
    IDC_ENTIRE_CHART = 12938,
    IDC_ACTIVE_SUBCHART = 12937,
    IDC_SELECTION = 12936,
    IDC_ADVANCED = 12935,
    IDC_FIND_WHAT = 12932,
    IDC_OPTIONS = 12931,
  };
  static constexpr int kRows = 4;
  static constexpr int kFieldLists[kRows] = {12960, 12955, 12951, 12947};
  static constexpr int kComparisonLists[kRows] = {12958, 12954, 12950, 12946};
  static constexpr int kContents[kRows] = {12957, 12953, 12949, 12945};
  static constexpr int kLinkLists[kRows - 1] = {12956, 12952, 12948};
  enum EScope : int { kActiveSubChart = 0, kSelection = 1, kEntireChart = 2 };

  CAdvancedFindDlg(XProject* project, CXPositionArray* positions, XChSubChart* subChart, CWnd* parent);

  void SetHolder(CFindHolderImpl* holder) { m_holder = holder; }
  void ChangeData(XProject* project, CXPositionArray* positions, XChSubChart* subChart, CWnd* parent, bool keep);
  // A step to the next or previous result; from the menu the direction is relative to the search.
  void FindNext(bool fromMenu, bool forward);
  // The find itself (Find All / Find Next, Enter).
  void OnOK() override;
  void OnCancel() override;
  void doFindFA(CFindAction* action, bool run) override;
  void ClearPosArr();
  void SetReplaceExist(bool exists) { m_replaceExists = exists; }
  bool IsAnyFinded() const { return m_positions && m_positions->GetSize() > 0; }
  bool IsEnablePrev() const { return m_positions && m_positions->GetSize() > 1; }
  bool IsEnableFindAction(bool forward) const;
  void SetActive(bool active) { m_active = active; }
  bool IsAdvanced() const;
  void SetSimpleMode(bool fromReplace = false);
  void SetAdvancedMode();
  // The view's boxes are selected; a page on "Selection" without any goes to "Active sub-chart".
  void EnableSelection(bool any);
  CWnd* GetParentView() const { return m_parent; }
  int GetScope() const { return m_scope; }

  // IXFindData
  BOOL getFindCase() override { return m_rows[0].m_matchCase; }
  BOOL getFindWholeWord() override { return m_rows[0].m_wholeWord; }
  bool getFindAllMatchingBoxes() override { return m_rows[0].m_selectAll; }
  bool getSearchDown() override { return m_rows[0].m_searchDown; }
  bool wasChanged() override { return m_changed; }
  int isAnotherCriteria(EFindCriteria row) override;
  int getCriteriaInfo(EFindCriteria row, CString& fieldName, int& comparison, CString& contents) override;
  CXFieldArray* getFieldArray() override { return m_textMode ? &m_fields : nullptr; }
  int getFirstSearchIndex(int result) override;
  void setFirstSearchIndex(int result, int offset) override;
  bool isNeedSelectInEditMode() override;
  bool isFindReplace() override { return false; }

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnFirstActivate(WPARAM, LPARAM);
  void OnChangeSelectBtn();
  void OnClickLessMore();
  void OnFieldChanged(int row);
  void OnField0Changed() { OnFieldChanged(0); }
  void OnField1Changed() { OnFieldChanged(1); }
  void OnField2Changed() { OnFieldChanged(2); }
  void OnField3Changed() { OnFieldChanged(3); }
  void OnComparisonChanged();
  void OnLinkChanged();
  DECLARE_MESSAGE_MAP()

private:
  void FillLabelName();
  // The comparisons the field's base type allows; schema -2 reads the row's field list.
  void CheckCompareOperation(int row, LONG schema = -2);
  void ApplyContentsRule(int row);
  void EnableRow(int row, bool enable);
  void ApplySelectAllRule();
  int ScopeFromButtons() const;
  void Collect();
  void ShowNoMatches();
  void SetCloseCaption();
  LONG SchemaOfField(LONG fieldId) const;
  CString PageTitle() const;
  CFindPropSheet* Sheet() const;

  XProject* m_project;
  CWnd* m_parent;
  bool m_active = true;
  XChSubChart* m_subChart;
  CFindHolderImpl* m_holder = nullptr;
  int m_next = -1;
  int m_last = 0;
  std::vector<LONG> m_fieldIds;
  CFindInfo m_rows[kRows];
  CFindInfo m_previous[kRows];
  bool m_searchedBefore = false;
  bool m_changed = false;
  CXPositionArray* m_positions;
  CXFieldArray m_fields;
  std::vector<int> m_offsets;
  int m_scope = kActiveSubChart;
  bool m_modeToggled = false;
  bool m_replaceExists = false;
  bool m_textMode = false;
};
