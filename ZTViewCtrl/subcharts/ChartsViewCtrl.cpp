#include "ZTViewCtrl/ChartsViewCtrl.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

#include "VLZtsm/TSysData.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/INavigation.h"
#include "bars/StaticToolBar.h"
#include "dialogs/OrgUnitDialog.h"
#include "dialogs/PrintDlgEx.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/ToolBarKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printer.h"
#include "ZTViewCtrl/ISubchartsEdit.h"
#include "ZTViewCtrl/SubchartsOutput.h"
#include "subcharts/SubchartTreeText.h"
#include "vlx/XBacking.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"
#include "vlx/XVariant.h"

namespace {

constexpr UINT IDS_PALETTE_CAPTION = 12211, IDS_PALETTE_WINDOW_TEXT = 12230, IDS_PALETTE_CHART = 12817, IDS_PALETTE_SUBCHART = 12831,
               IDS_PALETTE_NO_PRINT = 12097, IDS_PALETTE_NO_EXPORT = 12098, IDS_PALETTE_NO_EXCEL = 12099, IDS_PALETTE_TREE_DOCUMENT = 12818,
               IDS_PALETTE_NO_PRINTER = 12627, IDS_PALETTE_TREE_FILTER = 12199;
constexpr UINT IDS_PALETTE_SAVE_AS = 0xF001;
constexpr LONG kPaletteSubChartClass = -41, kPaletteChartClass = -42;
constexpr DWORD kPaletteRebuildChanges = 0x8C00 | 0x0002, kPaletteLevelChanges = 0x4000, kPaletteRenamed = 8;
constexpr int kPaletteUnchecked = 1, kPaletteChecked = 2;
constexpr int kPaletteCaptionHeight = 18;

CString PaletteText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString PaletteName(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString(u"--invalid name--");
}

template <class T, class Visit>
void ForEachIn(XIterator* list, Visit visit) {
  if (!list || !list->Restart()) return;
  XPtr<vlx::XObj> item;
  while (list->GetNext(&item)) {
    if (auto* typed = dynamic_cast<T*>(item.get())) visit(typed);
    item = nullptr;
  }
}

XChart* ChartOfSubchart(XChSubChart* subChart) {
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  return chart.get();  // the project holds the chart
}

XChSubChart* RootSubchartOf(XChart* chart) {
  XPtr<XChSubChart> root;
  if (chart) chart->GetMainSubChart(&root);
  return root.get();
}

// 1 for a top box, one more for each box above that is not of kind 5 or 6; -1 for kinds 5 and 6.
int PaletteLevelOf(XChPosition* position) {
  const LONG kind = position->GetKind();
  if (kind == 5 || kind == 6) return -1;
  int level = 1;
  XPtr<XChPosition> up;
  for (position->GetParent(&up); up; ) {
    const LONG upKind = up->GetKind();
    if (upKind != 5 && upKind != 6) ++level;
    XPtr<XChPosition> next;
    up->GetParent(&next);
    up = next;
  }
  return level;
}

struct CLevelOneBoxes {
  int count = 0;
};

void CountLevelOneBox(XChPosition* position, void* context) {
  XPtr<XChRecord> record;
  if (PaletteLevelOf(position) == 1 && position->GetRecord(&record) && record)
    ++static_cast<CLevelOneBoxes*>(context)->count;
}

template <class Visit>
void WalkPaletteTree(const CTreeCtrl& tree, HTREEITEM item, Visit& visit) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    visit(item);
    WalkPaletteTree(tree, tree.GetChildItem(item), visit);
  }
}

}  // namespace

// Presses and double clicks on the tree's items, before the tree itself sees them.
class CTreePressWatch : public QObject {
public:
  CTreePressWatch(SECTreeCtrlEnter& tree, QObject* parent) : QObject(parent), m_tree(tree) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const CPoint point(int(mouse->position().x()), int(mouse->position().y()));
    return event->type() == QEvent::MouseButtonPress ? m_tree.OnPress(point) : m_tree.OnDoubleClick(point);
  }

private:
  SECTreeCtrlEnter& m_tree;
};

SECTreeCtrlEnter::SECTreeCtrlEnter() = default;
SECTreeCtrlEnter::~SECTreeCtrlEnter() = default;

BOOL SECTreeCtrlEnter::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CTreeCtrl::Create(style, rect, parent, id)) return FALSE;
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  m_watch = new CTreePressWatch(*this, tree);
  tree->viewport()->installEventFilter(m_watch);
  return TRUE;
}

bool SECTreeCtrlEnter::OnPress(CPoint point) {
  UINT where = 0;
  HTREEITEM item = HitTest(point, &where);
  if (!item) return false;
  if (where & TVHT_ONITEMSTATEICON) {
    const UINT image = GetItemState(item, TVIS_STATEIMAGEMASK) >> 12;
    if (image == 0) return false;
    SetItemState(item, INDEXTOSTATEIMAGEMASK(image == kPaletteChecked ? kPaletteUnchecked : kPaletteChecked), TVIS_STATEIMAGEMASK);
    m_nCheckedCount = -1;
    return true;
  }
  if (where & (TVHT_ONITEM | TVHT_ONITEMINDENT))
    if (CWnd* parent = GetParent()) parent->PostMessage(CChartsViewCtrl::WM_NAVIGATE_ITEM, WPARAM(item));
  return false;
}

bool SECTreeCtrlEnter::OnDoubleClick(CPoint point) {
  UINT where = 0;
  HTREEITEM item = HitTest(point, &where);
  if (!item || !(where & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) return false;
  EditLabel(item);
  return true;
}

BOOL SECTreeCtrlEnter::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN) return CTreeCtrl::PreTranslateMessage(message);
  switch (message->wParam) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
      return !IsEditingLabel();
    default:
      return CTreeCtrl::PreTranslateMessage(message);
  }
}

void CChartTabControl::ActivateTab(int index) {
  SECTabControl::ActivateTab(index);
  if (index >= 0 && index < GetTabCount()) m_palette.OnActivateChart(static_cast<XChart*>(GetTab(index).m_pClient));
}

