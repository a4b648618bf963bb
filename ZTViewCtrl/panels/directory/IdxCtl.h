#pragma once
// The Directory panel's grid: the persons of a project in the columns of one directory, one row
// per person. Cells are composed on demand from the person list and two prepared styles per
// column; nothing is copied into the kit.
//
// Layout: row 0 and column 0 are hidden; row 1 holds the labels; column 1 the assignment icon
// (0 in the label row, 1 for an assigned person, 2 for an unassigned one); persons start at row 2
// and directory columns at column 2.
#include <list>
#include <memory>
#include <set>
#include <vector>

#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CGridPages;
class CPersonsPalette;
class CPrinterDC;
class CZTPrintPreview;
class IDirectoryEdit;
class XLocaleInfo;
class XUpdator;
namespace vlxpu {
class IPUPicture;
}

class CIdxCtl : public CGXGridWnd, public IPrintFromPreviewOwner, public IZTEditor {
public:
  enum EChoices : int32_t { Dynamic = 0, SelectionOnly = 1, Orphans = 2, EntireChart = 3, AllRecords = 4 };
  enum EAssigned : int32_t { eaAll = 0, eaAssigned = 1, eaOrphans = 2 };
  // The cell controls.
  static constexpr WORD IDC_ASSIGN_ICON = 12121, IDC_VALUE = 12122, IDC_PHOTO = 12123, IDC_LINK_EDIT = 12237,
                        IDC_EDIT = 12209, IDC_DATE = 12210, IDC_MONEY = 12187, IDC_AMOUNT = 12198;
  // Posted to the panel.
  static constexpr UINT UM_NEWFIND = WM_USER + 1302, UM_DELETEPERSONS = WM_USER + 1374;
  // Over the icon of the one selected unassigned person.
  static constexpr UINT IDC_DRAG_CURSOR = 12094;
  // Over a cell's link.
  static constexpr UINT IDC_LINK_CURSOR = 12099;
  static constexpr ROWCOL kLabelRow = 1, kIconCol = 1, kFirstRow = 2, kFirstCol = 2;
  static constexpr int kIconWidth = 24;
  // The label cell's mark attribute.
  static constexpr WORD kLabelMark = 5;

  // One sort key: a directory column (0-based; -1 none) and its direction.
  struct CSortEl {
    int column = -1;
    bool ascending = true;
  };
  // One listed person.
  struct CIdxEl {
    XPtr<XChPerson> person;
  };
  // One directory item as a column.
  struct CIdxColumn {
    XPtr<XChIndexItem> item;
    XPtr<XChFieldDef> fieldDef;
    CTextStyle labelText, valueText;
    // A picture column's placement of its pictures.
    CPictureStyle picture;
    CString label;
    CGXStyle labelCell, valueCell;
    // Points, 72 per inch; 0 none stored.
    int storedWidth = 0;
    EFieldType Type() const { return fieldDef ? fieldDef->GetType() : EFieldType(0); }
    bool IsPicture() const { return Type() == eftPicture; }
    bool IsLink() const { return isLink; }
    bool isLink = false;
  };
  // While the outermost lock is open nothing is drawn; closing it draws the whole grid once.
  class CUpdateLock {
  public:
    explicit CUpdateLock(CIdxCtl& grid);
    ~CUpdateLock();
    CUpdateLock(const CUpdateLock&) = delete;
    CUpdateLock& operator=(const CUpdateLock&) = delete;

  private:
    CIdxCtl& m_grid;
  };

  explicit CIdxCtl(XChartApp* app);
  ~CIdxCtl() override;
  // The grid as a visible child, initialised.
  static CIdxCtl* doCrtChld(XChartApp* app, CWnd* parent, const RECT& rect, UINT id);
  void OnInitialUpdate();

  void setXProject(XProject* project);
  void setXChIdx(XChIndex* directory);
  XProject* getXProject() const { return m_project.get(); }
  XChIndex* getXChIndex() const { return m_directory.get(); }
  EChoices getChoice() const { return m_choice; }
  void setChoice(EChoices choice) { m_choice = choice; }
  bool isLimitToSubchart() const { return m_limitToSubchart; }
  void setLimitToSubchart(bool limit) { m_limitToSubchart = limit; }
  bool isOrphansVisible() const { return m_choice == Orphans || m_choice == AllRecords; }
  COLORREF getIdxOddBkColor() const { return m_oddColour; }
  COLORREF getIdxEvenBkColor() const { return m_evenColour; }
  bool isLocked() const { return m_lockOwner != nullptr; }
  bool hasPersonData() const { return !m_persons.empty(); }
  CPersonsPalette* getPersonPalette() const;
  IDirectoryEdit* getIDirEdit() const;
  XChart* getActiveXChart() const;
  bool isEditableActiveXChart() const;
  int GetAppKind() const;
  bool isViewerApp() const { return GetAppKind() == 2; }
  bool isReaderApp() const { return GetAppKind() == 3; }

