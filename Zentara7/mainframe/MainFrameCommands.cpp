// The main frame's message map and commands: the view modes, the window and chart-view commands,
// the items of the menus built when they open, and the palette commands. The map is one table
// built on first use; lookup takes the first entry that fits.
#include <QMdiSubWindow>
#include <QWidget>
#include <vector>

#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/DockingWndTabbed.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "app/ZTOptions.h"
#include "app/ZentaraApp.h"
#include "controllers/TextEditController.h"
#include "mainframe/FormatButtons.h"
#include "mainframe/PopupButtons.h"
#include "ZTChart/text/FontEnumerator.h"
#include "document/ChartFrame.h"
#include "document/DocumentHost.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ZentaraDoc.h"
#include "mainframe/BarMenus.h"
#include "mainframe/FramePalettes.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ToolTipNotice.h"
#include "platform/ui/WinApp.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUserInfo.h"
#include "vlx/XUpdator.h"

namespace {

// The toolbars that stay in full-screen mode, in their order along the top.
constexpr UINT kFullScreenToolbars[] = {0xE805, 0xE80C, 0xE80D, 0xE80E};
constexpr float kFullScreenShare = 0.01f;
constexpr int kFullScreenHeight = 150;
constexpr LONG kRedrawHint = 8, kRelayoutHint = 6;

// Commands of the chart view that need a chart window; the view handles them when there is one.
constexpr std::pair<UINT, UINT> kChildCommands[] = {{32777, 32778}, {185, 254}, {32800, 32801}, {33243, 33243}};
// Handled by the chart view, which enables them itself.
constexpr UINT kViewEnabledCommands[] = {101, 57634, 57635, 57637};
// Window arrangement.
constexpr UINT kWindowCommands[] = {57650, 57648, 57651, 32994};

// The selected boxes placed freely, away from their place in the chart.
std::vector<XChPosition*> FreelyPlacedBoxes(CZentaraView& view) {
  std::vector<XChPosition*> boxes;
  CZTSelection* selection = view.GetSelection();
  CZTBoxList list(false);
  if (!selection || !selection->GetBoxList(list)) return boxes;
  for (CZTBox* box : list)
    if (box->GetXPosition() && box->HasPositionFlag(CZTGroupBox::kFreeForm)) boxes.push_back(box->GetXPosition());
  return boxes;
}

}  // namespace

struct CMainFrameMap {
  using F = CMainFrame;
  std::vector<AFX_MSGMAP_ENTRY> entries;

  template <auto H>
  void command(UINT id, UINT last = 0) {
    entries.push_back({WM_COMMAND, CN_COMMAND, id, last ? last : id, nullptr, &AfxThunk::CommandRange<H>});
  }
  template <auto H>
  void plain(UINT id) {
    entries.push_back({WM_COMMAND, CN_COMMAND, id, id, nullptr, &AfxThunk::Command<H>});
  }
  template <auto H>
  void update(UINT id, UINT last = 0) {
    entries.push_back({WM_COMMAND, CN_UPDATE_COMMAND_UI, id, last ? last : id, nullptr, &AfxThunk::UpdateUI<H>});
  }
  template <auto H>
  void message(UINT number) {
    entries.push_back({number, 0, 0, 0, nullptr, &AfxThunk::Message<H>});
  }