BEGIN_MESSAGE_MAP(CChartsViewCtrl, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_MESSAGE(CChartsViewCtrl::WM_NAVIGATE_ITEM, OnNavigateItem)
ON_NOTIFY(TBN_DROPDOWN, CChartsViewCtrl::IDW_TOOLBAR, OnToolbarDropDown)
ON_NOTIFY(TVN_SELCHANGED, CChartsViewCtrl::IDC_TREE, OnTreeSelChanged)
ON_NOTIFY(TVN_BEGINLABELEDIT, CChartsViewCtrl::IDC_TREE, OnBeginLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDIT, CChartsViewCtrl::IDC_TREE, OnEndLabelEdit)
ON_COMMAND(CChartsViewCtrl::ID_CHECK_ALL, OnCheckAll)
ON_COMMAND(CChartsViewCtrl::ID_UNCHECK_ALL, OnUncheckAll)
ON_COMMAND(CChartsViewCtrl::ID_PRINT_SUBCHARTS, OnPrintSubcharts)
ON_COMMAND(CChartsViewCtrl::ID_EXPORT_DATA, OnExportData)
ON_COMMAND(CChartsViewCtrl::ID_SEND_TO_EXCEL, OnSendToExcel)
ON_COMMAND(CChartsViewCtrl::ID_CREATE_SUBCHARTS, OnCreateSubcharts)
ON_COMMAND(CChartsViewCtrl::ID_CREATE_SUBCHARTS_MENU, OnCreateSubchartsMenu)
ON_COMMAND(CChartsViewCtrl::ID_RECONNECT, OnReconnect)
ON_COMMAND(CChartsViewCtrl::ID_NEW_CHART, OnNewChart)
ON_COMMAND(CChartsViewCtrl::ID_ORGUNIT_CHART, OnOrgUnitChart)
ON_COMMAND(CChartsViewCtrl::ID_TREE_INFO, OnTreeClipboard)
ON_COMMAND(CChartsViewCtrl::ID_TREE_CLIPBOARD, OnTreeClipboard)
ON_COMMAND(CChartsViewCtrl::ID_TREE_EXPORT, OnTreeExport)
ON_COMMAND(CChartsViewCtrl::ID_TREE_PRINT, OnTreePrint)
ON_COMMAND(CChartsViewCtrl::ID_APP_HELP, OnHelp)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_CHECK_ALL, OnUpdateCheckAll)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_UNCHECK_ALL, OnUpdateUncheckAll)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_PRINT_SUBCHARTS, OnUpdatePrintSubcharts)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_EXPORT_DATA, OnUpdateExportData)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_SEND_TO_EXCEL, OnUpdateSendToExcel)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_CREATE_SUBCHARTS, OnUpdateSplitWizard)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_CREATE_SUBCHARTS_MENU, OnUpdateSplitWizard)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_RECONNECT, OnUpdateReconnect)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_NEW_CHART, OnUpdateNewChart)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_ORGUNIT_CHART, OnUpdateOrgUnitChart)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_TREE_INFO, OnUpdateTreeInfo)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_TREE_PRINT, OnUpdateTreePrint)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_TREE_CLIPBOARD, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(CChartsViewCtrl::ID_TREE_EXPORT, OnUpdateAlways)
END_MESSAGE_MAP()

CChartsViewCtrl::CChartsViewCtrl(IPaletteManager* manager, bool hasToolbar, bool hasCheckBoxes)
    : CZTPalette(manager), m_bHasToolbar(hasToolbar), m_bHasCheckBoxes(hasCheckBoxes), m_tabs(*this) {
  m_bAutoDelete = TRUE;
  const TSysData& system = TSysData::GetSigletonSysData();
  m_bPrinter = system.hasDefaultPrinter();
  m_bExcel = system.hasExcelApplication();
}

CChartsViewCtrl::~CChartsViewCtrl() = default;

bool CChartsViewCtrl::Create(XChartApp* app, const RECT& rect, CWnd* parent) {
  const CRect place(rect);
  return Create(app, place.left, place.top, place.Width(), place.Height(), parent);
}

bool CChartsViewCtrl::Create(XChartApp* app, int x, int y, int cx, int cy, CWnd* parent) {
  if (!CFrameWnd::Create(nullptr, PaletteText(IDS_PALETTE_WINDOW_TEXT).GetString(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                         CRect(x, y, x + cx, y + cy), parent, 0))
    return false;
  return DoOnCreate(app, x, y, cx, cy);
}

bool CChartsViewCtrl::DoOnCreate(XChartApp* app, int x, int y, int cx, int cy) {
  m_pApp = app;
  XBacking* backing = app ? app->getBacking() : nullptr;
  m_hostMode = backing ? backing->GetAppKind() : 0;
  if (m_bHasToolbar) {
    m_toolbarPlace = std::make_unique<CWnd>();
    m_toolbar = std::make_unique<CZTStaticToolBar>();
    if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, 26), this, IDW_TOOLBAR) ||
        !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR) ||
        !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
      return false;
    m_toolbar->SetOwner(this);
    // Tree Info drops down the tree's menu: copy, export and print of the tree text.
    if (const int index = m_toolbar->CommandToIndex(ID_TREE_INFO); index >= 0)
      m_toolbar->SetButtonStyle(index, m_toolbar->GetButtonStyle(index) | BTNS_WHOLEDROPDOWN);
    if (m_hostMode != 0)
      for (UINT id : {ID_NEW_CHART, ID_CREATE_SUBCHARTS, ID_CREATE_SUBCHARTS_MENU, ID_RECONNECT, ID_ORGUNIT_CHART})
        HideToolbarButton(id);
  }
  if (!m_tabs.Create(0x40010E40 & ~WS_VISIBLE, CRect(), this, IDC_TABS)) return false;
  m_tabs.ShowWindow(SW_HIDE);
  DWORD treeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP |
                    TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
  if (m_hostMode == 0) treeStyle |= TVS_EDITLABELS;
  if (!m_tree.Create(treeStyle, CRect(), this, IDC_TREE)) return false;
  auto* caption = new QLabel(GetSafeHwnd());
  caption->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  caption->setFont(m_tree.GetSafeHwnd()->font());
  caption->show();
  m_caption = std::make_unique<CStatic>(caption);
  m_caption->SetDlgCtrlID(int(IDC_CAPTION));
  MoveWindow(x, y, cx, cy);
  DoResize();
  m_dropTarget = std::make_unique<CChartViewOleTarget>(*this);
  m_dropTarget->Register(this);
  RegisterIn(app);
  return true;
}