  // Rows and columns.
  CIdxEl* getIdxEl(ROWCOL row);
  CIdxColumn* getIdxColumn(ROWCOL col);
  bool getIdxColumnName(ROWCOL col, CString& name);
  bool isLabelRow(ROWCOL row) const { return m_directory && row == kLabelRow; }
  bool isIconCol(ROWCOL col) const { return m_directory && col == kIconCol; }
  bool isOrphan(XChPerson* person) const;
  bool hasStoredWidths(ROWCOL& first, ROWCOL& last);
  bool findPrsn(XChPerson* person, ROWCOL& row) const;
  bool findPrsnByUNID(LONGLONG id, ROWCOL& row) const;
  // The person of a person row; null for any other row.
  XChPerson* PersonAt(ROWCOL row);
  // The picture a picture cell shows; null for none.
  XPtr<vlxpu::IPUPicture> PictureAt(ROWCOL row, ROWCOL col);
  // Where a picture cell's picture goes: a square at the left of a cell not wider than tall and
  // where the style aligns left, at the right or centred as it aligns, the whole cell stretched.
  static CRect PictureRect(const CRect& inner, const CPictureStyle& style);

  // Filling: each empties the list, sorts afterwards and answers whether persons are listed.
  bool populateAllPersons(XChScenario* scenario, EAssigned which);
  bool populateSubchart(XChSubChart* subChart);
  // The step of the walks over every box.
  static void extractPerson(XChPosition* position, void* context);
  bool populateXChart(XChart* chart);
  bool populateDependants(const std::vector<XPtr<XChPosition>>& positions, bool withDependants, XChSubChart* limit);
  // With unassigned persons shown, the persons the change created go to the end, unsorted.
  bool updateCreatedItems(XUpdator* updator);
  void deletePrsn(XChPerson* person);
  void updatePrsnLink(XChPerson* person);

  // Sizes.
  void doFitColWidths();
  // A directory of one column fills the width beside the icons.
  void doLayoutColumns();
  int getMaxTxtHeightByCol(bool labels) const { return labels ? m_labelHeight : m_valueHeight; }
  // Width in pixels to the item's stored points, as the user's step.
  void doSetIdxColWidth(ROWCOL col, int width);

  // The prompt without a directory; the editing program shows the link cursor over it.
  bool needClickMsg() const;
  CString PromptText() const;

  // Sorting.
  void initSortInfo(bool redraw);
  bool needSort() const { return m_sort[0].column >= 0; }
  bool needMarkSort(ROWCOL col, bool& ascending) const;
  // Where a label cell of the screen shows the sort mark; false for every other cell.
  bool SortMarkRect(ROWCOL row, ROWCOL col, const CRect& cell, CRect& mark, bool& ascending) const;
  CSortEl& getSortElement(int i) { return m_sort[i]; }
  bool isEnableSortDlg() { return m_directory && GetRowCount() != 0; }
  void userHitLabel(ROWCOL col, UINT flags);
  bool doSort();
  // One person's value for one sort key, read (and for texts formatted) once before a sort.
  struct CSortValue {
    XVariant raw;
    CString shown;
    bool hasShown = false;
  };
  CSortValue sortValue(const CIdxEl& element, const CSortEl& key) const;
  int doCmp(const CSortValue& a, const CSortValue& b, const CSortEl& key) const;
  bool doSortDlg();
  // The Sort dialog's names: a label that several columns share takes "(index)" until it is unique.
  static std::vector<CString> UniqueColumnNames(const std::vector<CString>& labels);

  // Editing.
  void doOpenEditor(XChPerson* person, CIdxColumn* column);
  // The host's link dialog over the person's value of a link column; true when the link changed.
  bool doEditLink(ROWCOL row, ROWCOL col);
  bool canSelectAll() { return GetRowCount() >= 2 && GetColCount() >= 2; }
  bool doSelectAll();
  bool hasSelection() const { return GetSelection().IsValid(); }
  void correctCurrentCell();
  void CloseActiveEditor();
  // Backslash escapes n, r and t become the characters.
  static CString transformValue(const CString& text);

  // What the editor of the cell starts with: the raw value for names, money, amounts and dates
  // (a date always with its year), else the shown text.
  CString EditingTextOf(ROWCOL row, ROWCOL col, const CString& shown);