  void build() {
    message<&F::OnCreate>(WM_CREATE);
    entries.push_back({WM_CLOSE, 0, 0, 0, nullptr, &AfxThunk::Void<&F::OnClose>});
    entries.push_back({WM_DESTROY, 0, 0, 0, nullptr, &AfxThunk::Void<&F::OnDestroy>});
    entries.push_back({WM_TIMER, 0, 0, 0, nullptr, &AfxThunk::Timer<&F::OnTimer>});
    entries.push_back({WM_SETCURSOR, 0, 0, 0, nullptr, &AfxThunk::SetCursor<&F::OnSetCursor>});
    message<&F::OnQueryEndSession>(WM_QUERYENDSESSION);
    message<&F::OnSetMessageString>(WM_SETMESSAGESTRING);
    message<&F::OnInitMenuPopup>(WM_INITMENUPOPUP);
    message<&F::OnReloadRecentList>(UM_RELOADRECENTLIST);
    message<&F::OnDropFiles>(WM_DROPFILES);
    message<&F::OnFocusActiveView>(UM_FOCUSACTIVEVIEW);
    message<&F::OnPickerClosed>(UM_PICKERCLOSED);
    message<&F::OnApplyFieldFill>(UM_APPLY_FIELD_FILL);
    message<&F::OnSetFontSize>(UM_SET_FONT_SIZE);
    message<&F::OnSetFontFace>(UM_SET_FONT_FACE);
    message<&F::OnSetFontColor>(UM_SET_FONT_COLOR);
    update<&F::OnUpdateFieldFill>(F::ID_FIELD_FILL_COLOR);
    message<&F::OnApplyFieldBorder>(UM_APPLY_FIELD_BORDER);
    update<&F::OnUpdateFieldFill>(F::ID_FIELD_BORDERS);
    entries.push_back({0, 0, 0, 0, &g_nOptionsChangedMsg, &AfxThunk::Message<&F::OnOptionsChanged>});

    plain<&F::OnCustomizeToolbars>(F::ID_CUSTOMIZE_TOOLBARS);
    update<&F::OnUpdateEnabled>(F::ID_CUSTOMIZE_TOOLBARS);
    plain<&F::OnCustomizeCommands>(F::ID_CUSTOMIZE_COMMANDS);
    update<&F::OnUpdateEnabled>(F::ID_CUSTOMIZE_COMMANDS);
    plain<&F::OnViewNormal>(F::ID_VIEW_NORMAL);
    update<&F::OnUpdateViewNormal>(F::ID_VIEW_NORMAL);
    plain<&F::OnViewFullScreen>(F::ID_VIEW_FULL_SCREEN);
    update<&F::OnUpdateViewFullScreen>(F::ID_VIEW_FULL_SCREEN);
    plain<&F::OnToggleFullScreen>(F::ID_TOGGLE_FULL_SCREEN);
    update<&F::OnUpdateToggleFullScreen>(F::ID_TOGGLE_FULL_SCREEN);
    plain<&F::OnMasterPage>(F::ID_MASTER_PAGE);
    update<&F::OnUpdateMasterPage>(F::ID_MASTER_PAGE);
    plain<&F::OnWindowNew>(F::ID_WINDOW_NEW);
    plain<&F::OnPasteAsNewDocument>(F::ID_PASTE_AS_NEW_DOCUMENT);
    update<&F::OnUpdatePasteAsNewDocument>(F::ID_PASTE_AS_NEW_DOCUMENT);
    plain<&F::OnSelectTopBox>(F::ID_SELECT_TOP_BOX);
    plain<&F::OnSnapToChart>(F::ID_SNAP_TO_CHART);
    update<&F::OnUpdateSnapToChart>(F::ID_SNAP_TO_CHART);
    command<&F::OnToolbarItem>(ID_FIRST_TOOLBAR_ITEM, ID_LAST_TOOLBAR_ITEM);
    update<&F::OnUpdateEnabled>(ID_FIRST_TOOLBAR_ITEM, ID_LAST_TOOLBAR_ITEM);
    command<&F::OnChartItem>(F::ID_FIRST_CHART_ITEM, F::ID_LAST_CHART_ITEM);
    command<&F::OnGroupItem>(F::ID_FIRST_GROUP_ITEM, F::ID_LAST_GROUP_ITEM);
    update<&F::OnUpdateGroupItem>(F::ID_FIRST_GROUP_ITEM, F::ID_LAST_GROUP_ITEM);
    entries.push_back({WM_NOTIFY, TTN_NEEDTEXTW, F::ID_EDIT_UNDO_STEP, F::ID_EDIT_REDO_STEP, nullptr,
                       &AfxThunk::NotifyRange<&F::OnStepTip>});

    command<&F::OnShowTemplateList>(770, 772);
    for (const PaletteCommand& palette : PaletteCommands()) {
      command<&F::OnPaletteCommand>(palette.id);
      update<&F::OnUpdatePaletteCommand>(palette.id);
    }
    plain<&F::OnFloatActiveWnd>(ID_FLOAT_ACTIVE_WND);
    plain<&F::OnDockActiveWnd>(ID_DOCK_ACTIVE_WND);
    plain<&F::OnCloseActiveWnd>(ID_CLOSE_ACTIVE_WND);
    plain<&F::OnCloseActivePalette>(ID_CLOSE_ACTIVE_PALETTE);

    for (UINT id : kWindowCommands) update<&F::OnUpdateEnabled>(id);
    for (UINT id : kViewEnabledCommands) update<&F::OnUpdateDisabled>(id);
    for (const auto& [first, last] : kChildCommands) update<&F::OnUpdateNeedsChild>(first, last);
    entries.push_back({0, 0, 0, 0, nullptr, nullptr});
  }
};

