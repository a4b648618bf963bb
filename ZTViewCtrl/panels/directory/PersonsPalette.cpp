#include "ZTViewCtrl/PersonsPalette.h"

#include <ctime>
#include <utility>
#include <list>

#include "VLZtsm/TSysData.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/INavigation.h"
#include "bars/StaticToolBar.h"
#include "controls/DirComboDlg.h"
#include "panels/directory/IdxCtl.h"
#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/ScrollView.h"
#include "vlx/XBacking.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

constexpr UINT IDS_CANT_OPEN_EXCEL = 4623, IDS_CAPTION = 12195, IDS_MULTIPLE_SELECTION = 12225, IDS_DYNAMIC = 12201, IDS_DYNAMIC_LIMITED = 12206,
               IDS_SELECTION_ONLY = 12202, IDS_ALL_ORPHANS = 12203, IDS_ENTIRE_CHART = 12204, IDS_ALL_RECORDS = 12205;
constexpr LONG kPanelDirectoriesClass = -10, kPanelFieldDefsClass = -18, kPanelNoChartClass = -42, kPanelOfficesClass = -9,
               kPanelPersonsClass = -8;
constexpr DWORD kPanelCreated = 1, kPanelDeleted = 2, kPanelChanged = 0x8000, kPanelLayoutChanged = 0x800;
// The toolbar buttons nobody sees.
constexpr UINT kPanelHiddenButtons[] = {CPersonsPalette::ID_SEND_TO_IE, CPersonsPalette::ID_NAVIGATE, CPersonsPalette::ID_SORT,
                                   CPersonsPalette::ID_EDIT_CELL,  CPersonsPalette::ID_EDIT_LINK, CPersonsPalette::ID_DELETE_ORPHANS};

CString PaletteText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The person of every box the selection holds.
std::vector<XPtr<XChPosition>> SelectedPositions(ISelectionChange* source) {
  std::vector<XPtr<XChPosition>> positions;
  CZTSelection* selection = source ? source->getZtSelection() : nullptr;
  if (!selection) return positions;
  CXObjList boxes;
  selection->GetBoxList(boxes);
  boxes.Restart();
  for (XPtr<vlx::XObj> next; boxes.GetNext(&next);)
    if (auto* position = dynamic_cast<XChPosition*>(next.get())) positions.emplace_back(position);
  return positions;
}

bool HasNoOffice(XChPerson* person) {
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  XPtr<vlx::XObj> first;
  return !offices || !offices->Restart() || !offices->GetNext(&first);
}

}  // namespace

// The combo bar's owner: the panel.
class CPersonsPalette::CComboOwner final : public IDirComboOwner {
public:
  explicit CComboOwner(CPersonsPalette& panel) : m_panel(panel) {}
  void doSelChangeCombo() override { m_panel.doSelChangeCombo(); }
  void handleDisplayModeMenu() override { m_panel.handleDisplayModeMenu(); }
  CWnd* GetGridWnd() override { return m_panel.m_grid; }

private:
  CPersonsPalette& m_panel;
};

