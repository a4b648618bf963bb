#include "ZTViewCtrl/CommentPanel.h"

#include <optional>

#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "VLZtsm/TSysData.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "bars/StaticToolBar.h"
#include "dialogs/GridPageSetupDlg.h"
#include "panels/comments/CommentControl.h"
#include "platform/ResModule.h"
#include "vlx/XBacking.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

constexpr LONG kDrawingsClass = -36, kSubChartsClass = -41, kPersonsClass = -8;
constexpr DWORD kAnyDrawingChange = 0x4000;
constexpr int kHelpTopic = 302;
constexpr UINT kPageSetupHelp = 352;
constexpr short kPortrait = 1, kLandscape = 2;

// Sets the flag while it lives, and gives back the value it had, however the call ends.
class CFlagScope {
public:
  explicit CFlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~CFlagScope() { m_flag = m_old; }
  CFlagScope(const CFlagScope&) = delete;
  CFlagScope& operator=(const CFlagScope&) = delete;

private:
  bool& m_flag;
  bool m_old;
};

}  // namespace

BEGIN_MESSAGE_MAP(CCommentPanel, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_COMMAND(CCommentPanel::ID_PRINT, OnPrint)
ON_COMMAND(CCommentPanel::ID_PREVIEW, OnPreview)
ON_COMMAND(CCommentPanel::ID_PAGE_SETUP, OnPageSetup)
ON_COMMAND(CCommentPanel::ID_COPY, OnCopy)
ON_COMMAND(CCommentPanel::ID_SEND_TO_EXCEL, OnSendToExcel)
ON_COMMAND(CCommentPanel::ID_INSERT, OnInsertComment)
ON_COMMAND(CCommentPanel::ID_DELETE, OnDeleteComment)
ON_COMMAND(CCommentPanel::ID_PREVIOUS, OnPreviousComment)
ON_COMMAND(CCommentPanel::ID_NEXT, OnNextComment)
ON_COMMAND(CCommentPanel::ID_HELP, OnHelp)
ON_UPDATE_COMMAND_UI_RANGE(CCommentPanel::ID_PRINT, CCommentPanel::ID_PAGE_SETUP, OnUpdateCommand)
END_MESSAGE_MAP()

CCommentPanel::CCommentPanel(IPaletteManager* manager) : CZTPalette(manager) { m_bAutoDelete = TRUE; }

CCommentPanel::~CCommentPanel() = default;

int CCommentPanel::HostKind() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

bool CCommentPanel::doCreate(XChartApp* app, CWnd* parent) {
  m_app = app;
  if (!Create(nullptr, u"CommentsPanel", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 32767, 32767), parent, kPaletteId))
    return false;
  m_toolbarPlace = std::make_unique<CWnd>();
  m_toolbar = std::make_unique<CZTStaticToolBar>();
  if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), this, IDW_TOOLBAR) ||
      !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR, HostKind() != 0 ? IDR_VIEWER_TOOLBAR : IDR_TOOLBAR) ||
      !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
    return false;
  m_toolbar->SetOwner(this);
  m_edit = app ? app->getICommentsEdit() : nullptr;
  m_grid = std::make_unique<CCommentControl>(app, this);
  if (!m_grid->Create(this)) return false;
  doLayout();
  RegisterIn(app);
  // Shown later than the chart, the list starts with the active chart's comments.
  if (CZTView* view = app ? app->getActiveView() : nullptr) OnSelectionChanged(view, view);
  return true;
}

void CCommentPanel::OnSize(UINT, int, int) { doLayout(); }

CGXGridView* CCommentPanel::GetGridView() const { return m_grid.get(); }

CZTToolBarBase* CCommentPanel::GetToolBarBase() const { return m_toolbar.get(); }

void CCommentPanel::OnDestroy() {
  UnregisterFrom(m_app);
  DetachFromManager();
  m_grid.reset();
  m_toolbar.reset();
  m_toolbarPlace.reset();
}

void CCommentPanel::doLayout() {
  if (!GetSafeHwnd() || !m_grid || !m_grid->GetSafeHwnd() || !m_toolbar || !m_toolbarPlace) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const CSize size = m_toolbar->RecalcLayout();
  m_toolbarPlace->MoveWindow(CRect(client.left, client.top, client.right, client.top + size.cy));
  m_grid->MoveWindow(CRect(client.left, client.top + size.cy, client.right, client.bottom));
}

CString CCommentPanel::GetCaption() {
  CString caption;
  AfxLoadString(IDS_CAPTION, caption);
  return caption;
}

// The host's changes ------------------------------------------------------------------------------

bool CCommentPanel::ModifyComment(XChDrawing* comment, const WCHAR* text, XProperty* style) {
  if (!m_edit) return false;
  CFlagScope modifying(m_modifying);
  return m_edit->changeCommentText(comment, text, style);
}

bool CCommentPanel::RunFontProperties(CStdPropList* list) {
  if (!m_edit) return false;
  CFlagScope running(m_fontDialog);
  return m_edit->editCommentFont(list);
}

XChart* CCommentPanel::getActiveXChart() const {
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  return view ? view->GetXChart() : nullptr;
}

bool CCommentPanel::IsEditableActiveXChart() const {
  XChart* chart = getActiveXChart();
  return chart && chart->ShowsAllBoxes();
}

// Commands ---------------------------------------------------------------------------------------

bool CCommentPanel::isPrintEnabled() const {
  return !m_noPrint && TSysData::GetSigletonSysData().hasDefaultPrinter() && m_grid && m_grid->CanPrint();
}

