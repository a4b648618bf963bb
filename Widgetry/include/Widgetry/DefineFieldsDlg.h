#pragma once
// "Define Fields": the user adds, deletes, renames and types the fields of a working list, makes
// formula and mapped fields and chooses formats. The dialog never writes the project: its caller
// applies the list when it ends with OK. The field table calls back here for every decision on
// types, categories, formulas and deletions.
#include <memory>
#include <vector>

#include "Widgetry/CmnFieldDef.h"
#include "Widgetry/SelectFieldsDlg.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/XChartApp.h"
#include "sheets/ApplyDottedLine.h"

class CFldTbl;
class IXPropSheetCallBack;

// The list's chart-level properties (the chart style with the duplicate settings, and the two
// properties that format shown duplicates) are read by the caller before the dialog opens.
// While open it hears of the project's changes: field types changed elsewhere re-type its formulas.
class CCGridDefineLabels : public CHelpDlg,
                           public CSelectFieldsDlg::IFieldReciever,
                           public IApplyDottedLine,
                           public INotifyElement {
public:
  enum {
    IDD = 5410,
    IDC_GRID = 5386,
    IDC_ADD = 5387,
    IDC_DELETE = 5388,
    IDC_PREDEFINED = 5389,
    IDC_DUPLICATES = 5398,
    IDC_ADD_MAPPED = 5431,
  };

  CCGridDefineLabels(CCmnFieldDefList& list, IXPropSheetCallBack* callback, CWnd* parent);
  ~CCGridDefineLabels() override;
  int GetHelpID() override { return 5; }

  CCmnFieldDefList& getCmnFieldDefList() { return m_list; }
  void getFieldDefList(CCmnFieldDefList** list) {
    if (list) *list = &m_list;
  }
  CFldTbl* getTable() const { return m_pTable.get(); }
  CCmnFieldDef* getSelectedFieldDef();

  // What the field table asks.
  virtual bool ChangeFieldType(CCmnFieldDef* field, int type);
  virtual bool ChangeFieldCategory(CCmnFieldDef* field, EFieldSchema schema);
  virtual void checkFormulas(bool deletion, CCmnFieldDef* field, bool fit, int type, bool withMapped);
  // 7 (No): the user refused the change; 6 (Yes): accepted; 0: nothing was asked.
  virtual int doExpressionWarning(const std::vector<XChFieldDef*>& removed);
  virtual void correctFormulas(CCmnFieldDefArray& dependents);
  // Formula conditions that use a deleted field are dropped.
  virtual void correctExpressions();
  virtual void doCheckForPrimaryEmail();
  virtual void doUpdateAddMapBtnState();
  virtual void updateBtnState();
  virtual void doFormat(CCmnFieldDef* field);
  virtual bool doFormula(CCmnFieldDef* field);
  virtual bool doMappedField(CCmnFieldDef* field, bool makeMapped, bool showDialog);
  void doChangeMapValues(CCmnFieldDef* field, EFieldSchema schema, XProperty* format);
  bool isFDKeyForMap(const CCmnFieldDef* key, CCmnFieldDef* mapped) const;
  CCmnFieldDefArray& dependents() { return m_dependents; }
  CWnd* addButton() const { return GetDlgItem(IDC_ADD); }
  CWnd* cancelButton() const { return GetDlgItem(IDCANCEL); }

  // IFieldReciever
  void* OnStartAdd() override;
  void AddField(EFieldSchema schema, const CString& name, bool hyperlinked) override;
  void OnFinishAdd(void* token) override;

  // IApplyDottedLine: the duplicates dialog reads and writes the list's duplicate settings.
  void InitKeyControls(CComboBox* keys, CButton* identify, CButton* autoUpdate) override;
  void Apply(LONG keyField, bool autoUpdate, LONG showMode, LONG showField1, LONG showField2) override;
  bool CanAutoUpdate(LONG) override { return true; }
  LONG FillShowFieldCombo(CComboBox* combo, bool second) override;
  void FillFormatProperties(CStdPropList* list) override;
  LONG dottedLineField() const { return m_nDottedLineId; }

  // INotifyElement: only the project's field-type changes concern the dialog.
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Nothing typed is checked or kept.
  void OnCancel() override;
  void OnAdd();
  void OnAddMapped();
  void OnDelete();
  void OnPredefined();
  void OnDuplicates();
  BOOL PreTranslateMessage(MSG* message) override;
  DECLARE_MESSAGE_MAP()

private:
  // The table's refusal shown, and the user put back in the cell; false then.
  bool validTable();
  void collect(bool deletion, CCmnFieldDef* field, bool fit, int type, bool withMapped);
  void correctAllChilds(CCmnFieldDef* field);

  CCmnFieldDefList& m_list;
  IXPropSheetCallBack* m_pCallback;
  std::unique_ptr<CFldTbl> m_pTable;
  CCmnFieldDefArray m_dependents;
  LONG m_nDottedLineId = -1, m_nOpeningDottedId = -1;
  bool m_bDottedOption = false, m_bOpeningOption = false;
  std::vector<CString> m_dependentNames;
  XChartApp* m_pHub = nullptr;
};

// Runs the dialog over the list: IDOK or IDCANCEL.
INT_PTR DoSetupFields(CCmnFieldDefList& list, IXPropSheetCallBack* callback, CWnd* parent);