BEGIN_MESSAGE_MAP(CPersonsPalette, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_MESSAGE(CIdxCtl::UM_NEWFIND, OnNewFind)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(CIdxCtl::UM_DELETEPERSONS, OnDeletePersonsMessage)
ON_COMMAND_RANGE(CPersonsPalette::ID_PRINT, CPersonsPalette::ID_EDIT_DIRECTORY, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(CPersonsPalette::ID_PRINT, CPersonsPalette::ID_EDIT_DIRECTORY, OnUpdateCommand)
END_MESSAGE_MAP()

// The person record ------------------------------------------------------------------------------

CPersonsPalette::TPersonCfInfo::TPersonCfInfo(const CPersonsPalette* panel, XChPerson* person)
    : stamp(panel ? panel->GetInstanceStamp() : 0), id(person ? person->GetKey64() : 0) {}

std::vector<BYTE> CPersonsPalette::TPersonCfInfo::serialize() const {
  std::vector<BYTE> bytes(12);
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = BYTE(stamp >> (8 * i));
  const auto key = uint64_t(id);
  for (int i = 0; i < 8; ++i) bytes[size_t(4 + i)] = BYTE(key >> (8 * i));
  return bytes;
}

bool CPersonsPalette::TPersonCfInfo::serialize(const std::vector<BYTE>& bytes) {
  if (bytes.size() != 12) return false;
  stamp = 0;
  uint64_t key = 0;
  for (int i = 0; i < 4; ++i) stamp |= uint32_t(bytes[size_t(i)]) << (8 * i);
  for (int i = 0; i < 8; ++i) key |= uint64_t(bytes[size_t(4 + i)]) << (8 * i);
  id = LONGLONG(key);
  return true;
}

bool CPersonsPalette::TPersonCfInfo::findPerson(CPersonsPalette* panel, XChPerson** person) const {
  return panel && panel->findPersonByCfInfo(*this, person);
}

bool CPersonsPalette::findPerson(const CPanelPersonRecord& record, XChPerson** person) {
  TPersonCfInfo info;
  info.stamp = record.stamp;
  info.id = LONGLONG(record.personId);
  return findPersonByCfInfo(info, person);
}

UINT CPersonsPalette::s_fnGetUnassgndPersonsFmt() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.unassgndPerson");
  return format;
}

bool CPersonsPalette::findPersonByCfInfo(const TPersonCfInfo& record, XChPerson** person) {
  XProject* project = getXProject();
  if (!person || !project || record.stamp != m_stamp) return false;
  auto* found = dynamic_cast<XChPerson*>(project->FindObject(LONG(record.id & 0xFFFFFFFF), LONG(record.id >> 32)));
  if (!found) return false;
  found->AddRef();
  *person = found;
  return true;
}

// Making the panel -------------------------------------------------------------------------------

CPersonsPalette::CPersonsPalette(IPaletteManager* manager)
    : CZTPalette(manager), m_comboOwner(std::make_unique<CComboOwner>(*this)),
      m_stamp(uint32_t(std::time(nullptr))) {
  m_bAutoDelete = TRUE;
  s_fnGetUnassgndPersonsFmt();
}

CPersonsPalette::~CPersonsPalette() { delete m_grid; }

bool CPersonsPalette::createPersons(XChartApp* app, CWnd* parent) {
  m_app = app;
  m_dirEdit = app ? app->getIDirectoryEdit() : nullptr;
  if (!Create(nullptr, u"Persons", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), parent, kPaletteId)) return false;
  m_toolbarPlace = std::make_unique<CWnd>();
  m_toolbar = std::make_unique<CZTStaticToolBar>();
  if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), this, IDW_TOOLBAR) ||
      !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR, HostKind() != 0 ? IDR_VIEWER_TOOLBAR : IDR_TOOLBAR) ||
      !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
    return false;
  m_toolbar->SetOwner(this);
  for (UINT id : kPanelHiddenButtons) hideButton(id);
  m_comboBar = std::make_unique<CDirComboDlg>(m_comboOwner.get());
  if (!m_comboBar->Create(this)) return false;
  m_grid = CIdxCtl::doCrtChld(app, this, CRect(0, 0, 100, 100), IDC_GRID);
  if (!m_grid) return false;
  updateModeButton();
  updateComboCtls();
  updateLayout();
  RegisterIn(app);
  if (auto* hub = dynamic_cast<CChartAppImpl*>(app)) hub->setPersonsPalette(this);
  return true;
}

void CPersonsPalette::OnSize(UINT, int, int) { updateLayout(); }

void CPersonsPalette::OnDestroy() {
  if (auto* hub = dynamic_cast<CChartAppImpl*>(m_app); hub && hub->getPersonsPalette() == this) hub->setPersonsPalette(nullptr);
  UnregisterFrom(m_app);
  DetachFromManager();
  m_comboBar.reset();
  m_toolbar.reset();
  m_toolbarPlace.reset();
  // The grid window goes with the panel's children and deletes nothing itself.
  delete m_grid;
  m_grid = nullptr;
}

