#pragma once
// The Define Constants dialog: the project's named constants in a table, to add, rename, retype,
// change and delete. It reaches the project only through the caller's constant editor, and
// writes nothing before OK; then what changed goes in as one undoable step named "Constants".
#include <memory>
#include <vector>

#include "VLZtxx/records/CConstantStyle.h"
#include "ZTChart/view/IConstantEdit.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/grid/GridWnd.h"

class CDefineConstantDlg;
class XChConstant;

// The type icon: 5 text, 1 number, 6 date.
class CCnstTypeIconCtl : public CGXImageCell {
public:
  using CGXImageCell::CGXImageCell;
  const char* GetControlClass() const override { return "CCnstTypeIconCtl"; }
};

// The name and value cells.
class CCnstNameCtl : public CGXEditControl {
public:
  explicit CCnstNameCtl(CGXGridCore* grid) : CGXEditControl(grid, GX_IDS_CTRL_EDIT) {}
  const char* GetControlClass() const override { return "CCnstNameCtl"; }
};

// The type list: a choice is stored at once, so icon and value follow it.
class CCnstTableCombobox : public CGXTabbedComboBoxWnd {
public:
  using CGXTabbedComboBoxWnd::CGXTabbedComboBoxWnd;
  const char* GetControlClass() const override { return "CCnstTableCombobox"; }
};

class CDefineConstantTbl : public CGXGridWnd {
public:
  enum EColumn : ROWCOL { ecnIcon = 1, ecnName = 2, ecnType = 3, ecnValue = 4 };
  static constexpr WORD kIconCtl = 12439, kNameCtl = 52512, kComboCtl = 12263;
  static constexpr LONG kTodayId = 100;  // the built-in constant, read-only

  // One row: the name in the record's value, its type code (3 text, 7 number, 8 date), the value as
  // shown and typed, and the project constant it stands for (null for a new row).
  struct CConstantDesc : CConstantStyle {
    CString m_valueText;
    XPtr<XChConstant> m_constant;
    // As loaded, to tell what OK has to write.
    CString m_loadedName, m_loadedText;
    int32_t m_loadedType = 0;
    CString Name() const { return CString(value.GetText()); }
    bool IsReadOnly() const;
    bool IsChanged() const;
  };

  explicit CDefineConstantTbl(CDefineConstantDlg* dialog);
  ~CDefineConstantTbl() override;

  const std::vector<CConstantDesc>& Rows() const { return m_rows; }
  const std::vector<XPtr<XChConstant>>& Deleted() const { return m_deleted; }
  void LoadRows(IConstantEdit* editor);
  void AddRow();
  bool CanDelete();
  void DeleteRows();
  void LayoutColumns();
  // Stores a pending edit; false (with the warning text set) when the current cell is refused.
  bool ValidateCurrent();

  ROWCOL GetRowCount() override { return ROWCOL(m_rows.size()); }
  ROWCOL GetColCount() override { return 4; }
  void OnGridInitialUpdate() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
  void OnModifyCell(ROWCOL row, ROWCOL col) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnChangedSelection() override;

private:
  std::vector<ROWCOL> selectedRows();
  // The text converted to the type and back; false when it does not convert.
  bool convertText(const CString& text, int type, CString& converted);
  CString failureText(int type) const;

  CDefineConstantDlg* m_pDialog;
  std::vector<CConstantDesc> m_rows;
  std::vector<XPtr<XChConstant>> m_deleted;
  CImageList m_images;
  bool m_bSetUp = false;
};

class CDefineConstantDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 5418;
  static constexpr int IDC_TABLE = 5396, IDC_ADD = 5387, IDC_DELETE = 5388;

  CDefineConstantDlg(IConstantEdit* constants, CWnd* parent);
  ~CDefineConstantDlg() override;

  int GetHelpID() override { return 279; }
  bool IsEditingEnabled();
  // On failure shows the table's warning and gives it the focus.
  bool ValidateEditField();
  void updateBtnState();
  void initLayout();
  IConstantEdit* GetConstantEdit() const { return m_constants; }
  CDefineConstantTbl* GetTable() const { return m_table.get(); }

  void OnAdd();
  void OnDelete();

  BOOL PreTranslateMessage(MSG* message) override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  IConstantEdit* m_constants;
  std::unique_ptr<CDefineConstantTbl> m_table;
};
