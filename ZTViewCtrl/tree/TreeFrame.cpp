#include "ZTViewCtrl/TreeFrame.h"

#include <QComboBox>
#include <QFont>

#include <algorithm>
#include <string>

#include "VLZtsm/TSysData.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "bars/StaticToolBar.h"
#include "platform/ui/Controls.h"
#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "ZTViewCtrl/ITreePanelEdit.h"
#include "vlx/XBacking.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

constexpr LONG kPersonClass = -8, kValueClass = -39, kFieldDefClass = -18, kDirectoryClass = -10, kChartClass = -42;
constexpr DWORD kValueChanges = 0x001F | 0xA000;
constexpr int kLevelLeftGap = 4, kLevelTop = 3, kLevelWidth = 98, kLevelHeight = 20;

CString TreeText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool Lists(XUpdator* updator, DWORD mask, LONG classId, vlx::XObj* wanted, bool* any) {
  XPtr<XIterator> objects;
  if (!updator->EnumChanged(mask, classId, &objects) || !objects || !objects->Restart()) return false;
  XPtr<vlx::XObj> object;
  bool found = false;
  while (objects->GetNext(&object)) {
    *any = true;
    if (wanted && object.get() == wanted) found = true;
    object = nullptr;
  }
  return found;
}

XProject* ProjectOf(XChart* chart) {
  auto* object = dynamic_cast<XObject*>(chart);
  return object ? object->GetProject() : nullptr;
}

// The text as the clipboard's Unicode text.
void PutClipboardText(const CString& text) {
  std::vector<BYTE> bytes;
  bytes.reserve(size_t(text.GetLength()) * 2 + 2);
  for (int i = 0; i < text.GetLength(); ++i) {
    bytes.push_back(BYTE(text[i] & 0xFF));
    bytes.push_back(BYTE(text[i] >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  SetClipboardData(CF_UNICODETEXT, std::move(bytes));
}

}  // namespace

BEGIN_MESSAGE_MAP(CTreeFrame, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_MESSAGE(CTreeFrame::WM_REBUILD_TREE, OnRebuildTree)
ON_MESSAGE(CTreeFrame::WM_UPDATE_SELECTION, OnUpdateSelection)
ON_NOTIFY(TVN_SELCHANGED, CTreeView::IDC_TREE, OnTreeSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDING, CTreeView::IDC_TREE, OnTreeItemExpanding)
ON_COMMAND(CTreeFrame::ID_PRINT_TREE, OnPrintTree)
ON_COMMAND(CTreeFrame::ID_PREVIEW_TREE, OnPreviewTree)
ON_COMMAND(CTreeFrame::ID_SEND_TO_EXCEL, OnSendToExcelTreePanel)
ON_COMMAND(CTreeFrame::ID_ADD_POSITION, OnAddPosition)
ON_COMMAND(CTreeFrame::ID_DELETE_POSITION, OnDeletePosition)
ON_COMMAND(CTreeFrame::ID_MOVE_UP, OnMoveUp)
ON_COMMAND(CTreeFrame::ID_MOVE_DOWN, OnMoveDown)
ON_COMMAND(CTreeFrame::ID_TREE_SETTINGS, OnTreeSettings)
ON_COMMAND(CTreeFrame::ID_APP_HELP, OnHelp)
ON_UPDATE_COMMAND_UI_RANGE(CTreeFrame::ID_PRINT_TREE, CTreeFrame::ID_TREE_SETTINGS, OnUpdateCommand)
END_MESSAGE_MAP()

CTreeFrame::CTreeFrame(IPaletteManager* manager) : CZTPalette(manager) {
  m_bAutoDelete = TRUE;
  m_bPrinter = TSysData::GetSigletonSysData().hasDefaultPrinter();
  m_bExcel = TSysData::GetSigletonSysData().hasExcelApplication();
}

CTreeFrame::~CTreeFrame() = default;

CString CTreeFrame::GetCaption() { return TreeText(IDS_CAPTION); }

SECCustomToolBar* CTreeFrame::GetToolBar() { return m_toolbar.get(); }

int CTreeFrame::RestrictedMode() const {
  XBacking* backing = m_pApp ? m_pApp->getBacking() : nullptr;
  return backing ? int(backing->GetAppKind()) : 0;
}

bool CTreeFrame::createOrgTree(XChartApp* app, CWnd* parent) {
  m_pApp = app;
  if (!CFrameWnd::Create(nullptr, u"Tree", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), parent, 0)) return false;
  m_toolbarPlace = std::make_unique<CWnd>();
  m_toolbar = std::make_unique<CZTStaticToolBar>();
  if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), this, IDW_TOOLBAR) ||
      !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR) ||
      !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
    return false;
  m_toolbar->SetOwner(this);
  // The restricted layout keeps print, preview and Excel only.
  if (RestrictedMode() != 0)
    for (UINT id : {ID_ADD_POSITION, ID_DELETE_POSITION, ID_MOVE_UP, ID_MOVE_DOWN, ID_TREE_SETTINGS, ID_APP_HELP})
      HideToolbarButton(id);
  createLevelCmb();
  m_view = CTreeView::doCrtCreate(app, this, CRect());
  if (!m_view) return false;
  m_view->setFrame(this);
  DoLayout();
  RegisterIn(app);
  if (auto* hub = dynamic_cast<CChartAppImpl*>(app)) hub->setTreePanel(this);
  if (app) m_view->setTreeEdit(app->getITreePanelEdit());
  return true;
}