CString CChartsViewCtrl::GetCaption() { return PaletteText(IDS_PALETTE_CAPTION); }

SECCustomToolBar* CChartsViewCtrl::GetToolBar() { return m_toolbar.get(); }

void CChartsViewCtrl::HideToolbarButton(UINT id) {
  // Buttons the toolbar does not have are ignored.
  if (m_toolbar) m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
}

void CChartsViewCtrl::DisableSendToExcel() {
  m_bExcelDisabled = true;
  HideToolbarButton(ID_SEND_TO_EXCEL);
  DoResize();
}

void CChartsViewCtrl::DisablePrint() {
  if (m_hostMode == 0) return;
  m_bPrintDisabled = true;
  HideToolbarButton(ID_PRINT_SUBCHARTS);
  DoResize();
}

void CChartsViewCtrl::OnAfterHideShow(bool shown) {
  if (!shown) return;
  m_bShowing = true;
  populateCharts();
  if (m_pendingSelection) SetSelection(m_pendingSelection.get());
  m_bShowing = false;
}

void CChartsViewCtrl::DoResize() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // Each window moves only when its place changes.
  const auto place = [](CWnd* wnd, const CRect& rect) {
    if (!wnd || !wnd->GetSafeHwnd()) return;
    const QRect now = wnd->GetSafeHwnd()->geometry();
    if (now != QRect(rect.left, rect.top, rect.Width(), rect.Height())) wnd->MoveWindow(rect);
  };
  m_tabs.ShowWindow(SW_HIDE);
  int top = 0;
  if (m_bHasToolbar && m_toolbar) {
    const int height = m_toolbar->RecalcLayout().cy;
    place(m_toolbarPlace.get(), CRect(1, 0, client.right, height));
    top = height;
  }
  place(m_caption.get(), CRect(0, top, client.right + 1, top + kPaletteCaptionHeight));
  top += kPaletteCaptionHeight;
  place(&m_tree, CRect(-1, top, client.right + 1, client.bottom + 1));
}

bool CChartsViewCtrl::IsNeedHideShowControls() const {
  XChHierarchy* hierarchy = nullptr;
  XPtr<XChHierarchy> held;
  if (XChart* chart = GetTabChart()) chart->GetHierarchy(&held), hierarchy = held.get();
  XPtr<XIterator> charts;
  if (hierarchy) hierarchy->EnumCharts(&charts);
  const LONG count = XIterCount(charts);
  const bool visible = m_tabs.IsWindowVisible();
  return (count > 1 && !visible) || (count < 2 && visible);
}

void CChartsViewCtrl::OnSize(UINT, int, int) { DoResize(); }

void CChartsViewCtrl::OnDestroy() {
  if (m_dropTarget) m_dropTarget->Revoke();
  UnregisterFrom(m_pApp);
  DetachFromManager();
}

BOOL CChartsViewCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only the palette's own commands, and only while it is enabled.
  if (!Enabled()) return TRUE;
  return CFrameWnd::OnCommand(wParam, lParam);
}

bool CChartsViewCtrl::Enabled() const { return GetSafeHwnd() && IsWindowEnabled(); }

bool CChartsViewCtrl::EnableWindow(bool enable) {
  if (m_toolbarPlace && m_toolbarPlace->GetSafeHwnd()) m_toolbarPlace->EnableWindow(enable);
  return true;
}

void CChartsViewCtrl::SetFocus() {
  if (m_tree.GetSafeHwnd()) m_tree.SetFocus();
}

void CChartsViewCtrl::OnHelp() { DoCallHelp(kHelpId, eTopic); }

// Following the views ------------------------------------------------------------------------

void CChartsViewCtrl::setHierarchy(XChHierarchy* hierarchy) {
  if (hierarchy == m_hierarchy) return;
  m_hierarchy = hierarchy;
  m_project = nullptr;
  if (auto* object = dynamic_cast<XObject*>(hierarchy)) m_project = object->GetProject();
  if (hierarchy && !m_project) {
    // The project of the hierarchy, through its first chart.
    XPtr<XIterator> charts;
    hierarchy->EnumCharts(&charts);
    ForEachIn<XChart>(charts.get(), [&](XChart* chart) {
      if (m_project) return;
      if (auto* object = dynamic_cast<XObject*>(chart)) m_project = object->GetProject();
    });
  }
  if (!m_hierarchy) m_pendingSelection.Release();
  populateCharts();
}

void CChartsViewCtrl::releaseHierarchy(XChHierarchy* hierarchy) {
  if (hierarchy == m_hierarchy) setHierarchy(nullptr);
}

void CChartsViewCtrl::populateCharts() {
  if (!GetSafeHwnd() || m_bNavigating) return;
  if (m_hierarchy) {
    if (!IsWindowVisible() && !m_bShowing) {
      m_bRebuildPending = true;
      return;
    }
    if (m_bShowing && !m_bRebuildPending) return;
  }
  FillCharts(m_hierarchy);
  UpdateForSelectedChart();
  UpdateLevelCount();
  m_bRebuildPending = false;
}