void CPersonsPalette::updateLayout() {
  if (!GetSafeHwnd() || !m_grid || !m_comboBar || !m_comboBar->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect bar;
  m_comboBar->GetWindowRect(&bar);
  int top = client.top;
  m_comboBar->MoveWindow(CRect(client.left, top, client.right, top + bar.Height()));
  top += bar.Height();
  if (m_toolbar && m_toolbarPlace) {
    const CSize size = m_toolbar->RecalcLayout();
    m_toolbarPlace->MoveWindow(CRect(client.left, top, client.right, top + size.cy));
    top += size.cy;
  }
  m_grid->MoveWindow(CRect(client.left, top, client.right, std::max(top, int(client.bottom))));
  m_grid->doLayoutColumns();
}

void CPersonsPalette::hideButton(UINT id) {
  if (m_toolbar) m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
}

int CPersonsPalette::HostKind() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

HICON CPersonsPalette::GetIcon() {
  static HICON icon = LoadIcon(nullptr, MAKEINTRESOURCEW(IDI_PALETTE));
  return icon;
}

CString CPersonsPalette::GetCaption() { return PaletteText(IDS_CAPTION); }

CZTToolBarBase* CPersonsPalette::GetToolBar() const { return m_toolbar.get(); }

void CPersonsPalette::OnAfterHideShow(bool shown) {
  if (!shown && m_grid) m_grid->CloseActiveEditor();
  if (!shown || !std::exchange(m_refillPending, false)) return;
  ISelectionChange* source = getISelChange();
  if (source) doZTSelChange(source);
  else updateXProject(nullptr);
}

void CPersonsPalette::DisableSendToExcel() {
  m_noExcel = true;
  hideButton(ID_SEND_TO_EXCEL);
  updateLayout();
}

void CPersonsPalette::DisablePrint() {
  if (HostKind() == 0) return;
  m_noPrint = true;
  hideButton(ID_PRINT);
  hideButton(ID_PREVIEW);
  updateLayout();
}

// What the panel knows ---------------------------------------------------------------------------

CComboBox* CPersonsPalette::getCbIndexes() const {
  return m_comboBar ? dynamic_cast<CComboBox*>(m_comboBar->GetDlgItem(CDirComboDlg::IDC_COMBO)) : nullptr;
}

XProject* CPersonsPalette::getXProject() const { return m_grid ? m_grid->getXProject() : nullptr; }

ISelectionChange* CPersonsPalette::getISelChange() const {
  if (m_dirEdit) return m_dirEdit->getViewSelectionChange();
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  if (view) return view;
  INavigation* navigation = m_app ? m_app->getINavigation() : nullptr;
  return navigation ? navigation->getNavISelChange() : nullptr;
}

XChart* CPersonsPalette::getActiveXChart() const {
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  return view ? view->GetXChart() : nullptr;
}

bool CPersonsPalette::isEditableActiveXChart() const {
  XChart* chart = getActiveXChart();
  return chart && chart->ShowsAllBoxes();
}

bool CPersonsPalette::isGridLocked() const { return m_grid && m_grid->isLocked(); }

bool CPersonsPalette::hasCurrentDirectory() const { return m_grid && m_grid->getXChIndex(); }

bool CPersonsPalette::isEnableDirectoryEditing() const { return getXProject() && m_dirEdit; }

bool CPersonsPalette::canEditCell(ROWCOL* row, ROWCOL* col) const {
  ROWCOL r = 0, c = 0;
  if (!isEnableDirectoryEditing() || !m_grid || !m_grid->GetCurrentCell(&r, &c) || r < 2 || c < 2) return false;
  if (row) *row = r;
  if (col) *col = c;
  return true;
}

bool CPersonsPalette::canEditLink(ROWCOL* row, ROWCOL* col) const {
  ROWCOL r = 0, c = 0;
  if (!canEditCell(&r, &c)) return false;
  CIdxCtl::CIdxColumn* column = m_grid->getIdxColumn(c);
  if (!column || !column->IsLink()) return false;
  if (row) *row = r;
  if (col) *col = c;
  return true;
}

bool CPersonsPalette::canCopy() const { return getXProject() && m_grid && hasCurrentDirectory() && m_grid->hasPersonData(); }

XChPerson* CPersonsPalette::getSingleSelectedPerson(ROWCOL* row) const {
  if (!m_grid) return nullptr;
  ROWCOL r = 0, c = 0;
  const CGXRange selection = m_grid->GetSelection();
  if (selection.IsValid()) {
    if (selection.top != selection.bottom) return nullptr;
    r = selection.top;
  } else if (!m_grid->GetCurrentCell(&r, &c)) {
    return nullptr;
  }
  XChPerson* person = m_grid->PersonAt(r);
  if (!person || m_grid->isOrphan(person)) return nullptr;
  if (row) *row = r;
  return person;
}

bool CPersonsPalette::isEnableDeletePrsns() const {
  ROWCOL row = 0, col = 0;
  if (isGridLocked() || !m_dirEdit || !getXProject() || !isEditableActiveXChart() || !m_grid->GetCurrentCell(&row, &col))
    return false;
  for (ROWCOL r : selectedRows())
    if (m_grid->PersonAt(r)) return row != CIdxCtl::kLabelRow;
  return false;
}

std::vector<ROWCOL> CPersonsPalette::selectedRows() const {
  std::vector<ROWCOL> rows = m_grid->GetSelectedRows();
  ROWCOL row = 0, col = 0;
  if (rows.empty() && m_grid->GetCurrentCell(&row, &col)) rows.push_back(row);
  return rows;
}

bool CPersonsPalette::getDefaultIndexId(LONG& id) const {
  id = 0;
  XChart* chart = getActiveXChart();
  XPtr<XChIndex> index;
  if (!getXProject() || !chart || chart->GetIndex(&index) < 0 || !index) return false;
  id = index->GetId();
  return true;
}

LONG CPersonsPalette::selectedIndexId() const {
  CComboBox* combo = getCbIndexes();
  const int index = combo ? combo->GetCurSel() : -1;
  return index < 0 ? -1 : LONG(combo->GetItemData(index));
}

// The directory list ------------------------------------------------------------------------------

void CPersonsPalette::rebuildIndexes() {
  CComboBox* combo = getCbIndexes();
  if (!combo || !m_grid) return;
  combo->ResetContent();
  XProject* project = getXProject();
  if (!project) {
    m_grid->setXChIdx(nullptr);
    updateComboCtls();
    return;
  }
  LONG wanted = 0;
  const bool hasDefault = getDefaultIndexId(wanted);
  bool met = false;
  XPtr<XIterator> indexes;
  project->EnumIndexes(&indexes);
  for (XPtr<vlx::XObj> next; indexes && indexes->GetNext(&next);) {
    auto* index = dynamic_cast<XChIndex*>(next.get());
    if (!index) continue;
    auto* named = dynamic_cast<XObject*>(index);
    const int row = combo->AddString((named ? named->GetName() : CString()).GetString());
    combo->SetItemData(row, DWORD_PTR(index->GetId()));
    if (hasDefault && index->GetId() == wanted) {
      met = true;
      setCurSelIndex(row);
    }
  }
  if (combo->GetCount() == 0 || !met) {
    if (combo->GetCount() != 0) combo->SetCurSel(-1);
    m_grid->setXChIdx(nullptr);
  }
  updateComboCtls();
}

void CPersonsPalette::setCurSelIndex(int index) {
  m_settingSelection = true;
  if (CComboBox* combo = getCbIndexes()) combo->SetCurSel(index);
  doSelChangeCombo();
  m_settingSelection = false;
}

void CPersonsPalette::doSelChangeCombo() {
  XProject* project = getXProject();
  CComboBox* combo = getCbIndexes();
  if (!project || !combo || !m_grid) {
    updateComboCtls();
    return;
  }
  XPtr<XChIndex> directory;
  if (combo->GetCurSel() < 0 || !project->GetIndex(selectedIndexId(), &directory) || !directory) {
    if (combo->GetCurSel() < 0) m_grid->setXChIdx(nullptr);
    updateComboCtls();
    return;
  }
  if (!m_settingSelection) {
    m_inSelectionChange = true;
    const bool closed = !m_app || !m_app->ActivateNewZTEditor(nullptr);
    const bool applied = closed && (!m_dirEdit || m_dirEdit->setCurrentDirectory(project, directory.get()));
    m_inSelectionChange = false;
    if (!applied) {
      // Back to the directory the grid still shows.
      for (int i = 0; i < combo->GetCount(); ++i)
        if (m_grid->getXChIndex() && LONG(combo->GetItemData(i)) == m_grid->getXChIndex()->GetId()) combo->SetCurSel(i);
      updateComboCtls();
      return;
    }
    if (!m_dirEdit)
      if (XChart* chart = getActiveXChart()) project->ExecuteCommand(XCommand(kLinkCode, directory.get(), chart));
  }
  m_grid->setXChIdx(directory.get());
  // Without a source (no chart view) the grid keeps the persons it has.
  ISelectionChange* source = m_grid->hasPersonData() ? nullptr : getISelChange();
  if (source) doZTSelChange(source);
  else m_grid->Redraw();
  updateComboCtls();
}

void CPersonsPalette::updateComboCtls() {
  CComboBox* combo = getCbIndexes();
  const bool any = combo && combo->GetCount() > 0;
  if (combo) combo->EnableWindow(any);
  if (CWnd* mode = m_comboBar ? m_comboBar->GetDlgItem(CDirComboDlg::IDC_MODE) : nullptr) mode->EnableWindow(any);
  if (m_comboBar) m_comboBar->EnableWindow(any);
}

void CPersonsPalette::updateXProject(XProject* project) {
  if (!m_grid) return;
  if (project != getXProject()) {
    m_grid->setXProject(project);
    rebuildIndexes();
    return;
  }
  LONG wanted = 0;
  if (!project || !getDefaultIndexId(wanted) || (m_grid->getXChIndex() && m_grid->getXChIndex()->GetId() == wanted)) return;
  CComboBox* combo = getCbIndexes();
  for (int i = 0; combo && i < combo->GetCount(); ++i)
    if (LONG(combo->GetItemData(i)) == wanted) {
      setCurSelIndex(i);
      return;
    }
  rebuildIndexes();
}

// Filling ----------------------------------------------------------------------------------------

void CPersonsPalette::doZTSelChange(ISelectionChange* source) {
  if (!m_grid) return;
  CIdxCtl::CUpdateLock lock(*m_grid);
  updateXProject(source ? source->getXProject() : nullptr);
  if (!source || !m_grid->getXChIndex()) return;
  const std::vector<XPtr<XChPosition>> positions = SelectedPositions(source);
  XChSubChart* subChart = m_grid->isLimitToSubchart() ? source->getXSubchart() : nullptr;
  switch (m_grid->getChoice()) {
    case CIdxCtl::Dynamic:
      if (!positions.empty()) m_grid->populateDependants(positions, true, subChart);
      else if (subChart) m_grid->populateSubchart(subChart);
      else m_grid->populateXChart(source->getXChart());
      break;
    case CIdxCtl::SelectionOnly: m_grid->populateDependants(positions, false, nullptr); break;
    case CIdxCtl::Orphans: m_grid->populateAllPersons(source->getXScenario(), CIdxCtl::eaOrphans); break;
    case CIdxCtl::EntireChart: m_grid->populateXChart(source->getXChart()); break;
    case CIdxCtl::AllRecords: m_grid->populateAllPersons(source->getXScenario(), CIdxCtl::eaAll); break;
  }
  m_grid->doFitColWidths();
}

void CPersonsPalette::onDisplayModeChange() {
  if (ISelectionChange* source = getISelChange()) doZTSelChange(source);
}

bool CPersonsPalette::deferWhileHidden() {
  if (GetSafeHwnd() && IsWindowVisible()) return false;
  m_refillPending = true;
  return true;
}

void CPersonsPalette::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  // A hidden panel fills when it shows: the chart view's clicks do not wait for it.
  if (deferWhileHidden()) return;
  const LONGLONG pending = m_pendingPersonId;
  m_pendingPersonId = -1;
  doZTSelChange(change ? change : getISelChange());
  ROWCOL row = 0;
  if (pending != -1 && m_grid && m_grid->findPrsnByUNID(pending, row)) {
    m_grid->SetCurrentCell(row, CIdxCtl::kFirstCol);
    m_grid->SetSelection(CGXRange(row, CIdxCtl::kIconCol, row, m_grid->GetColCount()));
  }
}