const AFX_MSGMAP* CMainFrame::GetThisMessageMap() {
  static const CMainFrameMap table = [] {
    CMainFrameMap made;
    made.build();
    return made;
  }();
  static const AFX_MSGMAP map{&CMainFrameBase::GetThisMessageMap, table.entries.data(), table.entries.size() - 1};
  return &map;
}

const AFX_MSGMAP* CMainFrame::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CMainFrame::OnApplyFieldFill(WPARAM, LPARAM fill) {
  if (auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp()); app && fill)
    app->ApplyFieldFill(reinterpret_cast<const CBackground*>(fill));
  return 0;
}

LRESULT CMainFrame::OnSetFontSize(WPARAM size, LPARAM) {
  if (auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp())) app->SetTextSize(int(size));
  OnFocusActiveView(0, 0);
  return 0;
}

LRESULT CMainFrame::OnSetFontFace(WPARAM index, LPARAM) {
  const CEnumFontInfo* font = CFontEnumerator::GetFontEnumerator().GetFontInfo(int(index));
  auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp());
  if (font && app) app->SetTextFace(font->GetFace(), font->GetCharSet());
  OnFocusActiveView(0, 0);
  return 0;
}

LRESULT CMainFrame::OnSetFontColor(WPARAM colour, LPARAM) {
  if (auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp())) app->SetTextColour(COLORREF(colour));
  return 0;
}

LRESULT CMainFrame::OnApplyFieldBorder(WPARAM type, LPARAM) {
  if (auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp())) app->ApplyFieldBorderToItem(int(type));
  return 0;
}

void CMainFrame::OnUpdateFieldFill(CCmdUI* ui) {
  auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp());
  ui->Enable(app && app->CanApplyFieldFormats());
}

// View modes

void CMainFrame::OnViewNormal() {
  CZentaraView* view = GetActiveChartView();
  if (view && (m_bFullScreen || view->GetMasterPageMode())) LeaveSpecialModes(view);
}

void CMainFrame::OnViewFullScreen() {
  if (CZentaraView* view = GetActiveChartView(); view && !m_bFullScreen) EnterFullScreen(*view);
}

void CMainFrame::OnToggleFullScreen() {
  if (m_bFullScreen) OnViewNormal();
  else OnViewFullScreen();
}

void CMainFrame::OnMasterPage() {
  CZentaraView* view = GetActiveChartView();
  if (!view) return;
  // The chart view's Escape asks through this command to leave the mode.
  if (view->GetMasterPageMode()) {
    LeaveSpecialModes(view);
    return;
  }
  if (m_bFullScreen) {
    LeaveSpecialModes(view);
    if (m_pWorkspaceManager) m_pWorkspaceManager->SaveWorkspace();
  }
  view->SetMasterPageMode(true);
}

