#pragma once
// The Sub-charts palette: for the project of the active chart view it shows the current chart's
// sub-charts as a tree (each under the sub-chart it was split from), follows the chart views'
// selection, navigates to a sub-chart on a click, renames sub-charts in place and runs the
// sub-chart commands on the checked ones. It changes the project only through the hub's
// navigation and the host's ISubchartsEdit.
//
// The charts of the hierarchy are kept as the tabs of a hidden tab control; its active tab is the
// current chart. While the palette is hidden a rebuild is only marked and done once when it is
// shown again.
#include <cstdint>
#include <memory>
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/SimpleTextPrinter.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TabKit.h"
#include "platform/ui/TreeCtrl.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CChartsViewCtrl;
class CStatic;
class CZTSelection;
class CZTStaticToolBar;
class SECCustomToolBar;
class QObject;
class XChart;
class XChHierarchy;
class XChSubChart;
class XProject;

// The palette's tree: a press on an item's check box toggles it and is consumed, a press on the
// item navigates to it, a double click edits its label.
class SECTreeCtrlEnter : public CTreeCtrl {
public:
  SECTreeCtrlEnter();
  ~SECTreeCtrlEnter() override;
  using CTreeCtrl::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL PreTranslateMessage(MSG* message) override;

  bool m_bDeleting = false;
  bool m_bNavigateOnSelection = true;
  // -1: counted again when next asked.
  int m_nCheckedCount = -1;

private:
  friend class CTreePressWatch;
  // True when the press was consumed.
  bool OnPress(CPoint point);
  bool OnDoubleClick(CPoint point);
  QObject* m_watch = nullptr;
};

// The hidden list of the hierarchy's charts; activating a tab shows that chart's tree.
class CChartTabControl : public SECTabControl {
public:
  explicit CChartTabControl(CChartsViewCtrl& palette) : m_palette(palette) {}
  void ActivateTab(int index) override;

private:
  CChartsViewCtrl& m_palette;
};

// The palette's drop target: drags over the palette go to the palette.
class CChartViewOleTarget : public COleDropTarget {
public:
  explicit CChartViewOleTarget(CChartsViewCtrl& palette);
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave(CWnd* window) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

private:
  CChartsViewCtrl& m_palette;
};

class CChartsViewCtrl : public CFrameWnd, public INotifyElement, public CSimpleTextPrinter, public CZTPalette {
public:
  static constexpr UINT kPaletteId = 101;
  static constexpr UINT IDC_TREE = 1111, IDC_TABS = 1112, IDC_CAPTION = 1114, IDR_TOOLBAR = 12192,
                        IDB_TOOLBAR = 13026, IDR_CONTEXT_MENU = 12168, IDW_TOOLBAR = 0xE800,
                        IDR_TREE_MENU = 12664;
  static constexpr UINT WM_NAVIGATE_ITEM = 2310;
  static constexpr UINT ID_CHECK_ALL = 12187, ID_UNCHECK_ALL = 12538, ID_PRINT_SUBCHARTS = 12188,
                        ID_EXPORT_DATA = 12815, ID_SEND_TO_EXCEL = 12190, ID_CREATE_SUBCHARTS = 12500,
                        ID_CREATE_SUBCHARTS_MENU = 12881, ID_RECONNECT = 12501, ID_NEW_CHART = 12622,
                        ID_ORGUNIT_CHART = 13023, ID_TREE_INFO = 12623, ID_TREE_PRINT = 12624,
                        ID_TREE_CLIPBOARD = 12625, ID_TREE_EXPORT = 12626, ID_APP_HELP = 33095;
  static constexpr int kHelpId = 205;

  CChartsViewCtrl(IPaletteManager* manager, bool hasToolbar, bool hasCheckBoxes);
  ~CChartsViewCtrl() override;

  using CFrameWnd::Create;
  bool Create(XChartApp* app, const RECT& rect, CWnd* parent);
  bool Create(XChartApp* app, int x, int y, int cx, int cy, CWnd* parent);
  bool DoOnCreate(XChartApp* app, int x, int y, int cx, int cy);

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void OnAfterHideShow(bool shown) override;
  void DisableSendToExcel() override;
  void DisablePrint() override;

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  // The tree as printed lines; false when the tree gives no text.
  bool DoPrint(const WCHAR* documentName) override;

  // Navigation
  void Navigate(HTREEITEM item);
  void Navigate();
  void SetSelection(XChSubChart* subChart);
  bool SelectTreeItem(HTREEITEM item);
  bool SelectTreeItem(XChSubChart* subChart);

  // Queries
  XProject* GetProject() const { return m_hierarchy ? m_project : nullptr; }
  XChart* GetTabChart() const;
  XChart* GetTreeChart() const;
  XChSubChart* GetSubchart(HTREEITEM item) const;
  XChSubChart* GetSelectedSubchart() const;
  bool HasSelected() const;
  bool IsChecked(HTREEITEM item) const;
  bool HasChecked() const;
  bool HasUnchecked() const;
  int GetCheckedItemIDs(std::vector<int64_t>& ids) const;
  // The checked ids; with none checked, the selected caret item's.
  int GetSelectedSubchartIDs(std::vector<int64_t>& ids) const;
  bool moreThenOneSubCharts() const;
  bool IsNewChartPossible() const;
  bool IsSplitWizardPossible() const;
  bool IsReconnectSubchartPossible() const;
  static bool CanReconnectSubchart(XChSubChart* subChart);
  int GetHostMode() const { return m_hostMode; }
  int GetLevelCount() const { return m_levelCount; }
  SECTreeCtrlEnter& GetTree() { return m_tree; }
  // Null without the toolbar.
  SECCustomToolBar* GetToolBar();