  // Copying for a workbook: one cell copies the whole table, a block the block, each with the
  // labels on top.
  bool copyForXL();
  // What the workbook paste formats as text: the heading line, then each column by its field.
  void PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& list);
  // The clipboard bytes of the person's record when the row's person may be dragged; empty when not.
  std::vector<BYTE> DragRecord(ROWCOL row);

  // Links: the address of a cell (attribute 4 of its style), opened after the current input,
  // relative to the folder of the chart's document.
  static constexpr UINT UM_OPENURL = 0x957;
  static bool isLink(const CGXStyle& style, CString& address);
  void goUrl(const CString& address);
  // A person's value cell with a link, the point on that very cell.
  bool isLinkCell(ROWCOL row, ROWCOL col, CPoint point);
  // Space in the current cell opens its link; false when the cell has none.
  bool openCurrentLink();

  // Printing: the grid's pages on the application's printer, and in the preview over the main
  // window, whose Print button prints the directory.
  static constexpr UINT UM_REFRESHSTATE = 0x93F;
  bool canPrint();
  bool doPrint();
  bool PrintTo(CPrinterDC& dc);
  bool doPrintPreview();
  CZTPrintPreview* GetPreview() const;
  void doPrintFromPreview() override { doPrint(); }

  // IZTEditor
  bool OnActivateEditor(XChartApp*) override;
  bool OnDeActivateEditor(XChartApp*) override;
  bool IsActiveEditor() const override { return m_editorActive; }
  bool CanCloseEditor() override { return true; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }

  // The grid core.
  ROWCOL GetRowCount() override;
  ROWCOL GetColCount() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  int GetColWidth(ROWCOL col) override;
  int GetRowHeight(ROWCOL row) override;
  // Only an unassigned person's row is dragged out: its person record, and the dragged picture.
  static constexpr DWORD kDragFlags = 312;
  BOOL DndStartDragDrop(ROWCOL row, ROWCOL col) override;
  // The selection's edge is one only in an unassigned person's row, where a drag may start.
  int HitTest(CPoint point, ROWCOL* row, ROWCOL* col) override;
  BOOL OnDndCacheGlobalData(COleDataSource& source, ROWCOL row, ROWCOL col) override;
  BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
  BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
  BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  void OnEndTracking(ROWCOL rowOrCol, int hit) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  // A press on a link makes its cell current and edits nothing; a release on the same cell opens it.
  BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  void OnLButtonReleasedRowCol(ROWCOL row, ROWCOL col, int hit, UINT flags, CPoint point) override;
  BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  void OnLButtonClickedOutside(UINT flags, CPoint point) override;
  // On the icon of the one selected assigned person the panel navigates to its box.
  BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  HCURSOR OnGridCursor(CPoint point, int hit) override;
  void OnDrawTopDC(CDC* dc) override;
  // The label of the only sort key makes room for its mark.
  CRect GetCellTextRect(ROWCOL row, ROWCOL col, const CRect& text) override;

  // Delete deletes the selected persons, before the main window's Edit > Delete sees the key.
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT OnOpenUrl(WPARAM, LPARAM);
  LRESULT OnRefreshState(WPARAM, LPARAM grid);
  // A press asks the panel, as a child asks its parent.
  LRESULT OnMouseActivate(WPARAM window, LPARAM hit);
  DECLARE_MESSAGE_MAP()

private:
  friend class CUpdateLock;
  struct CFill;
  void clearData();
  void initColumnsInfo();
  CIdxColumn makeColumn(XChIndexItem* item);
  void buildCellStyles(CIdxColumn& column);
  void updateMaxHeights();
  void readDirectoryStyle();
  bool finishFill(CFill& fill);
  void addPos(CFill& fill, XChPosition* position, bool withDependants, XChSubChart* limit);
  void fillValue(CGXStyle& style, const CIdxColumn& column, XChPerson* person);
  // The text the editor starts with, when the field's type edits its raw value.
  bool editingText(const CIdxColumn& column, XChPerson* person, CString& text);
  // The edited text as the field's value; false when it does not parse (an empty text is no value).
  bool parseValue(const CIdxColumn& column, const CString& text, XVariant& value);
  XLocaleInfo* locale() const;
  bool canEditCells() const;
  bool newPersonOnDown();
  // The person of the row when that row alone is selected (or, with nothing selected, holds the
  // current cell) and the selection holds the cell; null otherwise.
  XChPerson* onlySelectedPerson(ROWCOL row, ROWCOL col) const;

  XChartApp* m_app;
  XPtr<XProject> m_project;
  XPtr<XChIndex> m_directory;
  CSortEl m_sort[3];
  std::vector<CIdxColumn> m_columns;
  std::vector<CIdxEl> m_persons;
  CUpdateLock* m_lockOwner = nullptr;
  bool m_initialised = false;
  int m_labelHeight = 0, m_valueHeight = 0;
  EChoices m_choice = Dynamic;
  bool m_limitToSubchart = true;
  COLORREF m_oddColour = 0xFFFFFF, m_evenColour = 0xFFFFFF;
  bool m_showGrid = false;
  bool m_editorActive = false;
  // Where the prompt was drawn last; empty before.
  CRect m_promptRect;
  CString m_pendingLink;
  // The link cell pressed and not yet released.
  struct CLinkPress {
    ROWCOL row = 0, col = 0;
    CString address;
  } m_linkPress;
  // The link of a person's value cell; empty when it has none.
  CString linkOf(ROWCOL row, ROWCOL col);
  std::unique_ptr<CGridPages> m_pages;
};