void CPersonsPalette::OnDocumentClosed(XProject* project) {
  if (project && project == getXProject()) updateXProject(nullptr);
}

void CPersonsPalette::OnItemsChanged(XUpdator* updator) {
  if (m_inSelectionChange || !updator || !m_grid || deferWhileHidden()) return;
  XProject* changed = updator->GetProject();
  XChart* chart = getActiveXChart();
  auto* chartObject = dynamic_cast<XObject*>(chart);
  if (chartObject && chartObject->GetProject() != changed) return;
  const DWORD persons = updator->GetChangeFlags(kPanelPersonsClass);
  const DWORD chartFlags = chart ? updator->GetObjectFlags(chart) : updator->GetChangeFlags(kPanelNoChartClass);
  if (changed != getXProject()) {
    updateXProject(changed);
  } else if (updator->GetChangeFlags(kPanelDirectoriesClass) || updator->GetChangeFlags(kPanelFieldDefsClass)) {
    rebuildIndexes();
  } else if ((chartFlags & (kPanelLayoutChanged | kPanelChanged)) || updator->GetChangeFlags(kPanelOfficesClass)) {
    onDisplayModeChange();
  } else if (persons & kPanelDeleted) {
    CIdxCtl::CUpdateLock lock(*m_grid);
    m_grid->SetSelection(CGXRange());
    XPtr<XIterator> deleted;
    if (updator->EnumChanged(kPanelDeleted, kPanelPersonsClass, &deleted))
      for (XPtr<vlx::XObj> next; deleted && deleted->GetNext(&next);) m_grid->deletePrsn(dynamic_cast<XChPerson*>(next.get()));
  } else if (persons & kPanelCreated) {
    CIdxCtl::CUpdateLock lock(*m_grid);
    if (!m_grid->updateCreatedItems(updator)) onDisplayModeChange();
  } else if (persons) {
    m_grid->Redraw();
  }
  updateComboCtls();
}