void CChartsViewCtrl::FillCharts(XChHierarchy* hierarchy) {
  m_bFillingTabs = true;
  m_tabs.DeleteAllTabs();
  m_tabCharts.clear();
  if (GetProject() && hierarchy) {
    XPtr<XIterator> charts;
    hierarchy->EnumCharts(&charts);
    ForEachIn<XChart>(charts.get(), [&](XChart* chart) {
      CString title = PaletteName(chart);
      if (title.IsEmpty()) title = PaletteText(IDS_PALETTE_CHART);
      m_tabCharts.emplace_back(chart);
      m_tabs.AddTab(title.GetString(), chart);
      if (m_tabs.GetTabCount() == 1) m_tabs.ActivateTab(0);
    });
  }
  m_tabs.RecalcLayout();
  m_bFillingTabs = false;
}

void CChartsViewCtrl::UpdateForSelectedChart() {
  UpdateTree();
  XChart* chart = GetTabChart();
  const CString name = chart ? PaletteName(chart) : CString();
  if (m_caption) m_caption->SetWindowText(name);
  if (IsNeedHideShowControls()) DoResize();
}

void CChartsViewCtrl::UpdateTree() {
  StoreChecked();
  m_tree.SetRedraw(FALSE);
  m_tree.m_bDeleting = true;
  m_tree.DeleteAllItems();
  m_shown.clear();
  m_dropSubchart = nullptr;
  m_tree.m_bDeleting = false;
  m_tree.m_nCheckedCount = -1;
  if (GetProject())
    if (XChart* chart = GetTabChart()) UpdateTree(chart);
  m_tree.SetRedraw(TRUE);
}

void CChartsViewCtrl::UpdateTree(XChart* chart) {
  if (XChSubChart* root = RootSubchartOf(chart)) InsertTreeItem(root, TVI_ROOT);
  if (HTREEITEM caret = m_tree.GetSelectedItem()) m_tree.SetItemState(caret, 0, TVIS_SELECTED);
  m_tree.m_nCheckedCount = -1;
}

HTREEITEM CChartsViewCtrl::InsertTreeItem(XChSubChart* subChart, HTREEITEM parent, bool) {
  CString text;
  if (auto* named = dynamic_cast<XObject*>(subChart)) {
    text = named->GetName();
    ExposeAutoText(text, subChart);
  } else {
    text = u"--invalid name--";
  }
  if (text.IsEmpty()) {
    text = PaletteText(IDS_PALETTE_SUBCHART);
  } else {
    text.Replace(u"\r", u" ");
    text.Replace(u"\n", u" ");
  }
  HTREEITEM item = m_tree.InsertItem(text.GetString(), parent, TVI_LAST);
  if (!item) return nullptr;
  m_shown.emplace_back(subChart);
  m_tree.SetItemData(item, DWORD_PTR(subChart));
  if (m_bHasCheckBoxes)
    m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(IsCheckStored(subChart->GetKey64()) ? kPaletteChecked : kPaletteUnchecked),
                        TVIS_STATEIMAGEMASK);
  XPtr<XIterator> children;
  if (subChart->EnumChildSubCharts(&children))
    ForEachIn<XChSubChart>(children.get(), [&](XChSubChart* child) { InsertTreeItem(child, item); });
  m_tree.Expand(item, TVE_EXPAND);
  return item;
}

void CChartsViewCtrl::UpdateLevelCount() {
  XChSubChart* root = RootSubchartOf(GetTreeChart());
  m_levelCount = root ? int(root->GetMaxLevel()) : -1;
}

void CChartsViewCtrl::OnActivateChart(XChart* chart) {
  if (chart != GetTreeChart() && !m_bFillingTabs) UpdateForSelectedChart();
}

void CChartsViewCtrl::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  if (!change || !change->getXHierarchy()) return;
  setHierarchy(change->getXHierarchy());
  if (XChSubChart* subChart = change->getXSubchart()) SetSelection(subChart);
}

void CChartsViewCtrl::SetSelection(XChSubChart* subChart) {
  m_pendingSelection = XPtr<XChSubChart>(subChart);
  XChart* chart = ChartOfSubchart(subChart);
  for (int i = 0; chart && i < m_tabs.GetTabCount(); ++i) {
    if (m_tabs.GetTab(i).m_pClient != chart) continue;
    if (m_tabs.GetActiveTab() != i) m_tabs.ActivateTab(i);
    if (IsNeedHideShowControls()) DoResize();
    SelectTreeItem(subChart);
    return;
  }
}

void CChartsViewCtrl::OnItemsChanged(XUpdator* updator) {
  if (!updator || !GetProject() || updator->GetProject() != GetProject()) return;
  bool rebuild = (updator->GetChangeFlags(kPaletteChartClass) & kPaletteRebuildChanges) != 0;
  // The update lists no set of objects for this mask, so each sub-chart the tree shows is asked.
  auto visit = [&](HTREEITEM item) {
    if (XChSubChart* subChart = rebuild ? nullptr : GetSubchart(item))
      rebuild = (updator->GetObjectFlags(subChart) & kPaletteRenamed) != 0;
  };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  if (rebuild) {
    populateCharts();
  } else if (updator->GetChangeFlags(kPaletteSubChartClass) & kPaletteLevelChanges) {
    UpdateLevelCount();
  }
}

void CChartsViewCtrl::OnDocumentClosed(XProject* project) {
  if (project && project == GetProject()) setHierarchy(nullptr);
}

// Queries ------------------------------------------------------------------------------------

XChart* CChartsViewCtrl::GetTabChart() const {
  int index = m_tabs.GetActiveTab();
  if (index < 0 && m_tabs.GetTabCount() > 0) index = 0;
  if (index < 0 || index >= m_tabs.GetTabCount()) return nullptr;
  return static_cast<XChart*>(const_cast<CChartTabControl&>(m_tabs).GetTab(index).m_pClient);
}

XChart* CChartsViewCtrl::GetTreeChart() const { return ChartOfSubchart(GetSubchart(m_tree.GetRootItem())); }

XChSubChart* CChartsViewCtrl::GetSubchart(HTREEITEM item) const {
  return item ? reinterpret_cast<XChSubChart*>(m_tree.GetItemData(item)) : nullptr;
}

