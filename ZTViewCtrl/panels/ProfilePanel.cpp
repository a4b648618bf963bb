#include "ZTViewCtrl/ProfilePanel.h"

#include <QComboBox>
#include <QFont>

#include <vector>

#include "VLZtsm/TSysData.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/IProfile.h"
#include "bars/StaticToolBar.h"
#include "panels/html/HtmlProfileCtl.h"
#include "panels/ProfileCtl.h"
#include "panels/profile/CompositeProfileCtl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "vlx/XBacking.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

bool IsListed(XChProfile* profile) {
  CProfileStyle style(CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
  return !profile->GetProfileStyle(style) || !(style.flags & CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
}

CString NameOf(XChProfile* profile) {
  auto* named = dynamic_cast<XObject*>(profile);
  return named ? named->GetName() : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CProfilePanel, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_COMMAND(CProfilePanel::ID_EDIT_CELL, OnEditCell)
ON_COMMAND(CProfilePanel::ID_EDIT_LINK, OnEditLink)
ON_COMMAND(CProfilePanel::ID_GO_TO_URL, OnGoToUrl)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_EDIT_CELL, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_EDIT_LINK, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_GO_TO_URL, OnUpdateCommand)
ON_COMMAND(CProfilePanel::ID_PRINT, OnPrint)
ON_COMMAND(CProfilePanel::ID_PREVIEW, OnPreview)
ON_COMMAND(CProfilePanel::ID_COPY, OnCopy)
ON_COMMAND(CProfilePanel::ID_SEND_TO_EXCEL, OnSendToExcel)
ON_COMMAND(CProfilePanel::ID_MANAGE, OnManage)
ON_COMMAND(CProfilePanel::ID_EDIT_PROFILE, OnEditProfile)
ON_COMMAND(CProfilePanel::ID_PREVIOUS, OnPrevious)
ON_COMMAND(CProfilePanel::ID_NEXT, OnNext)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_PRINT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_PREVIEW, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_COPY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_SEND_TO_EXCEL, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_MANAGE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_EDIT_PROFILE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_PREVIOUS, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CProfilePanel::ID_NEXT, OnUpdateCommand)
END_MESSAGE_MAP()

CProfilePanel::CProfilePanel(IPaletteManager* manager) : CZTPalette(manager) { m_bAutoDelete = TRUE; }

CProfilePanel::~CProfilePanel() = default;

bool CProfilePanel::doCreate(XChartApp* app, CWnd* parent, UINT id) {
  m_app = app;
  m_pProfile = app ? app->getIProfile() : nullptr;
  m_pPersonEdit = app ? app->getIPersonEditor() : nullptr;
  if (!Create(nullptr, u"profilePanel", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), parent, id)) return false;
  auto* box = new QComboBox(GetSafeHwnd());
  QFont font = box->font();
  font.setFamily(u"MS Shell Dlg 2"_qs);
  box->setFont(font);
  box->show();
  QObject::connect(box, &QComboBox::activated, box, [this](int) { OnSelChangeCombo(); });
  m_list = std::make_unique<CComboBox>(box);
  m_list->SetDlgCtrlID(int(IDC_PROFILES));
  m_toolbarPlace = std::make_unique<CWnd>();
  m_toolbar = std::make_unique<CZTStaticToolBar>();
  if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), this, IDW_TOOLBAR) ||
      !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR, HostKind() != 0 ? IDR_VIEWER_TOOLBAR : IDR_TOOLBAR) ||
      !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
    return false;
  m_toolbar->SetOwner(this);
  // Sending to the browser is only a wait cursor: its button stays hidden.
  m_toolbar->HideButton(m_toolbar->CommandToIndex(ID_SEND_TO_IE), TRUE);
  m_grid = std::make_unique<CProfileCtl>();
  if (!m_grid->Create(this, CRect(), IDC_GRID)) return false;
  m_html = std::make_unique<CHtmlProfileCtl>();
  if (!m_html->Create(this, CRect(), IDC_HTML)) return false;
  m_composite = std::make_unique<CCompositeProfileCtl>();
  if (!m_composite->Create(this, CRect(), IDC_COMPOSITE)) return false;
  m_current = m_grid.get();
  DoLayout();
  RegisterIn(app);
  SetProject(nullptr);
  return true;
}

void CProfilePanel::OnSize(UINT, int, int) { DoLayout(); }