void CMainFrame::OnUpdateViewNormal(CCmdUI* ui) {
  CZentaraView* view = GetActiveChartView();
  ui->Enable(view != nullptr);
  ui->SetRadio(!m_bFullScreen && !(view && view->GetMasterPageMode()));
}

void CMainFrame::OnUpdateViewFullScreen(CCmdUI* ui) {
  ui->Enable(GetActiveChartView() != nullptr);
  ui->SetRadio(m_bFullScreen);
}

void CMainFrame::OnUpdateToggleFullScreen(CCmdUI* ui) {
  ui->Enable(GetActiveChartView() != nullptr);
  ui->SetCheck(m_bFullScreen);
}

void CMainFrame::OnUpdateMasterPage(CCmdUI* ui) {
  CZentaraView* view = GetActiveChartView();
  ui->Enable(view != nullptr);
  ui->SetRadio(view && view->GetMasterPageMode());
}

void CMainFrame::SetPageLines(CZentaraView& view, bool on) {
  CZentaraDoc* document = view.GetZentaraDocument();
  if (!document) return;
  document->GetModel().SetProjectSwitch(CProjectStyle::M_SHOW_PAGE_LINES, on,
                                        ModelString(on ? IDS_SHOW_PAGE_LINES : IDS_HIDE_PAGE_LINES), kRedrawHint);
}

void CMainFrame::EnterFullScreen(CZentaraView& view) {
  view.GetViewport().SetController(CZentaraView::ektSelect, false, false);
  view.SetMasterPageMode(false);
  if (CZentaraDoc* document = view.GetZentaraDocument();
      document && document->GetProjectSwitch(CProjectStyle::M_SHOW_PAGE_LINES)) {
    SetPageLines(view, false);
    m_bPageLinesWereOn = true;
  }
  if (m_pWorkspaceManager) m_pWorkspaceManager->SaveWorkspace();
  if (!IsMaximized()) {
    ShowWindow(SW_SHOWMAXIMIZED);
    m_bWasNotMaximized = true;
  }
  if (CMDIChildWnd* child = MDIGetActive(); child && child->GetSafeHwnd())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->GetSafeHwnd()->parentWidget())) sub->showMaximized();
  m_bFullScreen = true;
  HideBarsForFullScreen();
  int column = 0;
  for (UINT id : kFullScreenToolbars) {
    CControlBar* bar = GetControlBar(id);
    if (!bar) continue;
    DockControlBarEx(bar, AFX_IDW_DOCKBAR_TOP, column++, 0, kFullScreenShare, kFullScreenHeight);
    ShowControlBar(bar, TRUE, TRUE);
  }
  RecalcLayout();
}

void CMainFrame::HideBarsForFullScreen() {
  for (CControlBar* bar : GetControlBars()) {
    if (dynamic_cast<CDockBar*>(bar) || dynamic_cast<SECMDIMenuBar*>(bar) || dynamic_cast<CDockingWndTabbed*>(bar))
      continue;
    const bool stays = dynamic_cast<SECCustomToolBar*>(bar) &&
                       std::ranges::find(kFullScreenToolbars, UINT(bar->GetDlgCtrlID())) != std::end(kFullScreenToolbars);
    if (!stays) ShowControlBar(bar, FALSE, TRUE);
  }
}

void CMainFrame::LeaveSpecialModes(CZentaraView* view) {
  if (m_bWasNotMaximized) {
    ShowWindow(SW_SHOWNORMAL);
    m_bWasNotMaximized = false;
  }
  if (m_bPageLinesWereOn && view) SetPageLines(*view, true);
  m_bPageLinesWereOn = false;
  if (view) view->SetMasterPageMode(false);
  if (!m_bFullScreen) return;
  m_bFullScreen = false;
  if (m_pWorkspaceManager) m_pWorkspaceManager->Restore();
  for (CControlBar* bar : GetControlBars())
    if (dynamic_cast<SECStatusBar*>(bar) && !IsBarShown(bar)) ShowControlBar(bar, TRUE, TRUE);
  RecalcLayout();
}