XChSubChart* CChartsViewCtrl::GetSelectedSubchart() const { return GetSubchart(m_tree.GetSelectedItem()); }

bool CChartsViewCtrl::HasSelected() const {
  HTREEITEM caret = m_tree.GetSelectedItem();
  return caret && (m_tree.GetItemState(caret, TVIS_SELECTED) & TVIS_SELECTED);
}

bool CChartsViewCtrl::IsChecked(HTREEITEM item) const {
  return m_bHasCheckBoxes && item && (m_tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == kPaletteChecked;
}

bool CChartsViewCtrl::HasChecked() const {
  bool found = false;
  auto visit = [&](HTREEITEM item) { found = found || IsChecked(item); };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  return found;
}

bool CChartsViewCtrl::HasUnchecked() const {
  if (!m_bHasCheckBoxes) return false;
  bool found = false;
  auto visit = [&](HTREEITEM item) { found = found || !IsChecked(item); };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  return found;
}

int CChartsViewCtrl::GetCheckedItemIDs(std::vector<int64_t>& ids) const {
  ids.clear();
  auto visit = [&](HTREEITEM item) {
    if (IsChecked(item))
      if (XChSubChart* subChart = GetSubchart(item)) ids.push_back(subChart->GetKey64());
  };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  return int(ids.size());
}

int CChartsViewCtrl::GetSelectedSubchartIDs(std::vector<int64_t>& ids) const {
  if (GetCheckedItemIDs(ids) == 0 && HasSelected())
    if (XChSubChart* subChart = GetSelectedSubchart()) ids.push_back(subChart->GetKey64());
  return int(ids.size());
}

bool CChartsViewCtrl::moreThenOneSubCharts() const { return m_tree.GetCount() > 1 || m_tabs.GetTabCount() > 1; }

bool CChartsViewCtrl::IsNewChartPossible() const { return m_hostMode == 0 && Enabled(); }

bool CChartsViewCtrl::IsSplitWizardPossible() const {
  if (m_hostMode != 0 || !Enabled() || m_tree.GetCount() == 0) return false;
  // A chart no longer part of its project is not split, nor one that keeps to a single sub-chart.
  XChart* chart = GetTreeChart();
  auto* object = dynamic_cast<XObject*>(chart);
  if (!object || object->IsDeleted() || !chart->AllowsMultiSubCharts()) return false;
  XChSubChart* root = RootSubchartOf(chart);
  if (!root) return false;
  if (m_levelCount <= 1) return false;
  if (m_levelCount > 2) return true;
  CLevelOneBoxes count;
  root->ForEachBox(&CountLevelOneBox, &count, false, false);
  return count.count > 1;
}

bool CChartsViewCtrl::CanReconnectSubchart(XChSubChart* subChart) {
  if (!subChart) return false;
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  return subChart->GetParent(&parent, &link) && parent && link;
}

bool CChartsViewCtrl::IsReconnectSubchartPossible() const {
  if (!GetProject() || !Enabled() || m_hostMode != 0 || m_tree.GetCount() <= 1) return false;
  std::vector<int64_t> ids;
  if (GetCheckedItemIDs(ids) > 0) {
    const std::vector<XChSubChart*> subCharts = ResolveIds(ids);
    return std::ranges::any_of(subCharts, &CanReconnectSubchart);
  }
  return HasSelected() && CanReconnectSubchart(GetSelectedSubchart());
}

std::vector<XChSubChart*> CChartsViewCtrl::ResolveIds(const std::vector<int64_t>& ids) const {
  std::vector<XChSubChart*> subCharts;
  XProject* project = GetProject();
  for (int64_t id : ids)
    if (auto* subChart = project ? dynamic_cast<XChSubChart*>(project->FindObject(LONG(id & 0xFFFFFFFF), LONG(id >> 32)))
                                 : nullptr)
      subCharts.push_back(subChart);
  return subCharts;
}

int CChartsViewCtrl::TreeLevels() const {
  int deepest = 0;
  const auto depth = [&](auto& self, HTREEITEM item, int level) -> void {
    for (; item; item = m_tree.GetNextSiblingItem(item)) {
      deepest = std::max(deepest, level);
      self(self, m_tree.GetChildItem(item), level + 1);
    }
  };
  depth(depth, m_tree.GetRootItem(), 1);
  return deepest;
}

// Check marks --------------------------------------------------------------------------------

void CChartsViewCtrl::SetAllChecks(int image) {
  if (!m_bHasCheckBoxes) return;
  auto visit = [&](HTREEITEM item) { m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(image), TVIS_STATEIMAGEMASK); };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  m_tree.m_nCheckedCount = -1;
}

void CChartsViewCtrl::CheckAll() { SetAllChecks(kPaletteChecked); }
void CChartsViewCtrl::UncheckAll() { SetAllChecks(kPaletteUnchecked); }

void CChartsViewCtrl::StoreChecked() {
  GetCheckedItemIDs(m_storedChecks);
  m_storedChart = GetTreeChart();
}

bool CChartsViewCtrl::IsCheckStored(int64_t id) const {
  return GetProject() && m_storedChart && m_storedChart == GetTabChart() &&
         std::ranges::find(m_storedChecks, id) != m_storedChecks.end();
}

// Navigation and editing ---------------------------------------------------------------------

void CChartsViewCtrl::Navigate(HTREEITEM item) {
  INavigation* navigation = m_pApp ? m_pApp->getINavigation() : nullptr;
  XChSubChart* subChart = GetSubchart(item);
  if (!GetProject() || !navigation || !subChart || subChart == navigation->getActiveSubchart()) return;
  m_bNavigating = true;
  navigation->navigateSubchart(subChart, nullptr);
  m_bNavigating = false;
}

void CChartsViewCtrl::Navigate() { Navigate(m_tree.GetSelectedItem()); }

bool CChartsViewCtrl::SelectTreeItem(HTREEITEM item) {
  if (!item) return false;
  m_tree.SelectDropTarget(item);
  m_tree.EnsureVisible(item);
  return true;
}