void CProfilePanel::OnDestroy() {
  UnregisterFrom(m_app);
  DetachFromManager();
  m_current = nullptr;
  m_grid.reset();
  m_html.reset();
  m_composite.reset();
  m_toolbar.reset();
  m_toolbarPlace.reset();
  m_list.reset();
}

void CProfilePanel::DoLayout() {
  if (!GetSafeHwnd() || !m_list || !m_current) return;
  CRect client;
  GetClientRect(&client);
  m_list->MoveWindow(CRect(client.left, client.top, client.right, client.top + kListHeight));
  int top = client.top + kListHeight;
  if (m_toolbar && m_toolbarPlace) {
    const CSize size = m_toolbar->RecalcLayout();
    m_toolbarPlace->MoveWindow(CRect(client.left, top, client.right, top + size.cy));
    top += size.cy;
  }
  m_current->GetWnd()->MoveWindow(CRect(client.left, top, client.right, client.bottom));
  if (m_current == m_grid.get()) m_grid->DoSize();
}

IProfileControl* CProfilePanel::GetProfileControl() const { return m_current; }

IProfileControl* CProfilePanel::ControlFor(XChProfile* profile) const {
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  if (!profile || !profile->GetProfileStyle(style) || !(style.members & CProfileStyle::M_PROFILE_TYPE)) return m_grid.get();
  switch (style.profileType) {
    case CProfileStyle::PROFILE_HTML: return m_html.get();
    case CProfileStyle::PROFILE_COMPOSITE: return m_composite.get();
    default: return m_grid.get();
  }
}

CZTToolBarBase* CProfilePanel::GetToolBar() const { return m_toolbar.get(); }

int CProfilePanel::HostKind() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

XChart* CProfilePanel::ActiveChart() const {
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  return view ? view->GetXChart() : nullptr;
}

LONG CProfilePanel::DefaultProfileId() const {
  XChart* chart = ActiveChart();
  XPtr<XChProfile> profile;
  if (chart) chart->GetProfile(&profile);
  return profile ? profile->GetId() : -1;
}

void CProfilePanel::SetProject(XProject* project) {
  if (!project) {
    SetPosition(nullptr, true);
    SetProfile(nullptr);
  }
  m_project = XPtr<XProject>(project);
  FillCombo();
  if (project) {
    XPtr<XChProfile> current;
    const LONG id = DefaultProfileId();
    if (id >= 0) project->GetProfile(id, &current);
    SetProfile(current.get());
  }
  if (m_current) {
    m_current->SetApp(m_app);
    m_current->SetProject(project);
  }
}

void CProfilePanel::SetProfile(XChProfile* profile) {
  m_profile = XPtr<XChProfile>(profile);
  SelectProfile(profile);
  IProfileControl* control = ControlFor(profile);
  if (!control) return;
  if (control != m_current) {
    if (m_current) {
      m_current->GetWnd()->ShowWindow(SW_HIDE);
      m_current->SetProfile(nullptr);
      m_current->SetPosition(nullptr);
      m_current->SetProject(nullptr);
    }
    m_current = control;
    m_current->GetWnd()->ShowWindow(SW_SHOW);
    DoLayout();
  }
  m_current->SetApp(m_app);
  m_current->SetProject(m_project.get());
  m_current->SetProfile(profile);
  m_current->SetPosition(m_position.get());
  // The top box shown for nothing selected follows the profile.
  if (m_rootMode || !m_position) SetPosition(nullptr, !m_project);
}

void CProfilePanel::SetPosition(XChPosition* position, bool noRoot) {
  XPtr<XChPosition> shown(position);
  if (!position && !noRoot && WantsRoot()) {
    shown = RootPosition();
    m_rootMode = shown != nullptr;
  } else {
    m_rootMode = false;
  }
  m_position = shown;
  if (m_current) m_current->SetPosition(shown.get());
}

bool CProfilePanel::WantsRoot() const {
  CProfileStyle style(CProfileStyle::M_TOP_BOX_PROFILE);
  constexpr DWORD kTopBoxFlag = 1u << 2;
  return m_profile && m_profile->GetProfileStyle(style) && (style.members & CProfileStyle::M_TOP_BOX_PROFILE) &&
         (style.flags & kTopBoxFlag);
}

