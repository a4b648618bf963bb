#pragma once
// The grid of field definitions in the Define Fields dialog: one row per working definition
// (deleted ones hidden, not removed) and seven columns: type icon, name, type, category,
// hyperlinked, format and options. Cell values are rebuilt from the definitions on every request;
// stored edits change the definitions, and type and category changes go to the dialog, which
// decides and warns. The cell controls are registered for other grids that show fields too.
#include <map>
#include <vector>

#include "Widgetry/CmnFieldDef.h"
#include "dialogs/fields/GridButtons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/grid/GridWnd.h"

class CCGridDefineLabels;
class CFldTypeIconCtl;
class CFldFmtFrmlCtl;

// A grid that brings controls of its own in place of the icon and format controls.
class IDerivedCustomControl {
public:
  virtual bool hasDerivedCustomCtrl() { return false; }
  virtual CFldTypeIconCtl* getIconCtl() { return nullptr; }
  virtual CFldFmtFrmlCtl* getFldFmtCtl() { return nullptr; }

protected:
  ~IDerivedCustomControl() = default;
};

// The name cell: no change may empty it.
class CFldNameCtl : public CGXEditControl {
public:
  explicit CFldNameCtl(CGXGridCore* grid) : CGXEditControl(grid, GX_IDS_CTRL_EDIT) {}
  const char* GetControlClass() const override { return "CFldNameCtl"; }
  BOOL ValidateString(const CString& text) override { return !text.IsEmpty(); }
  BOOL OnValidate(ROWCOL row, ROWCOL col) override;
};

// The type icon of a row, and the field table's header cells with their sort mark.
class CFldTypeIconCtl : public CGXControl {
public:
  explicit CFldTypeIconCtl(CGXGridCore* grid) : CGXControl(grid) {}
  const char* GetControlClass() const override { return "CFldTypeIconCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
};

// A picture with a browse button that opens the format, formula or value-map editor.
class CFldFmtFrmlCtl : public CGXControl {
public:
  explicit CFldFmtFrmlCtl(CGXGridCore* grid);
  const char* GetControlClass() const override { return "CFldFmtFrmlCtl"; }
  CRect doCalcBtnRect(const CRect& cell) const;
  void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  BOOL LButtonUp(UINT flags, CPoint point, UINT hit) override;
  BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
  virtual void doBrowse();
  virtual void doCheckMapped();

private:
  CXBrowseBtn* m_pButton;
  ROWCOL m_row = 0, m_col = 0;  // the cell the children were placed for
};

// The Type and Category lists: Up and Down step through the entries without storing, Enter
// stores, Left and Right do nothing.
class CFldTableCombobox : public CGXTabbedComboBoxWnd {
public:
  explicit CFldTableCombobox(CGXGridCore* grid) : CGXTabbedComboBoxWnd(grid) {}
  const char* GetControlClass() const override { return "CFldTableCombobox"; }
  BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;

private:
  // The entry stepped to in the current cell, not yet stored.
  ROWCOL m_row = 0, m_col = 0;
  int m_pending = -1;
};

class CFldTbl : public CGXGridWnd, public IDerivedCustomControl {
public:
  enum EColNum : int { ecnNone = 0, ecnIcon = 1, ecnName = 2, ecnType = 3, ecnCategory = 4, ecnLink = 5, ecnFormat = 6, ecnOptions = 7 };
  // The table's types: 0 formula, 1 text, 4 number, 5 picture, 6 date.
  enum : int { eftFormulaType = 0 };
  struct TValidateInfo {
    CString rejected, message;
    int state = 0;  // 1: a duplicate name
    ROWCOL row = 0, col = 0;
  };
  static constexpr UINT kIconCtl = 5413, kFmtCtl = 5414, kComboCtl = 5453;
  static constexpr UINT WM_UPDATE_ROWS_STATE = 0x96E;

  CFldTbl(CCGridDefineLabels* dialog, CCmnFieldDefList& list);
  ~CFldTbl() override;

  static CFldTbl* doCrtInDlg(UINT id, CCGridDefineLabels* dialog, CCmnFieldDefList& list);
  static void doRegAllCtls(CGXGridCore* grid);
  static void doRegCtl(UINT id, CGXGridCore* grid);
  static UINT getIconID() { return kIconCtl; }
  static UINT getFldFmtID() { return kFmtCtl; }

  CCmnFieldDef* getFldDef(ROWCOL row);
  int getFldType(ROWCOL row) { return row ? getFldTypeByFD(getFldDef(row)) : 0; }
  static int getFldTypeByFD(const CCmnFieldDef* field);
  CCmnFieldDef* getSelectedFldDef(ROWCOL* row);
  bool isRowsSelected();
  bool isFieldDefSelected(const CCmnFieldDef* field) const;
  bool needMarkCol(EColNum column, bool& ascending) const;
  CImageList& getImgList() { return m_images; }
  CCGridDefineLabels* getDialog() const { return m_pDialog; }
  ROWCOL GetRowCount() override;
  ROWCOL GetColCount() override { return 7; }

  void doAddFld(EFieldSchema schema, CString name, bool quiet, bool hyperlinked);
  void doDeleteFld(bool ask);
  bool isValidFld(TValidateInfo** info);
  void returnToInvalidCell();
  void doFormat(ROWCOL row);
  void doFormula(ROWCOL row);
  void doHideFieldDefRow(const CCmnFieldDef* field);
  void doLayoutColumns(bool fixed);
  void doSortByColumn(EColNum column);
  // The table's type names, as the Type list shows them.
  const CString& typeName(int type) const;

  // Grid overrides
  void OnGridInitialUpdate() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
  void OnModifyCell(ROWCOL row, ROWCOL col) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  BOOL OnLButtonHitHeader(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  void OnChangedSelection() override;

  // Bulk changes draw once, when the outermost scope ends.
  class CUpdateScope {
  public:
    explicit CUpdateScope(CFldTbl& table);
    ~CUpdateScope();
    CUpdateScope(const CUpdateScope&) = delete;
    CUpdateScope& operator=(const CUpdateScope&) = delete;

  private:
    CFldTbl& m_table;
    bool m_outer;
  };

protected:
  LRESULT OnUpdateRowsState(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CString typeList(const CCmnFieldDef* field);
  int dosort(const CCmnFieldDef* a, const CCmnFieldDef* b) const;
  void startEditing(ROWCOL row, ROWCOL col);
  std::vector<ROWCOL> selectedRows();
  const CCmnFieldDef* formulaRef(const CCmnFieldDef* field);

  CCmnFieldDefList& m_list;
  CCGridDefineLabels* m_pDialog;
  EColNum m_sortColumn = ecnNone;
  int m_sortDirection = -1;  // -1 unset, 1 ascending, 0 descending
  std::map<int, CString> m_typeNames;
  CImageList m_images;
  CGXStyle m_numberStyle, m_textStyle, m_plainStyle, m_formatStyle;
  TValidateInfo m_validate;
  bool m_bValidate = true;
  CUpdateScope* m_pScope = nullptr;
  std::vector<ROWCOL> m_selectedRows;
};