bool CChartsViewCtrl::SelectTreeItem(XChSubChart* subChart) {
  HTREEITEM found = nullptr;
  auto visit = [&](HTREEITEM item) {
    if (!found && GetSubchart(item) == subChart) found = item;
  };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  return SelectTreeItem(found);
}

LRESULT CChartsViewCtrl::OnNavigateItem(WPARAM wParam, LPARAM) {
  // The item may have gone with a rebuild since the press.
  HTREEITEM wanted = reinterpret_cast<HTREEITEM>(wParam);
  bool present = false;
  auto visit = [&](HTREEITEM item) { present = present || item == wanted; };
  WalkPaletteTree(m_tree, m_tree.GetRootItem(), visit);
  if (present) Navigate(wanted);
  m_tree.SetFocus();
  return 0;
}

void CChartsViewCtrl::OnTreeSelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_tree.m_bDeleting || !m_tree.m_bNavigateOnSelection) return;
  Navigate(reinterpret_cast<NMTREEVIEW*>(header)->itemNew);
}

void CChartsViewCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = m_hostMode != 0; }

void CChartsViewCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = TRUE;
  const TVITEM& item = reinterpret_cast<NMTVDISPINFO*>(header)->item;
  if (m_tree.m_bDeleting || !item.pszText) return;
  ChangeLabel(item.hItem, item.pszText);
}

bool CChartsViewCtrl::ChangeLabel(HTREEITEM item, const WCHAR* newName) {
  ISubchartsEdit* edit = m_pApp ? m_pApp->getISubchartsEdit() : nullptr;
  XChSubChart* subChart = GetSubchart(item);
  if (!edit || !subChart || !newName) return false;
  m_bNavigating = true;
  const bool taken = edit->renameSubchart(subChart, newName);
  m_bNavigating = false;
  return taken;
}