  // Check marks
  void CheckAll();
  void UncheckAll();
  void StoreChecked();
  bool IsCheckStored(int64_t id) const;

  // Filling
  void setHierarchy(XChHierarchy* hierarchy);
  void releaseHierarchy(XChHierarchy* hierarchy);
  void populateCharts();
  void FillCharts(XChHierarchy* hierarchy);
  void UpdateForSelectedChart();
  void UpdateTree();
  void UpdateTree(XChart* chart);
  HTREEITEM InsertTreeItem(XChSubChart* subChart, HTREEITEM parent, bool last = true);
  void UpdateLevelCount();
  void OnActivateChart(XChart* chart);
  void DoResize();

  // True when the host took the name.
  bool ChangeLabel(HTREEITEM item, const WCHAR* newName);

  // The checked sub-charts' table, through the program's export; to Excel when asked.
  void ExportSubcharts(bool toExcel);
  // Drops the names of fields that none of the boxes show: the selected boxes, or without a box
  // selection the sub-chart's boxes of level 1. The member form takes the active view's sub-chart
  // and selection.
  static void CorrectFieldArrayBySelectedBoxes(std::vector<CString>& fields, XChSubChart* subChart, CZTSelection* selection);
  void CorrectFieldArrayBySelectedBoxes(std::vector<CString>& fields);

  // Drops (palette client coordinates): over an item its sub-chart is the drop sub-chart and
  // the answer is copy; search results over an item are moved, with Ctrl copied, and dropped
  // as the person of the sub-chart's highest box.
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  void OnDragLeave();
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
  XChSubChart* GetDropSubchart() const { return m_dropSubchart; }
  static UINT GetSearchClipboardFormat();

  // The toolbar only; answers success whatever it did.
  virtual bool EnableWindow(bool enable);
  virtual void SetFocus();
  virtual void OnHelp();

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* wnd, CPoint point);
  // The Tree Info button's menu below the button.
  void OnToolbarDropDown(NMHDR* header, LRESULT* result);
  LRESULT OnNavigateItem(WPARAM wParam, LPARAM lParam);
  void OnTreeSelChanged(NMHDR* header, LRESULT* result);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);

  void OnCheckAll();
  void OnUncheckAll();
  void OnPrintSubcharts();
  void OnExportData();
  void OnSendToExcel();
  void OnCreateSubcharts();
  void OnCreateSubchartsMenu();
  void OnReconnect();
  void OnNewChart();
  void OnOrgUnitChart();
  void OnTreeClipboard();
  void OnTreeExport();
  void OnTreePrint();
  void OnUpdateCheckAll(CCmdUI* ui);
  void OnUpdateUncheckAll(CCmdUI* ui);
  void OnUpdatePrintSubcharts(CCmdUI* ui);
  void OnUpdateExportData(CCmdUI* ui);
  void OnUpdateSendToExcel(CCmdUI* ui);
  void OnUpdateSplitWizard(CCmdUI* ui);
  void OnUpdateReconnect(CCmdUI* ui);
  void OnUpdateNewChart(CCmdUI* ui);
  void OnUpdateOrgUnitChart(CCmdUI* ui);
  void OnUpdateTreeInfo(CCmdUI* ui);
  void OnUpdateTreePrint(CCmdUI* ui);
  void OnUpdateAlways(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  bool IsNeedHideShowControls() const;
  DROPEFFECT DropHitTest(CPoint point);
  void SetAllChecks(int image);
  std::vector<XChSubChart*> ResolveIds(const std::vector<int64_t>& ids) const;
  int TreeLevels() const;
  bool Enabled() const;
  void HideToolbarButton(UINT id);

  XChartApp* m_pApp = nullptr;
  bool m_bPrintDisabled = false;
  bool m_bExcelDisabled = false;
  bool m_bHasToolbar;
  bool m_bHasCheckBoxes;
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  SECTreeCtrlEnter m_tree;
  std::unique_ptr<CStatic> m_caption;
  CChartTabControl m_tabs;
  // The tabs' charts and the items' sub-charts stay alive while they are shown.
  std::vector<XPtr<XChart>> m_tabCharts;
  std::vector<XPtr<XChSubChart>> m_shown;
  XChHierarchy* m_hierarchy = nullptr;
  XProject* m_project = nullptr;
  int m_hostMode = 0;
  bool m_bPrinter = false;
  bool m_bExcel = false;
  std::vector<int64_t> m_storedChecks;
  XChart* m_storedChart = nullptr;
  int m_levelCount = -1;
  XPtr<XChSubChart> m_pendingSelection;
  bool m_bNavigating = false;
  bool m_bFillingTabs = false;
  bool m_bShowing = false;
  bool m_bRebuildPending = false;
  XChSubChart* m_dropSubchart = nullptr;
  std::unique_ptr<CChartViewOleTarget> m_dropTarget;
};