void CTreeFrame::createLevelCmb() {
  auto* box = new QComboBox(GetSafeHwnd());
  QFont font = box->font();
  font.setFamily(u"MS Shell Dlg 2"_qs);
  box->setFont(font);
  box->setMaxVisibleItems(5);
  box->show();
  QObject::connect(box, &QComboBox::activated, box, [this](int index) { OnLevelChosen(index); });
  m_level = std::make_unique<CComboBox>(box);
  m_level->SetDlgCtrlID(int(IDC_LEVEL));
}

void CTreeFrame::updateLevelCmb() {
  if (!m_level || !m_view) return;
  const int levels = m_view->GetDepth() > 0 ? m_view->GetDepth() : 0;
  int index = m_level->GetCurSel();
  if (index < 0) index = levels > 1 ? 1 : 0;
  m_level->ResetContent();
  for (int level = 1; level <= levels; ++level) {
    CString entry(u"Level: ");
    entry += FromUtf8(std::to_string(level));
    m_level->AddString(entry.GetString());
  }
  m_level->SetCurSel(std::min(index, levels - 1));
  m_level->EnableWindow(m_view->HasRows() || levels > 0);
}

void CTreeFrame::OnLevelChosen(int index) {
  if (!m_view || index < 0) return;
  m_level->SetCurSel(index);
  m_view->SetCollapseLevel(index + 1);
  for (HTREEITEM item = m_view->GetRootItem(); item; item = m_view->GetNextSiblingItem(item)) m_view->collapseToLevel(item);
}

void CTreeFrame::HideToolbarButton(UINT id) {
  if (m_toolbar) m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
}

void CTreeFrame::DisablePrint() {
  m_bPrintDisabled = true;
  HideToolbarButton(ID_PRINT_TREE);
  HideToolbarButton(ID_PREVIEW_TREE);
  DoLayout();
}

void CTreeFrame::DisableSendToExcel() {
  m_bExcelDisabled = true;
  HideToolbarButton(ID_SEND_TO_EXCEL);
  DoLayout();
}

void CTreeFrame::DoLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  int top = 0, right = 0;
  if (m_toolbar && m_toolbarPlace) {
    const CSize size = m_toolbar->RecalcLayout();
    m_toolbarPlace->MoveWindow(CRect(0, 0, client.right, size.cy));
    top = size.cy;
    right = size.cx;
  }
  if (m_level) m_level->MoveWindow(CRect(right + kLevelLeftGap, kLevelTop, right + kLevelLeftGap + kLevelWidth, kLevelTop + kLevelHeight));
  top = std::max(top, kLevelTop + kLevelHeight + 2);
  if (m_view) m_view->MoveWindow(CRect(0, top, client.right, client.bottom));
}