// Windows and the active chart view

void CMainFrame::OnWindowNew() {
  CMDIChildWnd* child = MDIGetActive();
  CDocument* document = child ? child->GetActiveDocument() : nullptr;
  auto* frames = document ? dynamic_cast<IChartFrameTemplate*>(document->GetDocTemplate()) : nullptr;
  if (!frames) return;
  // The new window shows the sub-chart the active chart view shows.
  CZentaraView* view = GetActiveChartView();
  CZTModel* model = view ? view->GetModel() : nullptr;
  XPtr<vlx::XObj> previous(model ? model->GetWindowObject() : nullptr);
  if (model) model->SetWindowObject(view->GetXSubChart());
  if (CFrameWnd* frame = frames->CreateNewFrame(document, this)) frames->InitialUpdateFrame(frame, document, TRUE);
  if (model) model->SetWindowObject(previous.get());
}

void CMainFrame::OnPasteAsNewDocument() {
  IZentaraDocHost* host = GetZentaraDocHost();
  XChartApp* hub = AfxGetChartApp();
  if (!host || !IsClipboardFormatAvailable(CZentaraDocBase::m_cfChart)) return;
  XPtr<XProject> project;
  CSrvItemSpecInfo info;
  if (!CZentaraDocBase::ReadClipboardContents(CZentaraDocBase::m_cfChart, hub, &project, &info)) return;
  // From here on the document is the current user's work: the user joins its authors.
  XUserInfo* user = hub ? hub->getUserInfo() : nullptr;
  if (XVersion* version = project->GetVersion(); version && user) {
    CString name, mail;
    user->CurrentUser(name, mail);
    project->BeginUpdate(0, 0, false);
    version->RecordAuthor(name.GetString(), mail.GetString());
    project->EndUpdate(0, false);
  }
  const CZentaraView* active = GetActiveChartView();
  const CZentaraDoc* before = active ? active->GetZentaraDocument() : nullptr;
  host->NewDocumentFromProject(project.get());
  // The new document exists only in memory until it is saved.
  CZentaraView* view = GetActiveChartView();
  if (CZentaraDoc* made = view ? view->GetZentaraDocument() : nullptr; made && made != before) made->SetModifiedFlag(TRUE);
}

void CMainFrame::OnUpdatePasteAsNewDocument(CCmdUI* ui) {
  CSrvItemSpecInfo info;
  ui->Enable(CZentaraDocBase::GetClipboardChartDescription(info) && info.m_bFromList);
}

void CMainFrame::OnSelectTopBox() {
  CZentaraView* view = GetActiveChartView();
  CZTBox* box = view ? view->FindTopMostBox() : nullptr;
  if (box) view->DoSelectPosition(box->GetXPosition(), false, false);
}

void CMainFrame::OnSnapToChart() {
  CZentaraView* view = GetActiveChartView();
  CZTModel* model = view ? view->GetModel() : nullptr;
  if (!model) return;
  CXObjList targets;
  for (XChPosition* box : FreelyPlacedBoxes(*view)) targets.AddTail(box);
  if (targets.GetSize() == 0) return;
  CPosLayout layout(CPosLayout::M_FREE_FORM | CPosLayout::M_BOX_DISPLACEMENT);
  layout.flags = 0;
  layout.boxDisplacement = {0.0, 0.0};
  model->ChangeProperties(&targets, MakeProperty(XP_POS_LAYOUT, layout).get(), kRelayoutHint, 0);
}

void CMainFrame::OnUpdateSnapToChart(CCmdUI* ui) {
  CZentaraView* view = GetActiveChartView();
  ui->Enable(view && !FreelyPlacedBoxes(*view).empty());
}

void CMainFrame::OnUpdateNeedsChild(CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); }