XPtr<XChPosition> CProfilePanel::RootPosition() const {
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  XPtr<XChPosition> root;
  // A split-off sub-chart hangs under its root box, the main one under the chart's root.
  if (subChart && !subChart->GetRootBox(&root)) {
    auto* tree = dynamic_cast<vlx::XChartTree*>(view->GetXChart());
    root = XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr);
  }
  if (!root) return {};
  // Level by level from the root: the first box of the nearest level, an assistant only when
  // that level has no other box.
  std::vector<XPtr<XChPosition>> level{root};
  while (!level.empty()) {
    XPtr<XChPosition> assistant;
    for (const XPtr<XChPosition>& box : level) {
      const LONG kind = box->GetKind();
      if (kind == 2 || kind == 4) return box;
      if (kind == 3 && !assistant) assistant = box;
    }
    if (assistant) return assistant;
    std::vector<XPtr<XChPosition>> below;
    for (const XPtr<XChPosition>& box : level) {
      XPtr<XIterator> children;
      box->EnumChildren(&children);
      for (XPtr<vlx::XObj> next; children && children->GetNext(&next);)
        if (auto* child = dynamic_cast<XChPosition*>(next.get())) below.emplace_back(child);
    }
    level = std::move(below);
  }
  return {};
}

void CProfilePanel::FillCombo() {
  if (!m_list) return;
  m_list->ResetContent();
  if (!m_project) {
    m_list->EnableWindow(FALSE);
    return;
  }
  const LONG current = DefaultProfileId();
  int selected = -1;
  XPtr<XIterator> profiles;
  m_project->EnumProfiles(&profiles);
  for (XPtr<vlx::XObj> next; profiles && profiles->GetNext(&next);) {
    auto* profile = dynamic_cast<XChProfile*>(next.get());
    if (!profile) continue;
    // A profile kept out of the list that is current leaves the first entry chosen.
    if (!IsListed(profile)) {
      if (profile->GetId() == current) selected = 0;
      continue;
    }
    const int index = m_list->AddString(NameOf(profile).GetString());
    m_list->SetItemData(index, DWORD_PTR(profile->GetId()));
    if (profile->GetId() == current) selected = index;
  }
  if (selected < 0 && m_list->GetCount() > 0) selected = 0;
  m_selecting = true;
  m_list->SetCurSel(selected);
  m_selecting = false;
  m_list->EnableWindow(m_list->GetCount() > 0);
}

void CProfilePanel::SelectProfile(const XChProfile* profile) {
  if (!m_list || !profile) return;
  for (int i = 0; i < m_list->GetCount(); ++i)
    if (LONG(m_list->GetItemData(i)) == const_cast<XChProfile*>(profile)->GetId()) {
      m_selecting = true;
      m_list->SetCurSel(i);
      m_selecting = false;
      return;
    }
}

void CProfilePanel::OnSelChangeCombo() {
  if (!m_project || !m_list || m_selecting) return;
  const int index = m_list->GetCurSel();
  XPtr<XChProfile> profile;
  if (index < 0 || !m_project->GetProfile(LONG(m_list->GetItemData(index)), &profile) || !profile) return;
  if (HostKind() == 2 || HostKind() == 3) {
    if (XChart* chart = ActiveChart()) m_project->ExecuteCommand(XCommand(kLinkCode, profile.get(), chart));
  } else {
    // An open box editor must end first.
    if (m_app && m_app->ActivateNewZTEditor(nullptr)) return;
    if (m_pProfile && m_pPersonEdit && !m_pProfile->setCurrentProfile(m_project.get(), profile.get())) return;
  }
  SetProfile(profile.get());
}

void CProfilePanel::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  if (!change) return;
  if (change->getXProject() != m_project.get()) SetProject(change->getXProject());
  if (CZTSelection* selection = change->getZtSelection()) {
    CZTBox* box = selection->GetActiveBox();
    SetPosition(box ? box->GetXPosition() : nullptr, false);
  }
}

void CProfilePanel::OnItemsChanged(XUpdator* updator) {
  if (!updator || !m_project || updator->GetProject() != m_project.get()) return;
  if (m_current) m_current->CommitEdit();
  // The profiles, their fields and the values may all have changed.
  const XPtr<XChPosition> position = m_rootMode ? XPtr<XChPosition>() : m_position;
  SetProject(m_project.get());
  SetPosition(position.get(), false);
}