void CTreeFrame::OnSize(UINT, int, int) { DoLayout(); }

void CTreeFrame::OnDestroy() {
  if (auto* hub = dynamic_cast<CChartAppImpl*>(m_pApp); hub && hub->getTreePanel() == this) hub->setTreePanel(nullptr);
  UnregisterFrom(m_pApp);
  DetachFromManager();
}

void CTreeFrame::OnHelp() { DoCallHelp(kHelpId, eTopic); }

// Following the project -----------------------------------------------------------------------

void CTreeFrame::OnItemsChanged(XUpdator* updator) {
  if (!m_view || !updator) return;
  if (m_view->IsOwnEdit()) {
    m_view->SetOwnEdit(false);
    return;
  }
  XChart* chart = m_view->GetChart();
  if (!chart || updator->GetProject() != ProjectOf(chart)) return;
  bool charts = false;
  Lists(updator, 1, kChartClass, nullptr, &charts);
  if (Lists(updator, 2, kChartClass, chart, &charts)) return;
  bool fieldDefs = false;
  Lists(updator, 1, kFieldDefClass, nullptr, &fieldDefs);
  Lists(updator, 2, kFieldDefClass, nullptr, &fieldDefs);
  const bool rebuild = (updator->GetChangeFlags(kPersonClass) & 0x3) || (updator->GetChangeFlags(kValueClass) & kValueChanges) ||
                       updator->GetChangeFlags(kFieldDefClass) || fieldDefs || updator->GetChangeFlags(kDirectoryClass) ||
                       updator->GetChangeFlags(kChartClass) || charts;
  if (!rebuild) return;
  const int levels = CTreeView::CountLevels(chart);
  if (levels != m_view->GetDepth()) {
    const bool grew = levels > m_view->GetDepth();
    m_view->m_depth = levels;
    if (grew || levels < m_view->GetCollapseLevel()) {
      m_view->SetCollapseLevel(levels);
      if (m_level) m_level->SetCurSel(-1);
      updateLevelCmb();
    }
  }
  PostMessage(WM_REBUILD_TREE, 0, 0);
}

LRESULT CTreeFrame::OnRebuildTree(WPARAM wParam, LPARAM lParam) {
  if (m_bNoDocument || !m_view) return 0;
  if (wParam == 10) {
    auto* chart = reinterpret_cast<XChart*>(lParam);
    const auto held = std::ranges::find(m_pendingCharts, chart, &XPtr<XChart>::get);
    // A chart no message holds any more is gone with its document.
    if (chart && held == m_pendingCharts.end()) return 0;
    m_view->doUpdateChart(chart);
    if (held != m_pendingCharts.end()) m_pendingCharts.erase(held);
    return 0;
  }
  m_view->DeselectAll();
  m_view->doUpdateTree();
  m_view->ExpandAllItems();
  return 0;
}

void CTreeFrame::OnSelectionChanged(ISelectionChange* change, CZTView* view) {
  if (!view || !change || !m_view || m_view->IsMouseDown() || m_view->IsSynchronizing() || m_bSelectionLock) return;
  XChart* chart = change->getXChart();
  if (chart != m_view->GetChart()) {
    m_bNoDocument = chart == nullptr;
    m_mirrored = nullptr;
    m_view->ClearRows();
    // The chart may go before the message comes: it is held until then.
    if (chart) m_pendingCharts.emplace_back(chart);
    PostMessage(WM_REBUILD_TREE, 10, LPARAM(chart));
    return;
  }
  CZTSelection* selection = change->getZtSelection();
  XPtr<vlx::XObj> first;
  if (selection && !selection->IsEmpty() && selection->Restart()) selection->GetNext(&first);
  if (!first) {
    m_mirrored = nullptr;
    m_view->DeselectAll();
    return;
  }
  if (first.get() == m_mirrored) return;
  m_view->DeselectAll();
  if (HTREEITEM item = m_view->GetItemOfPosition(dynamic_cast<XChPosition*>(first.get()))) m_view->OnSynchronizeSelection(item);
  m_mirrored = first.get();
}