void CPersonsPalette::doEditLink() {
  ROWCOL row = 0, col = 0;
  if (!canEditLink(&row, &col)) return;
  TLinkInfo info{this, uint32_t(row), uint32_t(col)};
  setLinkInfo(&info);
  m_grid->doEditLink(row, col);
  setLinkInfo(nullptr);
}

// Display modes ----------------------------------------------------------------------------------

CString CPersonsPalette::DisplayModeText() const {
  switch (m_grid ? m_grid->getChoice() : CIdxCtl::Dynamic) {
    case CIdxCtl::Dynamic: return PaletteText(m_grid && m_grid->isLimitToSubchart() ? IDS_DYNAMIC_LIMITED : IDS_DYNAMIC);
    case CIdxCtl::SelectionOnly: return PaletteText(IDS_SELECTION_ONLY);
    case CIdxCtl::Orphans: return PaletteText(IDS_ALL_ORPHANS);
    case CIdxCtl::EntireChart: return PaletteText(IDS_ENTIRE_CHART);
    default: return PaletteText(IDS_ALL_RECORDS);
  }
}

void CPersonsPalette::updateModeButton() {
  if (CWnd* button = m_comboBar ? m_comboBar->GetDlgItem(CDirComboDlg::IDC_MODE) : nullptr)
    button->SetWindowText(DisplayModeText());
}