void CMainFrame::OnToolbarItem(UINT id) {
  const auto found = m_toolbarMap.find(id);
  if (found != m_toolbarMap.end()) ShowControlBar(found->second, !IsBarShown(found->second), FALSE);
  m_toolbarMap.clear();
}

void CMainFrame::OnStepTip(UINT id, NMHDR* notice, LRESULT*) {
  CZentaraView* view = GetActiveChartView();
  XProject* project = view ? view->GetXProject() : nullptr;
  if (!project || !notice || notice->code != TTN_NEEDTEXTW) return;
  CString text;
  AfxLoadString(id, text);
  if (const int lineBreak = text.Find(u'\n'); lineBreak >= 0) text = text.Mid(lineBreak + 1);
  // An edited text's own steps have no name.
  if (!dynamic_cast<CTextEditController*>(view->GetViewport().GetController())) {
    XPtr<XIterator> steps;
    XPtr<vlx::XObj> step;
    const bool listed = id == ID_EDIT_UNDO_STEP ? project->EnumUndoSteps(&steps) : project->EnumRedoSteps(&steps);
    auto* doing = listed && steps && steps->GetNext(&step) ? dynamic_cast<XChDoing*>(step.get()) : nullptr;
    if (doing && doing->GetName()) text += CString(u" ") + doing->GetName();
  }
  reinterpret_cast<TOOLTIPTEXTW*>(notice)->lpszText = text;
}

void CMainFrame::OnChartItem(UINT id) {
  const auto found = m_chartMap.find(id);
  auto* frame = dynamic_cast<IChartFrame*>(MDIGetActive());
  if (found != m_chartMap.end() && frame) frame->ShowChart(found->second);
}

void CMainFrame::OnGroupItem(UINT id) {
  const auto found = m_groupMap.find(id);
  if (CZentaraView* view = GetActiveChartView(); view && found != m_groupMap.end()) view->ApplyGroup(found->second);
}

void CMainFrame::OnUpdateGroupItem(CCmdUI* ui) {
  const auto found = m_groupMap.find(ui->m_nID);
  CZentaraView* view = GetActiveChartView();
  XProject* project = view ? view->GetXProject() : nullptr;
  XPtr<XChExpGroup> group;
  ui->Enable(found != m_groupMap.end() && project && project->GetRefGroup(found->second, &group) && group &&
             !group->UsesFilteringFormula());
}

// Palettes and the context menus of the docking area

void CMainFrame::OnPaletteCommand(UINT id) {
  const PaletteCommand* command = FindPaletteCommand(id);
  if (!command) return;
  if (command->toggle) m_paletteManager.TogglePalette(command->palette);
  else m_paletteManager.ShowPalette(command->palette);
}

void CMainFrame::OnShowTemplateList(UINT id) {
  constexpr int kLists[] = {0, 2, 1};
  if (auto* palette = dynamic_cast<CTemplPalette*>(m_paletteManager.GetPalette(CTemplPalette::kPaletteId)))
    palette->ShowList(kLists[id - 770]);
  m_paletteManager.ShowPalette(CTemplPalette::kPaletteId);
}

void CMainFrame::OnUpdatePaletteCommand(CCmdUI* ui) {
  const PaletteCommand* command = FindPaletteCommand(ui->m_nID);
  if (!command) return;
  ui->Enable(TRUE);
  if (command->toggle) ui->SetCheck(m_paletteManager.IsPaletteVisible(command->palette, false));
}

void CMainFrame::ShowDockBarContextMenu(CPoint point) {
  CBarContextMenu menu;
  m_toolbarMap.clear();
  menu.AppendToolbars(GetControlBars(), m_toolbarMap);
  menu.AppendCustomize();
  menu.GetPopup()->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CMainFrame::ShowDockContextMenu(int x, int y, bool) {
  CBarContextMenu menu;
  menu.AppendClose();
  CWinApp* app = AfxGetApp();
  CWnd* owner = app && app->m_pMainWnd ? app->m_pMainWnd : this;
  menu.GetPopup()->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, owner);
}