void CProfilePanel::OnDocumentClosed(XProject* project) {
  if (project && project == m_project.get()) SetProject(nullptr);
}

void CProfilePanel::OnAfterHideShow(bool) {
  if (!m_current) return;
  m_current->CommitEdit();
  m_current->ResetCurrentCell();
}

bool CProfilePanel::ControlCan(int command) const { return m_current && m_current->IsCommandEnabled(command); }

void CProfilePanel::RunControlCommand(int command) {
  if (ControlCan(command)) m_current->DoCommand(command);
}

bool CProfilePanel::IsCommandEnabled(UINT id) {
  const bool shown = m_project && m_profile;
  switch (id) {
    case ID_PRINT: return isPrintEnabled();
    case ID_PREVIEW: return isPrintEnabled() && shown && ControlCan(IProfileControl::kPreview);
    case ID_COPY: return ControlCan(IProfileControl::kCopy);
    case ID_SEND_TO_EXCEL: return isEnableSendToXL();
    case ID_MANAGE: return IsEditingEnabled();
    case ID_EDIT_PROFILE: return IsEditingEnabled() && shown;
    case ID_PREVIOUS:
    case ID_NEXT: return shown && m_position && !m_rootMode;
    case ID_EDIT_CELL: return ControlCan(IProfileControl::kEditCell);
    case ID_EDIT_LINK: return ControlCan(IProfileControl::kEditLink);
    case ID_GO_TO_URL: return ControlCan(IProfileControl::kGoToUrl);
    default: return false;
  }
}

bool CProfilePanel::CanCopy() const { return m_project && m_profile && ControlCan(IProfileControl::kCopy); }

bool CProfilePanel::isPrintEnabled() {
  return !m_printDisabled && TSysData::GetSigletonSysData().hasDefaultPrinter() && CanCopy() &&
         ControlCan(IProfileControl::kPrint);
}

bool CProfilePanel::isEnableSendToXL() {
  return !m_excelDisabled && ControlCan(IProfileControl::kSendToExcel) &&
         TSysData::GetSigletonSysData().hasExcelApplication() && CanCopy();
}

void CProfilePanel::DisableSendToExcel() {
  m_excelDisabled = true;
  HideCommandButton(ID_SEND_TO_EXCEL);
}

void CProfilePanel::DisablePrint() {
  if (HostKind() == 0) return;
  m_printDisabled = true;
  HideCommandButton(ID_PRINT);
  HideCommandButton(ID_PREVIEW);
}

void CProfilePanel::HideCommandButton(UINT id) {
  if (!m_toolbar) return;
  m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
  DoLayout();
}

void CProfilePanel::handleContextMenu(CWnd*, CPoint point) {
  const bool editing = HostKind() == 0;
  CNewMenu menu;
  CMenu* popup = menu.LoadMenu(editing ? IDR_MENU : IDR_VIEWER_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  if (!editing) {
    if (m_printDisabled) {
      popup->DeleteMenu(ID_PRINT, MF_BYCOMMAND);
      popup->DeleteMenu(ID_PREVIEW, MF_BYCOMMAND);
    }
    if (m_excelDisabled) popup->DeleteMenu(ID_SEND_TO_EXCEL, MF_BYCOMMAND);
  }
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(i);
    if (id != 0 && id != UINT(-1)) popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  }
  menu.LoadToolBar(IDR_TOOLBAR);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CProfilePanel::OnUpdateCommand(CCmdUI* ui) { ui->Enable(IsCommandEnabled(ui->m_nID)); }

void CProfilePanel::OnManage() {
  if (!IsEditingEnabled() || !g_fnForceCloseActiveEditor()) return;
  g_fnForceCloseActiveTableEditor();
  m_current->CommitEdit();
  m_pProfile->manageProfiles(m_project.get(), true, true);
}

void CProfilePanel::OnEditProfile() {
  if (m_current) m_current->CommitEdit();
  if (IsEditingEnabled() && m_profile) m_pProfile->modifyProfile(m_project.get(), m_profile.get());
}

void CProfilePanel::StepBox(bool next) {
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  CZTBox* box = selection ? selection->GetActiveBox() : nullptr;
  CZTBox* step = box ? (next ? box->GetNextBox(true) : box->GetPrevBox(true)) : nullptr;
  if (step) view->SetActiveElement(step, true, true, true);
}
