#pragma once
// "Mapping": the value map of one mapped working field, as rows of a key (Value), the value it
// maps to (Maps To) and the default mark, with the field the keys are read from and whether keys
// compare in their letter case. The grid edits the rows' working copies; OK commits them and builds
// the field's new engine map, staying open while a row does not convert; Cancel puts the field
// back as it was.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Widgetry/CmnFieldDef.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/grid/GridWnd.h"

class CCGridDefineLabels;
class CMapTable;
class CMappingDlg;
class CXBrowseBtn;
struct tagXOFN;

// "Import": where value mappings come from (a workbook or the chart) and how they meet the rows.
class CMapImport : public CHelpDlg {
public:
  enum { IDD = 5443, IDC_FROM_FILE = 5423, IDC_FROM_CHART = 5424, IDC_IGNORE_FIRST = 5425, IDC_DELETE_EXISTING = 5426,
         IDC_REPLACE = 5432 };
  explicit CMapImport(CWnd* parent) : CHelpDlg(IDD, parent) {}
  int GetHelpID() override { return 289; }
  bool m_bFromFile = true, m_bIgnoreFirstRow = true, m_bDeleteExisting = false, m_bReplace = true;
  // The workbook chosen at OK.
  CString m_strPath;
  // The open dialog that asks for the workbook; the program's own unless a test puts another.
  using FileDialog = BOOL (*)(tagXOFN* request);
  static void SetFileDialog(FileDialog dialog);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnFromChart();
  void OnFromFile();
  void OnDeleteExisting();
  DECLARE_MESSAGE_MAP()

private:
  bool checked(int id) const;
};

// "Import from chart": the distinct values a field takes in the chart become keys.
class CMapChartImport : public CHelpDlg {
public:
  enum { IDD = 5445, IDC_FIELD = 5429, IDC_PREVIEW = 5430 };
  CMapChartImport(XProject* project, bool checkDuplicates, CMappingDlg* mapping);
  int GetHelpID() override { return 5; }
  // The texts of the field's values in the chart, each once, in character-code order.
  static std::vector<CString> ValuesOf(XProject* project, CCmnFieldDef* field);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnFieldChange();
  DECLARE_MESSAGE_MAP()

private:
  CCmnFieldDef* selected() const;
  XPtr<XProject> m_project;
  bool m_bCheckDuplicates;
  CMappingDlg* m_pMapping;
};

// The Value cells: the key typed, or taken from the keys that the chart suggests and no other row
// has yet.
class CGXClearCmb : public CGXComboBox {
public:
  explicit CGXClearCmb(CMapTable* grid);
  void OnFillDroppedList(std::vector<CString>& items, ROWCOL row, ROWCOL col) override;
  // Typing the beginning of a longer free suggestion opens the list.
  void OnEditChanged(const CString& text, ROWCOL row, ROWCOL col) override;

private:
  CMappingDlg* dialog() const;
  CMapTable* m_pTable;
};

// The Maps To cells: for number and money fields only a sign, digits and separators pass; a
// picture field's cell has a browse button.
class CEditCtl : public CGXEditControl {
public:
  CEditCtl(CMapTable* grid, CCmnFieldDef* field);
  BOOL OnValidate(ROWCOL row, ROWCOL col) override;
  void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
  void OnClickedButton(CGXChild* child) override;
  CGXChild* browseButton() const { return m_pBrowse; }

private:
  CMapTable* m_pTable;
  CCmnFieldDef* m_pField;
  CGXChild* m_pBrowse = nullptr;  // owned by the control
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
  // A press on another cell than the current one waits for the current cell's check.
  BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  // An empty grid with the keyboard focus shows a frame.
  void OnDrawTopDC(CDC* dc) override;
  void setOutline(bool on);
  bool outline() const { return m_bOutline; }
  CMappingDlg* dialog() const { return m_pDialog; }

protected:
  // The middle button neither moves the current cell nor selects, as the right one does not.
  void OnMButtonDown(UINT, CPoint) override {}

private:
  // Cell (row, column) current, or the focus out of the grid to the control.
  void leaveTo(int control);
  CMappingDlg* m_pDialog;
  bool m_bOutline = false;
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
  CCGridDefineLabels* owner() const { return m_pParent; }
  bool matchCase() const;
  // The message of a Value text that may not stand, empty when it may.
  CString checkValue(ROWCOL row, const CString& text) const;
  // The current cell's check before another action; false after its message.
  bool validateCurrent();
  void refresh(bool store);
  void updateArrows();
  CMapTable* table() const { return m_pTable.get(); }
  // The keys the chart suggests for the selected key field, by their normalised text.
  const std::map<CString, CString>& suggestions() const { return m_suggestions; }
  // Whether no row but `row` has the suggestion as its key.
  bool isFree(const CString& suggestion, ROWCOL row) const;
  // The suggestions and, when asked, the rows' order for the selected key field.
  void doKeyFieldChange(bool sort);
  // A picture chosen for the current row's Maps To.
  void browsePicture();
  // The open dialog the picture browse runs; the program's own unless a test puts another.
  using PictureDialog = BOOL (*)(tagXOFN* request);
  static void SetPictureDialog(PictureDialog dialog);
  // The save dialog of Export, likewise.
  static void SetExportDialog(PictureDialog dialog);
  BOOL PreTranslateMessage(MSG* message) override;
  const CToolTipCtrl& toolTips() const { return m_toolTips; }

  // A row from an import: an empty key is ignored, a key present already only takes the value
  // (duplicate mode 1 with replace), a new key becomes a new row; "Default" marks the default.
  void importRow(const CString& key, const CString& value, const CString& comparator, bool isDefault, int duplicates,
                 bool replace);
  void removeAllRows();
  void buildImportIndex();
  void selectKeyField(LONG id);
  void doRunImport(CMapImport* import);
  void OnImport() { doRunImport(nullptr); }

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
  void OnExport();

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
  std::set<CString> m_importIndex;
  std::map<CString, CString> m_suggestions;
  std::unique_ptr<CMapTable> m_pTable;
  CToolTipCtrl m_toolTips;
};