void CChartsViewCtrl::OnToolbarDropDown(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* notice = reinterpret_cast<const NMTOOLBAR*>(header);
  if (!m_toolbar || UINT(notice->iItem) != ID_TREE_INFO) return;
  CMenu menu;
  CMenu* popup = menu.LoadMenu(IDR_TREE_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  CPoint below(notice->rcButton.left, notice->rcButton.bottom);
  m_toolbar->ClientToScreen(&below);
  // The palette is the owner, so that the chosen command reaches its own handlers.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, below.x, below.y, this);
}

void CChartsViewCtrl::OnContextMenu(CWnd*, CPoint point) {
  CNewMenu menu;
  CMenu* popup = menu.LoadMenu(IDR_CONTEXT_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  // Only what can be done now is offered.
  if (!IsReconnectSubchartPossible()) popup->DeleteMenu(ID_RECONNECT, MF_BYCOMMAND);
  if (!IsNewChartPossible()) popup->DeleteMenu(ID_NEW_CHART, MF_BYCOMMAND);
  if (!IsSplitWizardPossible()) {
    popup->DeleteMenu(ID_CREATE_SUBCHARTS, MF_BYCOMMAND);
    popup->DeleteMenu(ID_CREATE_SUBCHARTS_MENU, MF_BYCOMMAND);
  }
  if (!HasUnchecked()) popup->DeleteMenu(ID_CHECK_ALL, MF_BYCOMMAND);
  if (!HasChecked()) popup->DeleteMenu(ID_UNCHECK_ALL, MF_BYCOMMAND);
  if (popup->GetMenuItemCount() == 0) return;
  // Hosts other than the main program show the menu with the toolbar's pictures.
  if (m_hostMode != 0 || !m_pApp) static_cast<CNewMenu&>(menu).LoadToolBar(IDR_TOOLBAR);
  // The palette is the owner, so that the chosen command reaches its own handlers.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Commands -----------------------------------------------------------------------------------

void CChartsViewCtrl::OnCheckAll() { CheckAll(); }
void CChartsViewCtrl::OnUncheckAll() { UncheckAll(); }

void CChartsViewCtrl::OnPrintSubcharts() {
  if (m_bPrintDisabled) return;
  std::vector<int64_t> ids;
  GetCheckedItemIDs(ids);
  std::vector<XChSubChart*> subCharts = ResolveIds(ids);
  INavigation* navigation = m_pApp ? m_pApp->getINavigation() : nullptr;
  if (subCharts.empty() || !GetTabChart() || !navigation) {
    AfxMessageBox(IDS_PALETTE_NO_PRINT, MB_ICONERROR);
    return;
  }
  navigation->printSubcharts(subCharts);
}

void CChartsViewCtrl::OnExportData() {
  if (!HasChecked()) {
    AfxMessageBox(IDS_PALETTE_NO_EXPORT, MB_ICONERROR);
    return;
  }
  ExportSubcharts(false);
}

void CChartsViewCtrl::OnSendToExcel() {
  if (!HasChecked()) {
    AfxMessageBox(IDS_PALETTE_NO_EXCEL, MB_ICONERROR);
    return;
  }
  ExportSubcharts(true);
}

void CChartsViewCtrl::ExportSubcharts(bool toExcel) {
  std::vector<int64_t> ids;
  GetCheckedItemIDs(ids);
  const std::vector<XChSubChart*> subCharts = ResolveIds(ids);
  if (ISubchartsOutput* output = ISubchartsOutput::Get(); output && !subCharts.empty())
    output->ExportSubcharts(*this, subCharts, toExcel);
}

namespace {

constexpr DWORD kNoPictureFlag = 0x400;

void AddLevelOneBox(XChPosition* position, void* boxes) {
  if (position->GetKind() != 1 && PaletteLevelOf(position) == 1)
    static_cast<std::vector<XPtr<XChPosition>>*>(boxes)->emplace_back(position);
}

// The names of the field definitions the box's two layouts show; pictures not where the box
// hides them.
void AddShownFields(XChPosition* box, std::vector<CString>& shown) {
  CL6PosStyle layouts(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  if (!box->GetL6PosStyle(layouts, 1)) return;
  const bool noPictures = (box->GetFlags(0) & kNoPictureFlag) != 0;
  for (vlx::XObj* part : {layouts.layout.get(), layouts.layout2.get()}) {
    auto* layout = part ? dynamic_cast<vlxl6::ILSBoxLayout*>(part->QueryLayoutItem()) : nullptr;
    XPtr<XIterator> definitions;
    if (layout) layout->EnumShownFieldDefs(&definitions);
    for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
      auto* definition = dynamic_cast<XChFieldDef*>(item.get());
      if (!definition || (noPictures && definition->GetType() == eftPicture)) continue;
      CString name;
      XObjectGetName(definition, name);
      if (std::find(shown.begin(), shown.end(), name) == shown.end()) shown.push_back(name);
    }
  }
}

}  // namespace

void CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(std::vector<CString>& fields, XChSubChart* subChart,
                                                       CZTSelection* selection) {
  auto* data = dynamic_cast<XObject*>(subChart);
  if (!selection || !subChart || !data || !data->GetProject()) return;
  std::vector<XPtr<XChPosition>> boxes;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* position = element ? dynamic_cast<XChPosition*>(element->GetXObj()) : nullptr) boxes.emplace_back(position);
  if (boxes.empty()) subChart->ForEachBox(&AddLevelOneBox, &boxes, false, false);
  if (boxes.empty()) return;
  std::vector<CString> shown;
  for (const XPtr<XChPosition>& box : boxes) AddShownFields(box.get(), shown);
  for (size_t i = fields.size(); i-- > 0;)
    if (std::find(shown.begin(), shown.end(), fields[i]) == shown.end()) fields.erase(fields.begin() + std::ptrdiff_t(i));
}

void CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(std::vector<CString>& fields) {
  INavigation* navigation = m_pApp ? m_pApp->getINavigation() : nullptr;
  ISelectionChange* view = navigation ? navigation->getNavISelChange() : nullptr;
  if (view) CorrectFieldArrayBySelectedBoxes(fields, view->getXSubchart(), view->getZtSelection());
}

void CChartsViewCtrl::OnCreateSubcharts() {
  if (ISubchartsEdit* edit = m_pApp && GetProject() ? m_pApp->getISubchartsEdit() : nullptr) edit->createSubcharts(false);
}

void CChartsViewCtrl::OnCreateSubchartsMenu() {
  if (ISubchartsEdit* edit = m_pApp && GetProject() ? m_pApp->getISubchartsEdit() : nullptr) edit->createSubcharts(true);
}

void CChartsViewCtrl::OnReconnect() {
  ISubchartsEdit* edit = m_pApp && GetProject() ? m_pApp->getISubchartsEdit() : nullptr;
  if (!edit) return;
  std::vector<int64_t> ids;
  if (GetCheckedItemIDs(ids) == 0)
    if (XChSubChart* caret = GetSelectedSubchart()) ids.push_back(caret->GetKey64());
  const std::vector<XChSubChart*> subCharts = ResolveIds(ids);
  if (!subCharts.empty()) edit->reconnectSubcharts(GetProject(), subCharts);
}

void CChartsViewCtrl::OnNewChart() {
  if (ISubchartsEdit* edit = m_pApp && GetProject() ? m_pApp->getISubchartsEdit() : nullptr) edit->insertNewChart();
}

void CChartsViewCtrl::OnOrgUnitChart() {
  ISubchartsEdit* edit = m_pApp && GetProject() ? m_pApp->getISubchartsEdit() : nullptr;
  if (!edit) return;
  COrgUnitDialog dialog(this);
  dialog.SetLevelCount(TreeLevels());
  if (dialog.DoModal() != IDOK) return;
  edit->createOrgUnitChart(u"", dialog.GetLevelIndex() + 1, dialog.IncludesHeadcounts());
}

void CChartsViewCtrl::OnTreeClipboard() { CopySubchartTreeText(GetSubchartTreeText(m_tree)); }

void CChartsViewCtrl::OnTreeExport() {
  const CString text = GetSubchartTreeText(m_tree);
  if (text.IsEmpty()) return;
  const CString title = PaletteText(IDS_PALETTE_SAVE_AS), filter = PaletteText(IDS_PALETTE_TREE_FILTER);
  WCHAR file[260] = {};
  XOFN request{};
  request.hwndOwner = this;
  request.Flags = OFN_HIDEREADONLY;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrDefExt = u"txt";
  request.lpstrFile = file;
  request.nMaxFile = 260;
  if (!CommonGetSaveFileName(&request)) return;
  WriteSubchartTreeFile(CString(file), text);
}

void CChartsViewCtrl::OnTreePrint() { DoPrint(PaletteText(IDS_PALETTE_TREE_DOCUMENT).GetString()); }

bool CChartsViewCtrl::DoPrint(const WCHAR* documentName) {
  const CString text = GetSubchartTreeText(m_tree);
  if (text.IsEmpty()) return false;
  if (!TSysData::GetSigletonSysData().hasDefaultPrinter()) {
    AfxMessageBox(IDS_PALETTE_NO_PRINTER, MB_ICONERROR);
    return false;
  }
  CPrintDlgEx dialog(nullptr, true, false, this);
  const bool chosen = dialog.DoModal() == IDOK && !dialog.IsCloseMode();
  // The job prints on the printer chosen in the dialog; the application's printer stays as it was.
  CPrintInfo info;
  info.m_pd.hDevMode = dialog.GetDevModeHandle();
  info.m_pd.hDevNames = dialog.GetDevNamesHandle();
  bool printed = false;
  if (chosen && info.CreatePrinterDC()) {
    CPrinterDC& dc = *info.PrinterDC();
    const std::vector<CString> lines = SplitTreePrintLines(text);
    const int screenResX = GetDesctopResX() > 0 ? GetDesctopResX() : 96;
    const int printerResX = dc.GetDeviceCaps(LOGPIXELSX);
    const int height = printerResX > 0 ? int(int64_t(dc.GetDeviceCaps(VERTRES)) * screenResX / printerResX) : 0;
    std::vector<CTreePrintPage> pages = MakeTreePages(&lines, height, screenResX);
    printed = !pages.empty() && PrintTreePages(dc, pages, documentName);
  }
  info.DeletePrinterDC();
  GlobalFree(info.m_pd.hDevMode);
  GlobalFree(info.m_pd.hDevNames);
  return printed;
}

// Enabling -----------------------------------------------------------------------------------

void CChartsViewCtrl::OnUpdateCheckAll(CCmdUI* ui) { ui->Enable(Enabled() && HasUnchecked()); }
void CChartsViewCtrl::OnUpdateUncheckAll(CCmdUI* ui) { ui->Enable(Enabled() && HasChecked()); }

void CChartsViewCtrl::OnUpdatePrintSubcharts(CCmdUI* ui) {
  ui->Enable(Enabled() && !m_bPrintDisabled && m_bPrinter && HasChecked());
}

void CChartsViewCtrl::OnUpdateExportData(CCmdUI* ui) { ui->Enable(Enabled() && HasChecked()); }

void CChartsViewCtrl::OnUpdateSendToExcel(CCmdUI* ui) {
  bool on = Enabled() && !m_bExcelDisabled && m_bExcel && HasChecked();
  if (on && m_hostMode == 2) {
    XVariant value;
    XProject* project = GetProject();
    on = project && project->GetParameterValue(1132, -1, value) &&
         (value.Tag() == XVariant::kByte ? value.GetByte() != 0 : value.Tag() != XVariant::kEmpty && value.GetLong() != 0);
  }
  ui->Enable(on);
}

void CChartsViewCtrl::OnUpdateSplitWizard(CCmdUI* ui) { ui->Enable(IsSplitWizardPossible()); }
void CChartsViewCtrl::OnUpdateReconnect(CCmdUI* ui) { ui->Enable(IsReconnectSubchartPossible()); }
void CChartsViewCtrl::OnUpdateNewChart(CCmdUI* ui) { ui->Enable(IsNewChartPossible()); }

void CChartsViewCtrl::OnUpdateOrgUnitChart(CCmdUI* ui) {
  ISubchartsEdit* edit = m_pApp ? m_pApp->getISubchartsEdit() : nullptr;
  ui->Enable(Enabled() && m_hostMode == 0 && GetProject() && edit && edit->canEditSubcharts());
}

void CChartsViewCtrl::OnUpdateTreeInfo(CCmdUI* ui) { ui->Enable(Enabled() && m_tree.GetCount() > 1); }
void CChartsViewCtrl::OnUpdateTreePrint(CCmdUI* ui) { ui->Enable(Enabled() && m_bPrinter); }
void CChartsViewCtrl::OnUpdateAlways(CCmdUI* ui) { ui->Enable(Enabled()); }

// The process's output ----------------------------------------------------------------------

namespace {
ISubchartsOutput* g_output = nullptr;
}

ISubchartsOutput* ISubchartsOutput::Get() { return g_output; }
void ISubchartsOutput::Set(ISubchartsOutput* output) { g_output = output; }

// Drag and drop -----------------------------------------------------------------------------

CChartViewOleTarget::CChartViewOleTarget(CChartsViewCtrl& palette) : m_palette(palette) {}

DROPEFFECT CChartViewOleTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
  return m_palette.OnDragEnter(data, keyState, point);
}

DROPEFFECT CChartViewOleTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
  return m_palette.OnDragOver(data, keyState, point);
}

