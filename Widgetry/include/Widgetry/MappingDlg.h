#pragma once
// "Mapping": the value map of one mapped working field, as rows of a key (Value), the value it
// maps to (Maps To) and the default mark, with the field the keys are read from and whether keys
// compare in their letter case. The grid edits the rows' working copies; OK commits them and builds
// the field's new engine map, staying open while a row does not convert; Cancel puts the field
// back as it was.
#include <memory>
#include <vector>

#include "Widgetry/CmnFieldDef.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/grid/GridWnd.h"

class CCGridDefineLabels;
class CMappingDlg;

// The Maps To cells: for number and money fields only a sign, digits and separators pass.
class CEditCtl : public CGXEditControl {
public:
  CEditCtl(CGXGridCore* grid, CCmnFieldDef* field) : CGXEditControl(grid, 5449), m_pField(field) {}
  BOOL OnValidate(ROWCOL row, ROWCOL col) override;

private:
  CCmnFieldDef* m_pField;
};

class CMapTable : public CGXGridWnd {
public:
  enum EColumn : ROWCOL { ecComparator = 1, ecValue = 2, ecMapsTo = 3, ecDefault = 4 };
  explicit CMapTable(CMappingDlg* dialog) : m_pDialog(dialog) {}
  ROWCOL GetRowCount() override;
  ROWCOL GetColCount() override { return 4; }
  void OnGridInitialUpdate() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnChangedSelection() override;

private:
  CMappingDlg* m_pDialog;
};

class CMappingDlg : public CHelpDlg, public IErrorTypeInfo {
public:
  enum {
    IDD = 5442,
    IDC_UP = 4905,
    IDC_DOWN = 4906,
    IDC_GRID = 4907,
    IDC_KEY_FIELD = 5418,
    IDC_ADD = 5419,
    IDC_DELETE = 5420,
    IDC_EXPORT = 5421,
    IDC_IMPORT = 5422,
    IDC_MATCH_CASE = 5432,
  };
  static constexpr UINT WM_REFRESH_GRID = 0x913;

  CMappingDlg(CCmnFieldDef* field, CCGridDefineLabels* parent);
  ~CMappingDlg() override;
  int GetHelpID() override { return 289; }

  std::vector<CCmnFieldDef::CMapRow*>& workingRows() { return m_rows; }
  CCmnFieldDef::CMapRow* rowAt(ROWCOL row) const;
  CCmnFieldDef* field() const { return m_pField; }
  bool matchCase() const;
  // The message of a Value text that may not stand, empty when it may.
  CString checkValue(ROWCOL row, const CString& text) const;
  // The current cell's check before another action; false after its message.
  bool validateCurrent();
  void refresh(bool store);
  void updateArrows();
  CMapTable* table() const { return m_pTable.get(); }

  bool ReportKeyError(CCmnFieldDef::CMapRow* row) override;
  bool ReportValueError(CCmnFieldDef::CMapRow* row) override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

public:
  void OnAdd();
  void OnDelete();
  void OnMoveUp();
  void OnMoveDown();
  void OnKeyFieldChange();

protected:
  LRESULT OnRefreshGrid(WPARAM store, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CCmnFieldDef* selectedKey() const;
  void sortRows();
  void move(int by);
  bool report(CCmnFieldDef::CMapRow* row, const CString& text, CMapTable::EColumn column);

  CCmnFieldDef* m_pField;
  CCGridDefineLabels* m_pParent;
  bool m_bCommitted = false;
  CCmnFieldDef::CMapRow* m_pInitialDefault;
  CCmnFieldDef* m_pInitialKey;
  XPtr<CMapsTo6> m_initialMap;
  bool m_bInitialMatchCase = false;
  std::vector<CCmnFieldDef::CMapRow*> m_rows;
  std::vector<CCmnFieldDef::CMapRow*> m_removed;
  std::vector<CCmnFieldDef::CMapRow*> m_added;
  std::unique_ptr<CMapTable> m_pTable;
};
