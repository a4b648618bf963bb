#pragma once
// The Tree panel: every box of the chart in the active chart view as a row, with the columns of
// the project's tree directory, collapsible to a level, its selection mirrored with the chart
// view's both ways. Edits started here (add, delete, move, tree settings, copy and paste) go to
// the host through ITreePanelEdit; the panel itself changes nothing in the project.
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/PreviewPages.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "panels/PanelPersons.h"
#include "platform/LogFont.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TreeListCtrl.h"
#include "vlx/XChart.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CComboBox;
class QPoint;
struct CAdvExportExcelInfo;
class CPrinterDC;
class CTreeFrame;
class CPagesPreview;
class CZTPrintPreview;
class CPrintSettings;
class CZTStaticToolBar;
class ITreePanelEdit;
class SECCustomToolBar;
class XChIndex;
class XChIndexItem;
class XChSubChart;
class XChField;
class XProject;

class CTreeView;

// The tree's drop target: drags over the rows go to the view.
class CTreeViewDropTarget : public COleDropTarget {
public:
  explicit CTreeViewDropTarget(CTreeView& view);
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave(CWnd* window) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

private:
  CTreeView& m_view;
};

class CTreeView : public CTreeListCtrl, public IZTEditor, public IPreviewPages, public IPrintFromPreviewOwner {
public:
  static constexpr UINT IDC_TREE = 1001;
  static constexpr UINT WM_UPDATE_STATE = 0x093F;
  // The printed rows and header, in screen pixels.
  static constexpr int kPrintRowHeight = 18, kPrintHeaderHeight = 20;
  static constexpr int kHeaderHeight = 13;
  static constexpr int kFirstColumnWidth = 250, kColumnWidth = 150, kFirstColumnMin = 250, kColumnMin = 100;

  explicit CTreeView(XChartApp* app);
  ~CTreeView() override;
  // A visible child of the parent, or null.
  static std::unique_ptr<CTreeView> doCrtCreate(XChartApp* app, CWnd* parent, const RECT& rect);
  static UINT getClipboardFormat();

  void setTreeEdit(ITreePanelEdit* edit) { m_pTreeEdit = edit; }
  void setFrame(CTreeFrame* frame) { m_pFrame = frame; }

  // The row's box; null for a "Co-Manager" row, and for an id without a row.
  XChPosition* GetPositionByID(long id) const;
  XChPosition* GetTreeItemPosition(HTREEITEM item) const;
  HTREEITEM GetItemOfPosition(XChPosition* position) const;
  // The boxes of the selected rows in tree order; false when there are none.
  bool getSelectedPosition(CXPositionList& positions) const;
  const std::vector<HTREEITEM>& GetCoManagerItems() const { return m_coManagerItems; }

  XChart* GetChart() const { return m_chart.get(); }
  int GetDepth() const { return m_depth; }
  int GetCollapseLevel() const { return m_collapseLevel; }
  void SetCollapseLevel(int level) { m_collapseLevel = level; }
  // The tree's text as "Send Tree to Excel" hands it on: the header line, then one line a row.
  const CString& GetExportText() const { return m_exportText; }
  int GetFieldDefOfColumn(int column) const;
  // 1 for a top box, one more for each row with a box above.
  int GetLevelOfItem(HTREEITEM item) const;
  bool HasRows() const { return GetRootItem() != nullptr; }

  void doUpdateChart(XChart* chart);
  void doUpdateTree();
  void doUpdateColumn();
  void doInitializeViewWithoutIndexItem();
  void collapseToLevel(HTREEITEM item);
  void ExpandAllItems();
  // Every row goes, with what the rows were found by.
  void ClearRows();
  // The active chart view's record of opened and closed rows, or null.
  std::map<int, bool>* TreeData() const;
  // The number of levels of the chart's rows, counted without building them.
  static int CountLevels(XChart* chart);