LRESULT CTreeFrame::OnUpdateSelection(WPARAM, LPARAM) {
  m_bSelectionLock = false;
  if (CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr) OnSelectionChanged(view, view);
  return 0;
}

void CTreeFrame::OnDocumentOpened(XProject*) { m_bNoDocument = false; }

void CTreeFrame::OnDocumentClosed(XProject* project) {
  if (!m_view) return;
  // Another document closing leaves the shown chart's rows as they are.
  if (m_view->GetChart() && project != ProjectOf(m_view->GetChart())) return;
  m_bNoDocument = true;
  m_view->forgetAddedLast();
  m_view->ClearRows();
  if (project && project == ProjectOf(m_view->GetChart())) {
    m_view->doUpdateChart(nullptr);
    m_view->clearDragList();
  }
  m_pendingCharts.clear();
}

void CTreeFrame::OnTreeSelChanged(NMHDR*, LRESULT* result) {
  if (m_view) m_view->OnTreeSelectionChanged();
  if (result) *result = 0;
}

void CTreeFrame::OnTreeItemExpanding(NMHDR* header, LRESULT* result) {
  auto* change = reinterpret_cast<NMTREEVIEW*>(header);
  std::map<int, bool>* treeData = m_view ? m_view->TreeData() : nullptr;
  if (treeData)
    if (XChPosition* position = m_view->GetTreeItemPosition(change->itemNew))
      (*treeData)[int(position->GetId())] = change->action == TVE_EXPAND;
  if (result) *result = 0;
}

// Commands ------------------------------------------------------------------------------------

bool CTreeFrame::EditAllowed() const {
  return m_view && m_view->m_pTreeEdit && RestrictedMode() == 0;
}

bool CTreeFrame::IsCommandEnabled(UINT id) const {
  if (!m_view) return false;
  const std::vector<HTREEITEM> selected = m_view->GetSelectedItems();
  const auto selectedPositions = [&] {
    int count = 0;
    for (HTREEITEM item : selected) count += m_view->GetTreeItemPosition(item) != nullptr;
    return count;
  };
  switch (id) {
    case ID_PRINT_TREE:
      // Without a printer the tree prints into a PDF file.
      return !m_bPrintDisabled && m_view->HasRows() && !m_view->GetPreview();
    case ID_PREVIEW_TREE:
      return !m_bPrintDisabled && m_view->HasRows() && !m_view->GetPreview();
    case ID_SEND_TO_EXCEL:
      return !m_bExcelDisabled && m_bExcel && m_view->HasRows();
    case ID_ADD_POSITION:
      return EditAllowed() && m_view->GetChart() && selected.size() == 1 && selectedPositions() == 1;
    case ID_DELETE_POSITION: {
      const HTREEITEM first = m_view->GetRootItem();
      const bool moreThanOne = first && (m_view->GetNextRow(first) != nullptr);
      return EditAllowed() && m_view->GetChart() && moreThanOne && selectedPositions() > 0;
    }
    case ID_MOVE_UP:
      return EditAllowed() && m_view->GetChart() && m_view->updateMoveUp();
    case ID_MOVE_DOWN:
      return EditAllowed() && m_view->GetChart() && m_view->updateMoveDown();
    case ID_TREE_SETTINGS:
      return EditAllowed() && m_view->GetChart();
    default:
      return true;
  }
}

void CTreeFrame::OnUpdateCommand(CCmdUI* ui) {
  ui->Enable(IsCommandEnabled(ui->m_nID));
  if (ui->m_nID == ID_SEND_TO_EXCEL && m_level && m_view) {
    if (!m_view->HasRows()) m_level->SetCurSel(-1);
    m_level->EnableWindow(m_view->HasRows());
  }
}

void CTreeFrame::OnAddPosition() {
  if (!IsCommandEnabled(ID_ADD_POSITION)) return;
  HTREEITEM item = m_view->GetSelectedItems().front();
  m_view->Expand(item, TVE_EXPAND);
  m_view->setAddedLast(m_view->m_pTreeEdit->addPosition(m_view->GetTreeItemPosition(item)));
}