bool CCommentPanel::IsCommandEnabled(UINT id) {
  if (!m_grid) return false;
  switch (id) {
    case ID_PRINT:
    case ID_PREVIEW:
    case ID_PAGE_SETUP: return m_grid->GetRowCount() > 0 && isPrintEnabled();
    case ID_COPY: return m_grid->HasSelectedRows();
    case ID_SEND_TO_EXCEL: return TSysData::GetSigletonSysData().hasExcelApplication() && m_grid->GetRowCount() > 0;
    case ID_INSERT: return m_edit && m_edit->hasComment() && IsEditableActiveXChart();
    case ID_DELETE: return m_grid->HasSelectedRows() && IsEditableActiveXChart();
    case ID_PREVIOUS: return m_grid->CanStep(false);
    case ID_NEXT: return m_grid->CanStep(true);
    default: return false;
  }
}

void CCommentPanel::OnUpdateCommand(CCmdUI* ui) { ui->Enable(IsCommandEnabled(ui->m_nID)); }

void CCommentPanel::OnHelp() { DoCallHelp(kHelpTopic, eTopic); }

void CCommentPanel::OnPrint() {
  if (IsCommandEnabled(ID_PRINT)) m_grid->Print();
}

void CCommentPanel::OnPreview() {
  if (IsCommandEnabled(ID_PREVIEW)) m_grid->Preview();
}

void CCommentPanel::OnPageSetup() {
  IPrintDataHolder* holder = m_app ? m_app->getPrintDataHolder() : nullptr;
  if (!IsCommandEnabled(ID_PAGE_SETUP) || !holder) return;
  HGLOBAL modeBlock = nullptr;
  holder->GetPrintData(&modeBlock, nullptr);
  std::optional<CDevMode> mode = CDevMode::FromBlock(modeBlock);
  if (!mode) return;
  CGridPageSetupDlg dialog(holder, kPageSetupHelp, m_app->getMainWnd());
  dialog.m_nPaperSize = mode->PaperSize();
  dialog.m_bLandscape = mode->Orientation() == kLandscape;
  if (dialog.DoModal() != IDOK) return;
  SetPageSetup(*mode, dialog.m_nPaperSize, dialog.m_bLandscape);
  holder->SetPrintData(mode->ToBlock(), nullptr);
}

void CCommentPanel::SetPageSetup(CDevMode& mode, int paper, bool landscape) {
  mode.SetPaperSize(short(paper));
  mode.SetOrientation(landscape ? kLandscape : kPortrait);
  mode.SetFields(mode.Fields() | DM_PAPERSIZE | DM_ORIENTATION);
}

void CCommentPanel::OnSendToExcel() {
  if (IsCommandEnabled(ID_SEND_TO_EXCEL)) m_grid->SendToExcel();
}

void CCommentPanel::OnCopy() {
  if (IsCommandEnabled(ID_COPY)) m_grid->CopySelectedRows();
}

void CCommentPanel::OnInsertComment() {
  if (!m_edit || !m_grid || !IsEditableActiveXChart()) return;
  XPtr<XChDrawing> comment;
  if (!m_edit->insertComment(&comment) || !comment) return;
  if (m_app) m_app->ActivateNewZTEditor(nullptr);
  if (!m_app || !m_app->GetActiveZTEditor()) m_grid->OpenNewComment(comment.get());
}

void CCommentPanel::OnDeleteComment() {
  if (!m_edit || !m_grid || !IsEditableActiveXChart() || !m_grid->HasSelectedRows()) return;
  CXObjList comments;
  for (ROWCOL row : m_grid->SelectedRows())
    if (XChDrawing* comment = m_grid->GetComment(row)) comments.AddTail(comment);
  if (comments.GetCount() > 0) m_edit->deleteComment(comments);
}

void CCommentPanel::Step(bool next) {
  if (m_grid) m_grid->Step(next);
}

// Palette ----------------------------------------------------------------------------------------

void CCommentPanel::OnAfterHideShow(bool shown) {
  if (!shown && m_grid) m_grid->CloseEditor();
}

void CCommentPanel::OnActivateMainWindow(bool active) {
  if (!active && !m_fontDialog && m_grid) m_grid->CloseEditor();
}

void CCommentPanel::HideCommandButton(UINT id) {
  if (!m_toolbar) return;
  m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
  doLayout();
}

void CCommentPanel::DisableSendToExcel() { HideCommandButton(ID_SEND_TO_EXCEL); }

void CCommentPanel::DisablePrint() {
  if (HostKind() == 0) return;
  m_noPrint = true;
  HideCommandButton(ID_PRINT);
  HideCommandButton(ID_PREVIEW);
}

// Notifications ------------------------------------------------------------------------------------

void CCommentPanel::OnItemsChanged(XUpdator* updator) {
  if (m_modifying || !updator || !m_grid || !m_grid->GetProject() || updator->GetProject() != m_grid->GetProject()) return;
  XPtr<XIterator> drawings;
  if (updator->EnumChanged(kAnyDrawingChange, kDrawingsClass, &drawings)) m_grid->Rebuild();
  else if (updator->GetChangeFlags(kSubChartsClass) || updator->GetChangeFlags(kPersonsClass)) m_grid->Redraw();
}

void CCommentPanel::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  if (!change || !m_grid) return;
  XProject* project = change->getXProject();
  XChart* chart = getActiveXChart();
  if (!chart) chart = change->getXChart();
  if (project == m_grid->GetProject() && chart == m_grid->GetChart()) m_grid->StoreEditedCell();
  else m_grid->SetChart(project, chart);
}

void CCommentPanel::OnDocumentClosed(XProject* project) {
  if (m_grid && project && project == m_grid->GetProject()) m_grid->SetChart(nullptr, nullptr);
}