  // The row of the box becomes the selected, focused row in view; with a box added last, that
  // box's row instead, selected in the chart view too.
  void OnSynchronizeSelection(HTREEITEM item);
  // A row chosen in the tree selects its box in the active chart view.
  void OnTreeSelectionChanged();
  // Up on the first row goes to the last, Down on the last to the first; true when handled.
  bool OnUpKeyPressed();
  bool OnDownKeyPressed();
  // Ctrl+C, Ctrl+X and Ctrl+V; true when handled.
  bool OnClipboardKey(UINT key);

  // Cell editing: whether the cell may be edited, its value as edited, and the edited text
  // checked and handed to the host; false when the text was refused and the cell kept its value.
  bool CanEditCell(HTREEITEM item, int column) const;
  CString FormatValueString(XChField* field) const;
  static bool ParseValue(CString& text, XChField* field);
  bool EndCellEdit(HTREEITEM item, int column, const CString& text);
  // Opens the cell's editor; false when the cell cannot be edited.
  bool EditCell(HTREEITEM item, int column);
  // The cell that Tab (Shift+Tab) or Enter (Shift+Enter) leads to from an edited cell, skipping
  // "Co-Manager" rows and wrapping round; column -1 for none.
  std::pair<HTREEITEM, int> NextCell(HTREEITEM item, int column, bool tab, bool back) const;
  // The cell's field of the row's box, or null.
  XPtr<XChField> CellField(HTREEITEM item, int column) const;

  bool updateMoveUp() const;
  bool updateMoveDown() const;
  bool addUpSiblingItem(CXPositionList& positions) const;
  bool addDownSiblingItem(CXPositionList& positions) const;
  void setAddedLast(XChPosition* position) { m_addedLast = XPtr<XChPosition>(position); }
  void setMoving(bool moving) { m_bMoving = moving; }
  void clearDragList() { m_dragged.Clear(); }
  void forgetAddedLast() { m_addedLast.Release(); }

  bool IsSynchronizing() const { return m_bSynchronizing; }
  bool IsOwnEdit() const { return m_bOwnEdit; }
  void SetOwnEdit(bool own) { m_bOwnEdit = own; }
  bool IsMouseDown() const { return m_bMouseDown; }

  // IZTEditor
  bool OnActivateEditor(XChartApp*) override;
  bool OnDeActivateEditor(XChartApp*) override;
  bool IsActiveEditor() const override { return m_bEditorActive; }
  bool CanCloseEditor() override { return true; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }
  bool canPrint() const { return true; }

  // Printing: the rows the tree shows, under the header on every page, down and then across.
  struct CPrintPage {
    int firstRow, lastRow, firstColumn, lastColumn;
  };
  // Takes the rows and columns as they are now; the pages of a printable area in screen pixels.
  void TakePrintRows();
  std::vector<CPrintPage> PaginatePrint(int pageWidth, int pageHeight) const;
  void DrawPrintPage(CDC& dc, const CPrintPage& page, int resolution, CPoint origin) const;
  // The pages onto the printer as one document, within the settings' page range; into the file
  // when one is named.
  bool PrintTo(CPrinterDC& dc, const CPrintSettings* settings, const CString& file = CString());
  // The print dialog, then the pages on the printer chosen there; false when nothing printed.
  bool doPrint();
  // The preview in the main frame; printing from it prints the tree.
  bool doPrintPreview();
  void doPrintFromPreview() override;
  void OnEndPrintPreview();
  CZTPrintPreview* GetPreview() const;
  LRESULT OnUpdateState(WPARAM wParam, LPARAM lParam);

  // IPreviewPages
  bool PreparePreviewPages(CPrintInfo* info) override;
  int GetPreviewPageCount() override { return int(m_printPages.size()); }
  void PreparePreviewPage(CDC*, CPrintInfo*) override {}
  void DrawPreviewPage(CDC* dc, CPrintInfo* info) override;
  void EndPreview(CMFC6PreviewView* preview) override;
  CWnd* GetPreviewMainWnd() override;