void CPersonsPalette::setChoice(int mode) {
  if (!m_grid) return;
  if (mode != m_grid->getChoice()) {
    m_grid->setChoice(CIdxCtl::EChoices(mode));
    updateModeButton();
    onDisplayModeChange();
  }
  if (m_grid->GetSafeHwnd()) m_grid->SetFocus();
}

void CPersonsPalette::toggleLimitToSubchart() {
  if (!m_grid) return;
  m_grid->setLimitToSubchart(!m_grid->isLimitToSubchart());
  updateModeButton();
  if (m_grid->GetSafeHwnd()) m_grid->SetFocus();
  onDisplayModeChange();
}

void CPersonsPalette::handleDisplayModeMenu() {
  CMenu menu;
  CMenu* popup = menu.LoadMenu(IDR_DISPLAY_MODE_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup || !m_grid) return;
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(i);
    if (id != 0 && id != UINT(-1)) popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  }
  const UINT modes[] = {ID_DYNAMIC, ID_SELECTION_ONLY, ID_ORPHANS, ID_ENTIRE_CHART, ID_ALL_RECORDS};
  popup->CheckMenuItem(modes[m_grid->getChoice()], MF_BYCOMMAND | MF_CHECKED);
  if (m_grid->getChoice() == CIdxCtl::Dynamic && m_grid->isLimitToSubchart())
    popup->CheckMenuItem(ID_LIMIT_TO_SUBCHART, MF_BYCOMMAND | MF_CHECKED);
  const CPoint point = m_comboBar ? m_comboBar->GetMenuPoint() : CPoint();
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CPersonsPalette::handleContextMenu(CWnd*, CPoint point) {
  if (m_grid && m_grid->GetSafeHwnd()) {
    CPoint local = point;
    m_grid->ScreenToClient(&local);
    ROWCOL row = 0, col = 0;
    const int hit = m_grid->HitTest(local, &row, &col);
    if ((hit == GX_CELLHIT || hit == GX_SELEDGEHIT) && row > 1) {
      const CGXRange selection = m_grid->GetSelection();
      const bool several = selection.IsValid() && selection.bottom > selection.top;
      if (!several) m_grid->SetSelection(CGXRange());
      if (!several || (row >= selection.top && row <= selection.bottom)) m_grid->SetCurrentCell(row, col);
    }
  }
  const bool editing = HostKind() == 0;
  CNewMenu menu;
  CMenu* popup = menu.LoadMenu(editing ? IDR_MENU : IDR_VIEWER_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  if (!editing) {
    if (m_noPrint) {
      popup->DeleteMenu(ID_PRINT, MF_BYCOMMAND);
      popup->DeleteMenu(ID_PREVIEW, MF_BYCOMMAND);
    }
    if (m_noExcel) popup->DeleteMenu(ID_SEND_TO_EXCEL, MF_BYCOMMAND);
  }
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(i);
    if (id != 0 && id != UINT(-1)) popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  }
  menu.LoadToolBar(IDR_TOOLBAR);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Commands ---------------------------------------------------------------------------------------

bool CPersonsPalette::IsCommandEnabled(UINT id) {
  if (!m_grid) return false;
  const bool free = !isGridLocked();
  switch (id) {
    case ID_PRINT:
    case ID_PREVIEW: return !m_noPrint && TSysData::GetSigletonSysData().hasDefaultPrinter() && m_grid->canPrint();
    case ID_SEND_TO_EXCEL: return !m_noExcel && canCopy() && m_grid->GetRowCount() != 1;
    case ID_SEND_TO_IE: return false;
    case ID_EDIT_LINK:
    case ID_GO_URL: return canEditLink();
    case ID_COPY: return canCopy();
    case ID_NAVIGATE: return free && getSingleSelectedPerson();
    case ID_SORT: return m_grid->isEnableSortDlg();
    case ID_SELECT_ALL: return hasCurrentDirectory() && m_grid->canSelectAll();
    case ID_MANAGE: return free && isEnableDirectoryEditing();
    case ID_EDIT_DIRECTORY: return free && canModifyDirectory();
    case ID_EDIT_CELL: return canEditCell();
    case ID_NEW_PERSON: return free && m_dirEdit && getXProject() && hasCurrentDirectory();
    case ID_DELETE_PERSONS: return isEnableDeletePrsns();
    case ID_DELETE_ORPHANS: {
      ISelectionChange* source = m_dirEdit ? m_dirEdit->getViewSelectionChange() : nullptr;
      return free && getXProject() && source && source->getXScenario();
    }
    case ID_LIMIT_TO_SUBCHART: return m_grid->getChoice() == CIdxCtl::Dynamic;
    case ID_DYNAMIC:
    case ID_SELECTION_ONLY:
    case ID_ORPHANS:
    case ID_ENTIRE_CHART:
    case ID_ALL_RECORDS: return true;
    default: return false;
  }
}

void CPersonsPalette::OnUpdateCommand(CCmdUI* ui) {
  ui->Enable(IsCommandEnabled(ui->m_nID));
  const UINT modes[] = {ID_DYNAMIC, ID_SELECTION_ONLY, ID_ORPHANS, ID_ENTIRE_CHART, ID_ALL_RECORDS};
  for (int mode = 0; mode < 5; ++mode)
    if (ui->m_nID == modes[mode]) SetRadioCmdUI(ui, m_grid && m_grid->getChoice() == mode);
  if (ui->m_nID == ID_LIMIT_TO_SUBCHART && m_grid)
    ui->SetCheck(m_grid->getChoice() != CIdxCtl::Dynamic ? 2 : (m_grid->isLimitToSubchart() ? 1 : 0));
}

bool CPersonsPalette::closeEditors() {
  if (!g_fnForceCloseActiveEditor()) return false;
  g_fnForceCloseActiveTableEditor();
  return true;
}

void CPersonsPalette::OnCommandRange(UINT id) {
  if (!IsCommandEnabled(id) || !closeEditors()) return;
  switch (id) {
    case ID_PRINT: m_grid->doPrint(); break;
    case ID_PREVIEW: m_grid->doPrintPreview(); break;
    case ID_COPY: doCopy(); break;
    case ID_SEND_TO_EXCEL: doSendToExcel(); break;
    case ID_NAVIGATE: OnFindPerson(); break;
    case ID_SORT: m_grid->doSortDlg(); break;
    case ID_SELECT_ALL: m_grid->doSelectAll(); break;
    case ID_MANAGE: doManage(); break;
    case ID_EDIT_DIRECTORY: doEditDirectory(); break;
    case ID_EDIT_CELL: {
      ROWCOL row = 0, col = 0;
      if (canEditCell(&row, &col)) m_grid->doOpenEditor(m_grid->PersonAt(row), m_grid->getIdxColumn(col));
      break;
    }
    case ID_EDIT_LINK: doEditLink(); break;
    case ID_GO_URL: {
      ROWCOL row = 0, col = 0;
      CString address;
      if (canEditLink(&row, &col) && CIdxCtl::isLink(m_grid->ComposeStyleRowCol(row, col), address)) m_grid->goUrl(address);
      break;
    }
    case ID_NEW_PERSON: OnNewPerson(); break;
    case ID_DELETE_PERSONS: OnDeletePersons(); break;
    case ID_DELETE_ORPHANS: doDeleteOrphans(); break;
    case ID_DYNAMIC: setChoice(CIdxCtl::Dynamic); break;
    case ID_SELECTION_ONLY: setChoice(CIdxCtl::SelectionOnly); break;
    case ID_ORPHANS: setChoice(CIdxCtl::Orphans); break;
    case ID_ENTIRE_CHART: setChoice(CIdxCtl::EntireChart); break;
    case ID_ALL_RECORDS: setChoice(CIdxCtl::AllRecords); break;
    case ID_LIMIT_TO_SUBCHART: toggleLimitToSubchart(); break;
    default: break;
  }
}

LRESULT CPersonsPalette::OnNewFind(WPARAM, LPARAM) {
  OnFindPerson();
  return 0;
}

LRESULT CPersonsPalette::OnMouseActivate(WPARAM, LPARAM) {
  IZTEditor* active = m_app ? m_app->GetActiveZTEditor() : nullptr;
  if (active && active != static_cast<IZTEditor*>(m_grid) && m_app->ActivateNewZTEditor(nullptr)) return MA_NOACTIVATEANDEAT;
  return MA_ACTIVATE;
}

LRESULT CPersonsPalette::OnDeletePersonsMessage(WPARAM, LPARAM) {
  if (closeEditors()) OnDeletePersons();
  return 0;
}

// The grid keeps one range, so a copy never meets a selection of several.
// Copying takes one block of cells; several ranges are refused with a message.
bool CPersonsPalette::isOneBlockSelected() const {
  if (m_grid->GetSelectedRanges().size() <= 1) return true;
  CString text;
  AfxLoadString(IDS_MULTIPLE_SELECTION, text);
  AfxMessageBox(text, MB_OK);
  return false;
}

void CPersonsPalette::doCopy() {
  if (isOneBlockSelected()) m_grid->copyForXL();
}

void CPersonsPalette::doSendToExcel() {
  // No redrawing while the workbook takes the copy.
  CIdxCtl::CUpdateLock lock(*m_grid);
  if (!isOneBlockSelected()) return;
  CExportExcel excel;
  if (!excel.Open()) {
    CString text;
    AfxLoadString(IDS_CANT_OPEN_EXCEL, text);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return;
  }
  std::list<CAdvExportExcelInfo> columns;
  if (!m_grid->copyForXL() || !IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    excel.Close(0);
    return;
  }
  m_grid->PrepareAdvExportExcelInfo(columns);
  CWaitCursor wait;
  CXCopyHelper::CorrectClipboardTextForExcel();
  try {
    excel.Paste(&columns, true);
    excel.Close(1);
  } catch (const CXlError& error) {
    AfxMessageBox(error.Description(), MB_OK | MB_ICONERROR);
  }
}

void CPersonsPalette::doManage() {
  if (!isEnableDirectoryEditing() || (m_app && m_app->ActivateNewZTEditor(nullptr))) return;
  const LONG old = selectedIndexId();
  const LONG id = m_dirEdit->manageDirectories(getXProject(), old);
  if (id < 0 || id == old) return;
  CComboBox* combo = getCbIndexes();
  for (int i = 0; combo && i < combo->GetCount(); ++i)
    if (LONG(combo->GetItemData(i)) == id) {
      combo->SetCurSel(i);
      doSelChangeCombo();
      return;
    }
}

void CPersonsPalette::doEditDirectory() {
  if (m_app && m_app->ActivateNewZTEditor(nullptr)) return;
  XPtr<XChIndex> directory;
  if (getXProject()->GetIndex(selectedIndexId(), &directory) && directory)
    m_dirEdit->modifyDirectory(getXProject(), directory.get());
}

bool CPersonsPalette::doCreateNewDirectoryDlg() {
  if (!isEnableDirectoryEditing() || !closeEditors()) return false;
  return m_dirEdit->newDirectory(getXProject());
}

void CPersonsPalette::OnNewPerson() {
  if (!m_dirEdit || !getXProject() || !hasCurrentDirectory()) return;
  ISelectionChange* source = m_dirEdit->getViewSelectionChange();
  if (!source || (m_app && m_app->ActivateNewZTEditor(nullptr))) return;
  if (!m_grid->isOrphansVisible()) setChoice(CIdxCtl::Orphans);
  XPtr<XChPerson> person;
  if (m_dirEdit->newPerson(source->getXScenario(), &person) && person) m_grid->doOpenEditor(person.get(), nullptr);
}

void CPersonsPalette::OnDeletePersons() {
  if (!isEnableDeletePrsns()) return;
  std::vector<XPtr<XChPerson>> persons;
  for (ROWCOL r : selectedRows())
    if (XChPerson* person = m_grid->PersonAt(r)) persons.emplace_back(person);
  if (persons.empty() || !m_dirEdit->deletePersons(persons, this, false)) return;
  m_grid->SetSelection(CGXRange());
  if (m_grid->GetSafeHwnd()) m_grid->SetFocus();
}

void CPersonsPalette::doDeleteOrphans() {
  ISelectionChange* source = m_dirEdit ? m_dirEdit->getViewSelectionChange() : nullptr;
  XChScenario* scenario = source ? source->getXScenario() : nullptr;
  if (!scenario) return;
  std::vector<XPtr<XChPerson>> persons;
  XPtr<XIterator> all;
  scenario->EnumPersons(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* person = dynamic_cast<XChPerson*>(next.get()); person && HasNoOffice(person)) persons.emplace_back(person);
  if (!persons.empty() && m_dirEdit->deletePersons(persons, this, true)) m_grid->SetSelection(CGXRange());
}

void CPersonsPalette::selectRowOf(XChPerson* person) {
  ROWCOL row = 0;
  if (!m_grid->findPrsn(person, row)) return;
  if (m_grid->GetColCount() > 1) m_grid->SetCurrentCell(row, CIdxCtl::kFirstCol);
  m_grid->SetSelection(CGXRange(row, CIdxCtl::kIconCol, row, m_grid->GetColCount()));
}

void CPersonsPalette::OnFindPerson() {
  ROWCOL row = 0;
  XPtr<XChPerson> person(getSingleSelectedPerson(&row));
  if (!person || isGridLocked()) return;
  m_pendingPersonId = person->GetKey64();
  selectRowOf(person.get());
  if (CZTView* view = m_app ? m_app->getActiveView() : nullptr) {
    view->DoSelectPerson(person.get());
    view->SetFocus();
  }
}