void CTreeFrame::OnDeletePosition() {
  if (!IsCommandEnabled(ID_DELETE_POSITION)) return;
  CXPositionList positions;
  m_view->getSelectedPosition(positions);
  m_view->m_pTreeEdit->deletePositions(&positions);
}

void CTreeFrame::OnMoveUp() {
  CXPositionList positions;
  if (!IsCommandEnabled(ID_MOVE_UP) || !m_view->addUpSiblingItem(positions)) return;
  m_view->setMoving(true);
  m_view->DeselectAll();
  m_view->m_pTreeEdit->moveUp(&positions);
}

void CTreeFrame::OnMoveDown() {
  CXPositionList positions;
  if (!IsCommandEnabled(ID_MOVE_DOWN) || !m_view->addDownSiblingItem(positions)) return;
  m_view->setMoving(true);
  m_view->DeselectAll();
  m_view->m_pTreeEdit->moveDown(&positions);
}

void CTreeFrame::OnTreeSettings() {
  if (!IsCommandEnabled(ID_TREE_SETTINGS)) return;
  XProject* project = ProjectOf(m_view->GetChart());
  XPtr<XChIndex> directory;
  XChIndex* index = project ? m_view->TreeDirectory(directory) : nullptr;
  if (index && m_view->m_pTreeEdit->modifyTreeSettings(project, index->GetId())) {
    m_view->doUpdateTree();
    m_view->ExpandAllItems();
  }
}

void CTreeFrame::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  CMenu* popup = menu.LoadMenu(IDR_CONTEXT_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  for (UINT id = ID_PRINT_TREE; id <= ID_TREE_SETTINGS; ++id)
    popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  if (m_bPrintDisabled) {
    popup->DeleteMenu(ID_PRINT_TREE, MF_BYCOMMAND);
    popup->DeleteMenu(ID_PREVIEW_TREE, MF_BYCOMMAND);
  }
  if (m_bExcelDisabled) popup->DeleteMenu(ID_SEND_TO_EXCEL, MF_BYCOMMAND);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Printing and the spreadsheet ------------------------------------------------------------------

void CTreeFrame::OnPrintTree() {
  if (IsCommandEnabled(ID_PRINT_TREE)) m_view->doPrint();
}

void CTreeFrame::OnPreviewTree() {
  if (IsCommandEnabled(ID_PREVIEW_TREE)) m_view->doPrintPreview();
}

void CTreeFrame::OnSendToExcelTreePanel() {
  if (!IsCommandEnabled(ID_SEND_TO_EXCEL)) return;
  CExportExcel excel;
  if (!excel.Open()) {
    AfxMessageBox(TreeText(IDS_CANT_OPEN_EXCEL), MB_OK | MB_ICONERROR);
    return;
  }
  if (OpenClipboard(GetSafeHwnd())) {
    EmptyClipboard();
    PutClipboardText(m_view->GetExportText());
    CloseClipboard();
  }
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
  CWaitCursor wait;
  CXCopyHelper::CorrectClipboardTextForExcel();
  std::list<CAdvExportExcelInfo> formats;
  try {
    excel.Paste(&formats, false);
    excel.Close(1);
  } catch (const CXlError& error) {
    AfxMessageBox(error.Description(), MB_OK | MB_ICONERROR);
  }
}

void CTreeFrame::PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& formats) const {
  formats.clear();
  const int columns = m_view ? m_view->GetColumnCount() : 0;
  for (int column = 0; column + 1 < columns; ++column) formats.push_back({0, column, 1});
  XProject* project = m_view ? ProjectOf(m_view->GetChart()) : nullptr;
  for (int column = 0; column < columns; ++column) {
    XPtr<XChFieldDef> fieldDef;
    const int id = m_view->GetFieldDefOfColumn(column);
    const bool found = project && id >= 0 && project->GetFieldDef(id, &fieldDef) && fieldDef;
    formats.push_back({-1, column, found ? int(fieldDef->GetType()) : 1});
  }
}