  // A column's font, text alignment (TLCFMT_*) and text colour as the cells show them, from the
  // tree directory's text styles.
  LOGFONT ColumnFont(int column, bool header) const;
  int ColumnFormat(int column) const;
  COLORREF ColumnColor(int column) const;
  // The header's height in pixels: the tallest caption in its font, and 2.
  int GetHeaderHeight() const { return m_headerHeight; }
  bool IsPaintSuppressed() const { return m_bPaintSuppressed; }
  // The cell's link: the text value of its field; false when it holds none.
  bool hasLinkText(HTREEITEM item, int column, CString& link) const;
  // Whether the point (client coordinates of the rows) lies on a link of a link field; with
  // `open` the link is opened as chart links are: a local file after asking, never a program.
  bool followLink(CPoint point, bool open);
  int RestrictedMode() const;

  // Drag and drop. A drag carries the selected rows' box ids; the points are the tree's client
  // coordinates (the header included).
  bool MakeDragData(COleDataSource& source) const;
  DROPEFFECT OnBeginDrag(CPoint point);
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  void OnDragLeave();
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
  // The box of the row under the point, searched from the row (all top rows when null) down
  // through opened rows; the excluded box's row, and unless any row may be the target the rows
  // below it, give none.
  XChPosition* findPossibleDropTarget(CPoint point, long excluded, bool anyRow, HTREEITEM row) const;
  const CXPositionList& GetDragList() const { return m_dragged; }
  XChPosition* GetDropTarget() const { return m_dropTarget.get(); }

  BOOL PreTranslateMessage(MSG* message) override;

protected:
  DECLARE_MESSAGE_MAP()

private:
  friend class CTreeFrame;
  HTREEITEM EnumeratePosition(XChPosition* position, HTREEITEM parent);
  void updateItemText(HTREEITEM item, int column);
  HTREEITEM AddRow(XChPosition* position, HTREEITEM parent);
  XChIndex* TreeDirectory(XPtr<XChIndex>& held) const;
  void TakeColumnStyle(int column, XChIndexItem* item, EXProperty kind, bool header);
  void FormatHeader(int column);
  // The pixel height of a font of that many points on the screen, negative as fonts keep it.
  int FontHeight(int points) const;
  void SelectRow(HTREEITEM item);
  void PrepareForPrint();
  void MarkDropTarget(XChPosition* target);
  QPoint RowPoint(CPoint point) const;

  struct CPrintRow {
    int depth = 0;
    std::vector<CString> cells;
  };
  struct CPrintLayout {
    std::vector<CString> captions;
    std::vector<int> widths, formats;
    std::vector<LOGFONT> fonts, headerFonts;
    std::vector<COLORREF> colors;
    std::vector<CPrintRow> rows;
    int indent = 20;
  };
  CPrintLayout m_print;
  std::vector<CPrintPage> m_printPages;
  std::unique_ptr<CPagesPreview> m_preview;

  XChartApp* m_pApp;
  CTreeFrame* m_pFrame = nullptr;
  CString m_exportText;
  int m_collapseLevel = -1;
  int m_depth = -1;
  XPtr<XChart> m_chart;
  std::map<int, LONG> m_columnFieldDefs;
  int m_headerHeight = kHeaderHeight;
  // Per column, from the tree directory's text styles.
  std::map<int, LOGFONT> m_cellFonts, m_headerFonts;
  std::map<int, int> m_cellFormats, m_headerFormats;
  std::map<int, COLORREF> m_cellColors, m_headerColors;
  std::map<LONG, HTREEITEM> m_items;
  // The rows' boxes stay alive while the rows show them.
  std::vector<XPtr<XChPosition>> m_shown;
  XPtr<XChPosition> m_addedLast;
  CXPositionList m_dragged;
  XPtr<XChPosition> m_dropTarget;
  DWORD m_dragKeyState = 0;
  std::unique_ptr<CTreeViewDropTarget> m_pDropTarget;
  bool m_bSynchronizing = false;
  bool m_bMoving = false;
  bool m_bPaintSuppressed = false;
  bool m_bMouseDown = false;
  bool m_bOwnEdit = false;
  bool m_bEditorActive = false;
  ITreePanelEdit* m_pTreeEdit = nullptr;
  std::vector<HTREEITEM> m_coManagerItems;
  // The sub-charts' root boxes while the rows are made.
  std::map<XChSubChart*, XPtr<XChPosition>> m_roots;
  int m_enumDepth = 0;
};

