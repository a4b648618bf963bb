#pragma once
// The Replace page of the find window and the small "Replace" dialog that steps through the
// occurrences: the page collects every occurrence of a text in the chosen boxes and fields, the
// dialog replaces one, all, or goes to the next; the chart view makes each replacement
// (UM_REPLACE_FIELD). Date fields are found and replaced through date pickers.
#include <memory>
#include <vector>

#include "ZTViewCtrl/FindCriteria.h"
#include "ZTViewCtrl/FindHolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"

class CFindHolderImpl;
class CFindPropSheet;
class QDateTimeEdit;
class XChSubChart;
class XProject;

// A date picker over an edit of the page, in a field definition's date format.
class CMySecDate : public CWnd {
public:
  // Stands in for the control (which it hides), made once at its place.
  bool Attach(CWnd* control, const CString& qtFormat);
  // Gives the control back.
  void Restore();
  bool IsShown() const;
  void SetDate(double date);
  double GetDate() const;
  // The date as the picker shows it.
  CString GetText() const;
  // A date as the picker would show it.
  CString Format(double date) const;

private:
  bool m_created = false;
  CWnd* m_control = nullptr;
  QDateTimeEdit* m_edit = nullptr;
};

// What one press of a Replace page button asks.
struct CReplaceRequest {
  bool matchCase = false;
  bool wholeWord = false;
  CString findText;
  CString replaceText;
  CString fieldName;
  LONG scope = 1;  // 1 active sub-chart, 2 entire chart, 3 selection
  // The replacement is not compared: a new one replaces the same occurrences.
  bool Differs(const CReplaceRequest& other) const {
    return matchCase != other.matchCase || wholeWord != other.wholeWord || findText != other.findText ||
           fieldName != other.fieldName || scope != other.scope;
  }
};

class CFndReplace;

class CReplaceActionDlg : public CDialog {
public:
  enum { IDD = 12962, IDC_FIND_NEXT = 12901, IDC_REPLACE = 12899, IDC_REPLACE_ALL = 12898 };
  explicit CReplaceActionDlg(CWnd* parent);

  void SetData(CWnd* view, CFndReplace* page, CXFieldArray* fields, IXFindData* request);
  // One step: replace the current occurrence (or only go on to the next), or replace them all.
  void DoReplace(bool replacing);
  void DoReplaceAll();
  void SetIndex(int index) { m_index = index; }
  int GetIndex() const { return m_index; }
  void SetRestart() { m_restart = true; }

protected:
  void OnOK() override { DoReplaceAll(); }
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnFindNext() { DoReplace(false); }
  void OnReplace() { DoReplace(true); }
  DECLARE_MESSAGE_MAP()

private:
  CWnd* m_view = nullptr;
  CFndReplace* m_page = nullptr;
  CXFieldArray* m_fields = nullptr;
  IXFindData* m_request = nullptr;
  bool m_replacingEnabled = true;
  bool m_restart = false;
  int m_index = 0;
};

class CFndReplace : public CPropertyPage, public IXFindData {
public:
  enum {
    IDD = 12912,
    IDC_FIND_TEXT = 12928,
    IDC_REPLACE_TEXT = 12926,
    IDC_OPTIONS = 12925,
    IDC_REPLACE_ALL = 12915,
    IDC_MORE = 12914,
    IDC_FIND_NEXT = 12913,
    IDC_FIELD = 12918,
    IDC_WHOLE_WORD = 12917,
    IDC_MATCH_CASE = 12916,
    IDC_ENTIRE_CHART = 12923,
    IDC_ACTIVE_SUBCHART = 12922,
    IDC_SELECTION = 12921,
  };
  enum EMode : int { kReplace = 0, kReplaceAll = 1, kFindNext = 2 };

  CFndReplace(XProject* project, CXFieldArray* fields, XChSubChart* subChart, CWnd* parent);
  ~CFndReplace() override;

  void SetHolder(CFindHolderImpl* holder) { m_holder = holder; }
  void ChangeData(XProject* project, CXFieldArray* fields, XChSubChart* subChart, CWnd* parent, bool keep);
  void FillLabelName();
  void FillFindList();
  // A number or money replacement for the field: its separators and currency sign go, and what
  // is left must be digits; the cleaned text is kept as the replacement.
  bool CheckUserInput(LONG fieldId);
  // The press of a button in its mode; 0 when it ended early.
  int doReplace();
  void ClearFieldArr();
  void SetSearchAgain() { m_searchAgain = true; }
  bool IsReplacing() const { return m_replacing; }
  void SetReplacing(bool replacing) { m_replacing = replacing; }
  void SetActive(bool active) { m_active = active; }
  XChSubChart* getSubchart() const { return m_subChart; }
  CWnd* GetParentView() const { return m_parent; }
  void EnableSelection(bool any);
  bool IsAdvanced() const;
  void SetSimpleMode();
  void SetAdvancedMode();
  // The offsets of the occurrences, parallel to the view's field results.
  std::vector<int>& Offsets() { return m_offsets; }

  // IXFindData
  BOOL getFindCase() override { return m_request.matchCase; }
  BOOL getFindWholeWord() override { return m_request.wholeWord; }
  int getCriteriaInfo(EFindCriteria row, CString& fieldName, int& comparison, CString& contents) override;
  bool replaceWith(CString& text) override {
    text = m_replacement;
    return true;
  }
  CFindDate* getReplaceDate() override { return &m_replaceDate; }
  CFindDate* getFindDate() override { return &m_findDate; }
  CString getFormat() override { return m_format; }
  int getFirstSearchIndex(int result) override;
  void setFirstSearchIndex(int result, int offset) override;
  bool isNeedSelectInEditMode() override { return true; }
  bool isFindReplace() override { return true; }

  void OnReplace() { Press(kReplace); }
  void OnRplcAll() { Press(kReplaceAll); }
  void OnFndNext() { Press(kFindNext); }

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override { OnReplace(); }
  void OnCancel() override;
  void OnChangeFieldDef();
  void OnClickLessMore();
  DECLARE_MESSAGE_MAP()

private:
  void Press(EMode mode);
  LONG ChosenField() const;
  LONG SchemaOfField(LONG fieldId) const;
  CReplaceRequest ReadRequest() const;
  bool SearchNeeded(const CReplaceRequest& request) const;
  CFindPropSheet* Sheet() const;
  XIFHolder* Host() const;

  EMode m_mode = kReplace;
  bool m_active = true;
  bool m_searchForced = false;
  bool m_replacing = false;
  CWnd* m_parent;
  XProject* m_project;
  CXFieldArray* m_fields;
  XChSubChart* m_subChart;
  CFindHolderImpl* m_holder = nullptr;
  CReplaceRequest m_request;
  LONG m_fieldId = -1;
  CFindDate m_findDate;
  CFindDate m_replaceDate;
  CString m_format;
  CString m_replacement;
  std::vector<int> m_offsets;
  std::vector<LONG> m_fieldIds;
  bool m_searchAgain = false;
  std::unique_ptr<CReplaceRequest> m_last;
  CMySecDate m_findPicker;
  CMySecDate m_replacePicker;
};
