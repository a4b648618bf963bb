#pragma once
// Directory Settings: which fields are the columns of a directory, in which order and under which
// labels, and how its rows are filled. The same dialog chooses the fields of the search results
// and of the tree panel, which the project keeps as indexes of their own. It edits the directory
// object in place; its caller saves or drops it.
#include <map>
#include <memory>
#include <vector>

#include "Widgetry/ColorPicker.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "dialogs/OwnedPropAgent.h"
#include "dialogs/controls/SmallControls.h"
#include "Widgetry/XDirectory.h"
#include "platform/ui/grid/GridWnd.h"

class CTextStyle;
class XChFieldDef;
class XChIndex;
class XProject;

// The grid's data source. Rows and columns count from 0 over the data cells: column 0 is the
// label, column 1 the field.
class ITextReceiver {
public:
  // A label cell was edited; whether the text was taken.
  virtual bool ReceiveText(int row, const CString& text) = 0;
  virtual void OnSelChange() = 0;
  virtual int GetRowsCount() = 0;
  virtual int GetColsCount() { return 2; }
  virtual void SetFormat() = 0;
  virtual bool CanResetLabel(int row, int col) = 0;
  virtual void ResetLabel() = 0;
  // The text style of a data cell (null: the grid's defaults) and its row's fill colour.
  virtual const CTextStyle* GetTextStyle(ROWCOL row, ROWCOL col, COLORREF* fill, bool merged) = 0;
  virtual ~ITextReceiver() = default;
};

class CDirectoryGrid : public CGXGridWnd {
public:
  // Posted to itself after selection changes, so that a burst of them gives one notice.
  static constexpr UINT UM_SELCHANGE_DEFERRED = 2385;
  // The label cell's context menu.
  enum : UINT { ID_USE_ORIGINAL_LABEL = 32773, ID_FORMAT = 32774 };

  explicit CDirectoryGrid(ITextReceiver* receiver) : m_receiver(receiver) {}

  void OnGridInitialUpdate() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
  void OnChangedSelection() override;
  BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  void SetDataRows(ROWCOL rows);
  // The grid lines on or off.
  void ShowLines(bool on);
  // Each data column takes half of the width.
  void LayoutColumns();
  // The selected data rows from 0, in ascending order; the current cell's when none is selected.
  std::vector<int> SelectedRows();

protected:
  void OnSize(UINT kind, int cx, int cy);
  void OnRButtonDown(UINT flags, CPoint point) override;
  LRESULT OnDeferredSelChange(WPARAM, LPARAM);
  void OnFormat();
  void OnUseOriginalLabel();
  DECLARE_MESSAGE_MAP()

private:
  void NoteSelectionChange();

  ITextReceiver* m_receiver;
  const double m_firstShare = 0.5;
  ROWCOL m_rows = 0;
  bool m_selChangePending = false;
};

// As the property agent of the format sheet it stands for the selected cells: a label cell for
// its label's text style, a field cell for the column's other properties.
class CDirectoryDlg : public ETSLayoutDialog, public ITextReceiver, public COwnedPropAgent {
public:
  enum EMode : int { emDirectory = 0, emSearch = 1, emTree = 2 };
  enum {
    IDD = 5310,
    IDC_DESCRIPTION = 5220,
    IDC_NAME_LABEL = 5225,
    IDC_NAME = 5219,
    IDC_FIELDS_LABEL = 5227,
    IDC_FIELDS = 1120,
    IDC_ADD = 1013,
    IDC_REMOVE = 1004,
    IDC_ADD_ALL = 1014,
    IDC_REMOVE_ALL = 1065,
    IDC_GRID_LABEL = 5278,
    IDC_GRID = 5277,
    IDC_UP = 1005,
    IDC_DOWN = 1008,
    IDC_FORMAT = 5362,
    IDC_GRID_GROUP = 5390,
    IDC_SHOW_GRID = 5295,
    IDC_ODD_LABEL = 5391,
    IDC_ODD_COLOR = 1009,
    IDC_EVEN_LABEL = 5392,
    IDC_EVEN_COLOR = 1010,
  };
  static constexpr const WCHAR* s_lpszProfSection = u"ProfilePgStg";

  CDirectoryDlg(XProject* project, XDirectory* directory, CWnd* parent, const WCHAR* profileSection);
  ~CDirectoryDlg() override;

  EMode GetSetupMode() const { return m_mode; }
  int GetHelpID() override;
  // Refills the grid.
  void Activate() { RefillGrid(); }
  XDirectory* GetDirectory() const { return m_directory.get(); }
  CDirectoryGrid& Grid() { return *m_grid; }
  CListCtrl& FieldList() { return m_fields; }
  CColorPicker& OddPicker() { return m_odd; }
  CColorPicker& EvenPicker() { return m_even; }

  bool ReceiveText(int row, const CString& text) override;
  void OnSelChange() override { refreshState(); }
  int GetRowsCount() override { return int(m_directory->columns.size()); }
  void SetFormat() override;
  bool CanResetLabel(int row, int col) override;
  void ResetLabel() override;
  const CTextStyle* GetTextStyle(ROWCOL row, ROWCOL col, COLORREF* fill, bool merged) override;

  // What the format sheet reads and writes through this window.
  void GetProps(LONG variant, IXPropAnalyzer* analyzer, IXPropSelector* selector) override;
  LONG GetPropIds(const EXProperty** ids) override;
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;
  bool setXProp(XProperty* property, LONG mask) override;

  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();
  void OnUp();
  void OnDown();
  void OnShowGrid();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCpnSelEndOK(WPARAM colour, LPARAM id);
  void OnLvnItemchangedPbidxFields(NMHDR* notice, LRESULT* result);
  void OnNMDblclkPbidxFields(NMHDR* notice, LRESULT* result);
  void OnToolTipText(UINT id, NMHDR* notice, LRESULT* result);
  void OnSize(UINT kind, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  bool IsEligible(XChFieldDef* field) const;
  XPtr<XChFieldDef> FieldOf(const XProfDirItem& item) const;
  bool IsListed(const XProfDirItem* item) const;
  // The project's field definitions in its order.
  std::vector<XPtr<XChFieldDef>> ProjectFields() const;
  void FillFieldMap();
  void RefillFields();
  void RefillGrid();
  // The row's label and field name, or the field name across both cells of a merged row.
  void ShowRow(ROWCOL row);
  void refreshState();
  void TakeName();
  // The selected data cells as (row, label cell) pairs; the current cell when none is selected.
  std::vector<std::pair<int, bool>> SelectedCells();
  bool doSetXProp(XProperty* property, LONG mask);
  void RedrawCells();
  void Enable(int id, bool on);
  // Moves the items of the rows (in that order) to consecutive places from `target` on, one
  // step each in the direction given.
  void MoveRows(const std::vector<int>& rows, int target, int step);

  XProject* m_project;
  XPtr<XDirectory> m_directory;
  EMode m_mode = emDirectory;
  int m_resetRow = -1;
  std::vector<XPtr<XProfDirItem>> m_rows;
  // Every eligible field's item: the directory's own, else one made for the dialog.
  std::map<XChFieldDef*, XPtr<XProfDirItem>> m_fieldMap;
  CNoTrackListCtrl m_fields;
  CColorPicker m_even, m_odd;
  std::unique_ptr<CDirectoryGrid> m_grid;
  bool m_initialising = false;
};

// Loads the index (a new directory when null), runs the dialog until its name is given and free,
// and saves it; false when the user cancelled.
bool DoCallDirictoryDlg(XProject* project, XChIndex* index, CWnd* parent);