class CTreeFrame : public CFrameWnd, public INotifyElement, public CZTPalette, public ITreePanelPositions {
public:
  static constexpr UINT kPaletteId = 110;
  static constexpr UINT IDR_TOOLBAR = 13074, IDB_TOOLBAR = 13075, IDR_CONTEXT_MENU = 13098, IDC_LEVEL = 100,
                        IDW_TOOLBAR = 0xE800, IDS_CAPTION = 12448;
  static constexpr UINT ID_PRINT_TREE = 13052, ID_PREVIEW_TREE = 13053, ID_SEND_TO_EXCEL = 13054,
                        ID_ADD_POSITION = 13055, ID_DELETE_POSITION = 13056, ID_MOVE_UP = 13057,
                        ID_MOVE_DOWN = 13058, ID_TREE_SETTINGS = 13059, ID_APP_HELP = 33095;
  static constexpr UINT WM_REBUILD_TREE = 0x0942, WM_UPDATE_SELECTION = 0x096E;
  static constexpr UINT IDS_CANT_OPEN_EXCEL = 4623;
  static constexpr int kHelpId = 347;

  explicit CTreeFrame(IPaletteManager* manager);
  ~CTreeFrame() override;

  bool createOrgTree(XChartApp* app, CWnd* parent);
  // ITreePanelPositions: the boxes dragged from the tree onto charts, through the hub.
  XChPosition* positionOfRow(long id) const override { return m_view ? m_view->GetPositionByID(id) : nullptr; }

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void DisableSendToExcel() override;
  void DisablePrint() override;

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;

  CTreeView* getTreeView() const { return m_view.get(); }
  CComboBox* getCmbLevel() const { return m_level.get(); }
  SECCustomToolBar* GetToolBar();
  void LockSelchange(bool lock) { m_bSelectionLock = lock; }
  bool IsNoDocument() const { return m_bNoDocument; }

  void updateLevelCmb();
  void createLevelCmb();
  // A level chosen in the level box: the tree collapses below it.
  void OnLevelChosen(int index);
  // Whether the command can run now, as its button and menu entry show it.
  bool IsCommandEnabled(UINT id) const;
  void OnHelp();

  LRESULT OnRebuildTree(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateSelection(WPARAM wParam, LPARAM lParam);

  void OnPrintTree();
  void OnPreviewTree();
  // The export text into a new worksheet through the clipboard, left open in the spreadsheet
  // program.
  void OnSendToExcelTreePanel();
  // The cell formats for an export of the tree's columns: (0, column, 1) for each column but the
  // last, then (-1, column, the column field's type, or 1 without a field) for each column.
  void PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& formats) const;
  void OnAddPosition();
  void OnDeletePosition();
  void OnMoveUp();
  void OnMoveDown();
  void OnTreeSettings();

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* wnd, CPoint point);
  void OnTreeSelChanged(NMHDR* header, LRESULT* result);
  void OnTreeItemExpanding(NMHDR* header, LRESULT* result);
  void OnUpdateCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  void DoLayout();
  void HideToolbarButton(UINT id);
  bool EditAllowed() const;
  int RestrictedMode() const;

  XChartApp* m_pApp = nullptr;
  bool m_bPrintDisabled = false;
  bool m_bExcelDisabled = false;
  bool m_bPrinter = false;
  bool m_bExcel = false;
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  std::unique_ptr<CComboBox> m_level;
  std::unique_ptr<CTreeView> m_view;
  bool m_bNoDocument = false;
  bool m_bSelectionLock = false;
  vlx::XObj* m_mirrored = nullptr;
  // Charts named by rebuild messages on their way.
  std::vector<XPtr<XChart>> m_pendingCharts;
};