void CChartViewOleTarget::OnDragLeave(CWnd*) { m_palette.OnDragLeave(); }

BOOL CChartViewOleTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  return m_palette.OnDrop(data, effect, point);
}

UINT CChartsViewCtrl::GetSearchClipboardFormat() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.searchfmt");
  return format;
}

DROPEFFECT CChartsViewCtrl::DropHitTest(CPoint point) {
  // The point comes in the palette's client coordinates.
  CPoint inTree = point;
  ClientToScreen(&inTree);
  m_tree.ScreenToClient(&inTree);
  UINT flags = 0;
  const HTREEITEM item = m_tree.HitTest(inTree, &flags);
  if (item && (flags & TVHT_ONITEM)) {
    m_dropSubchart = GetSubchart(item);
    m_tree.SelectDropTarget(item);
    return DROPEFFECT_COPY;
  }
  m_dropSubchart = nullptr;
  return DROPEFFECT_NONE;
}

DROPEFFECT CChartsViewCtrl::OnDragEnter(COleDataObject*, DWORD, CPoint point) { return DropHitTest(point); }

DROPEFFECT CChartsViewCtrl::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  const DROPEFFECT hit = DropHitTest(point);
  // Search results between items would be dropped nowhere: they show no drop there.
  if (hit == DROPEFFECT_NONE || !data || !data->IsDataAvailable(CLIPFORMAT(GetSearchClipboardFormat()))) return hit;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CChartsViewCtrl::OnDragLeave() {}

namespace {

struct CDropPlace {
  XPtr<XChPosition> kept;
  int level = 0;
};

// The highest box of the sub-chart, a plain box before an assistant of the same level.
void KeepDropPlace(XChPosition* position, void* context) {
  auto* place = static_cast<CDropPlace*>(context);
  const int level = PaletteLevelOf(position);
  if (!place->kept || level < place->level || (level == place->level && place->kept->GetKind() == 3 && position->GetKind() != 3)) {
    place->kept = XPtr<XChPosition>(position);
    place->level = level;
  }
}

}  // namespace

BOOL CChartsViewCtrl::OnDrop(COleDataObject* data, DROPEFFECT, CPoint) {
  if (!m_dropSubchart) return FALSE;
  CDropPlace place;
  m_dropSubchart->ForEachBox(&KeepDropPlace, &place, false, false);
  ISubchartsOutput* output = ISubchartsOutput::Get();
  const bool taken = place.kept && output && output->DoPastePersonFromSearch(place.kept.get(), data);
  if (taken) SelectTreeItem(m_dropSubchart);
  return taken;
}
