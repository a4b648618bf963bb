#include "ZTViewCtrl/SearchPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>

#include <ctime>
#include <map>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/SearchFrameWnd.h"
#include "panels/IdxCellLook.h"
#include "panels/search/SearchGrid.h"
#include "platform/SysColors.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/grid/GridWordWrap.h"
#include "vlx/XBacking.h"
#include "vlx/XCast.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

struct CScopeEntry {
  UINT text;
  long data;
};
constexpr CScopeEntry kScopes[] = {{12056, CSearchPanel::kEntireChart},         {12398, CSearchPanel::kActiveSubChart},
                                   {12147, CSearchPanel::kOrphansWithManager},  {12162, CSearchPanel::kOrphansWithoutManager},
                                   {12203, CSearchPanel::kAllOrphans},          {12205, CSearchPanel::kAllRecords}};
constexpr int kDefaultScope = 5, kOrphanScope = 3;
constexpr UINT IDS_TIP_ADVANCED = 12385, IDS_TIP_STANDARD = 12386, IDS_TIP_SHOW_SUBCHARTS = 12407,
               IDS_TIP_HIDE_SUBCHARTS = 12420, IDS_TIP_DRAG_DROP = 12222;
constexpr UINT IDS_ADVANCED = 12556, IDS_BASIC = 12547, IDS_SUBCHARTS = 12406, IDS_DRAG_DROP = 12223,
               IDS_DEFINE = 12397, IDS_NO_SEARCH = 12455, IDS_NO_RESULTS = 12261;

CString SearchString(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

using C = CSearchPanel;
constexpr DLGITEMTEMPLATE kSearchFormItems[] = {
    {EDlgItemKind::Button, C::IDC_SEARCH, u"&Search", 220, 40, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, C::IDC_PLACEHOLDER, u"", 7, 60, 10, 8, 0},
    {EDlgItemKind::Text, C::IDC_SCOPE_LABEL, u"Search Wh&at:", 7, 200, 60, 8, 0},
    {EDlgItemKind::ComboBox, C::IDC_SCOPE, u"", 7, 210, 90, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, C::IDC_DRAG_LINK, u"", 110, 200, 70, 10, 0},
    {EDlgItemKind::Text, C::IDC_SUBCHARTS_LINK, u"", 110, 212, 80, 10, 0},
    {EDlgItemKind::Text, C::IDC_MODE_LINK, u"", 7, 44, 60, 10, 0},
    {EDlgItemKind::Text, C::IDC_DEFINE_LINK, u"", 40, 100, 160, 10, 0},
    {EDlgItemKind::Text, C::IDC_STANDARD_PLACE, u"", 7, 7, 282, 20, 0},
    {EDlgItemKind::Text, C::IDC_ADVANCED_PLACE, u"", 7, 7, 282, 134, 0},
};
// Small, so that the form stretches over the palette and the frame lays its controls out.
constexpr DLGTEMPLATE kSearchFormTemplate{C::IDD, nullptr, WS_CHILD | WS_VISIBLE, 150, 120, u"MS Shell Dlg", 8,
                                          kSearchFormItems, std::size(kSearchFormItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CSearchPanel, CFormView)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_MESSAGE(UM_REFRESHSTATE, OnUmRefreshState)
  ON_MESSAGE(UM_REDRAW, OnUmRedraw)
  ON_MESSAGE(UM_DELAYEDSEARCH, OnUmDelayedSearch)
  ON_MESSAGE(UM_POSTDEFINE, OnUmPostDefine)
  ON_MESSAGE(UM_SHOWDRAGINFO, OnUmShowDragInfo)
  ON_MESSAGE(UM_DEFINESEARCH, OnUmDefineSearch)
  ON_COMMAND_RANGE(ID_PRINT, ID_MODIFY, OnCommandRange)
  ON_COMMAND_RANGE(IDC_SEARCH, IDC_SEARCH, OnCommandRange)
END_MESSAGE_MAP()

CSearchPanel::CSearchPanel(XChartApp* app) : CFormView(kSearchFormTemplate), m_app(app), m_stamp(uint32_t(uint64_t(std::time(nullptr)))) {
  s_fnGetSearchClipboardFmt();
  m_defineCallback = app ? app->getISearchPanelEdit() : nullptr;
  for (auto* link : {&m_modeLink, &m_subchartsLink, &m_dragLink, &m_defineLink}) *link = std::make_unique<CSearchRichEdit>();
  for (auto* link : {m_modeLink.get(), m_subchartsLink.get(), m_dragLink.get()}) link->m_defaultCursor = true;
}

CSearchPanel::~CSearchPanel() {
  m_standard.reset();
  m_advanced.reset();
  delete m_gridFrame;
}

BOOL CSearchPanel::Create(const CRect& rect, CWnd* parent) { return CreateForm(parent, rect); }

// The form's own window paints, sizes and takes right presses through the panel: the no-results
// text, the define link, the grid's menu.
class CSearchPanel::CFormEvents : public QObject {
public:
  explicit CFormEvents(CSearchPanel& panel) : m_panel(panel) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      if (CSearchGrid* grid = m_panel.getSearchGrid()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        grid->showContextMenu(CPoint(at.x(), at.y()));
        return true;
      }
    }
    if (event->type() == QEvent::Paint) m_panel.SendMessage(WM_PAINT, 0, 0);
    if (event->type() == QEvent::Resize) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      m_panel.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
    }
    return false;
  }

private:
  CSearchPanel& m_panel;
};

BOOL CSearchPanel::OnInitDialog() {
  CFormView::OnInitDialog();
  m_formEvents = std::make_unique<CFormEvents>(*this);
  if (QWidget* form = GetSafeHwnd()) form->installEventFilter(m_formEvents.get());
  const std::pair<CSearchRichEdit*, UINT> links[] = {
      {m_modeLink.get(), IDC_MODE_LINK}, {m_subchartsLink.get(), IDC_SUBCHARTS_LINK}, {m_dragLink.get(), IDC_DRAG_LINK},
      {m_defineLink.get(), IDC_DEFINE_LINK}};
  for (const auto& [link, id] : links) {
    link->SubclassDlgItem(id, this);
    const UINT linkId = id;
    link->setOnClick([this, linkId] { onLink(linkId); });
  }
  for (UINT id : {IDC_SEARCH, IDC_SCOPE_LABEL, IDC_SCOPE, IDC_PLACEHOLDER, IDC_STANDARD_PLACE, IDC_ADVANCED_PLACE})
    if (CWnd* item = control(id)) item->ShowWindow(SW_HIDE);
  for (auto* link : {m_modeLink.get(), m_subchartsLink.get(), m_dragLink.get(), m_defineLink.get()}) link->ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CSearchPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_SEARCH && HIWORD(wParam) == BN_CLICKED) return (OnBnClickedBtnSearch(), TRUE);
  return CFormView::OnCommand(wParam, lParam);
}

CGXGridCore* CSearchPanel::getGridCore() const { return m_grid; }

CSearchFrameWnd* CSearchPanel::frame() const { return dynamic_cast<CSearchFrameWnd*>(GetParent()); }

CSearchRichEdit* CSearchPanel::link(UINT id) const {
  switch (id) {
    case IDC_MODE_LINK: return m_modeLink.get();
    case IDC_SUBCHARTS_LINK: return m_subchartsLink.get();
    case IDC_DRAG_LINK: return m_dragLink.get();
    case IDC_DEFINE_LINK: return m_defineLink.get();
    default: return nullptr;
  }
}

void CSearchPanel::onLink(UINT id) {
  switch (id) {
    case IDC_MODE_LINK: OnChangeSearchType(); break;
    case IDC_SUBCHARTS_LINK: doShowSubchartPanel(); break;
    case IDC_DRAG_LINK: PostMessage(UM_SHOWDRAGINFO, 0, 0); break;
    case IDC_DEFINE_LINK: PostMessage(UM_DEFINESEARCH, 0, 0); break;
    default: break;
  }
}

// Queries -------------------------------------------------------------------------------------------

bool CSearchPanel::isReadOnlyApp() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  const int kind = backing ? backing->GetAppKind() : 2;
  return kind == 2 || kind == 3;
}

XChIndex* CSearchPanel::searchIndex(XProject* project) const {
  XProject* of = project ? project : m_project.get();
  XPtr<XChIndex> index;
  if (!of || !of->GetFirstBuiltInIndex(&index, false) || !index) return nullptr;
  return index.get();  // the project keeps it
}

bool CSearchPanel::isPanelCreated(XProject* project) const { return searchIndex(project) != nullptr; }

bool CSearchPanel::getXObj(ROWCOL row, vlx::XObj** object) const {
  if (row == 0 || row > m_rows.size() || !object) return false;
  *object = m_rows[row - 1].object.get();
  return true;
}

XChPerson* CSearchPanel::personOfRow(ROWCOL row) const { return row == 0 || row > m_rows.size() ? nullptr : personAt(m_rows[row - 1]); }

XChPerson* CSearchPanel::personAt(CSearchRow& row) const {
  if (!row.personRead) row.person = personOf(row.object.get());
  row.personRead = true;
  return row.person.get();
}

void CSearchPanel::forgetReads() {
  for (CSearchRow& row : m_rows) {
    row.personRead = false;
    row.person = XPtr<XChPerson>();
    row.firstCell = CSearchRow::kUnread;
  }
  m_cells.clear();
}

XPtr<XChPerson> CSearchPanel::personOf(vlx::XObj* object) {
  if (auto* person = vlx::XCast<XChPerson>(object)) return XPtr<XChPerson>(person);
  auto* position = vlx::XCast<XChPosition>(object);
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position || !position->GetOffice(&office) || !office || !office->GetPerson(&person)) return XPtr<XChPerson>();
  return person;  // the reference the office handed out, kept rather than taken again
}

bool CSearchPanel::isOrphanIcon(ROWCOL row, ROWCOL col) const {
  vlx::XObj* object = nullptr;
  auto* person = col == CSearchGrid::kIconCol && getXObj(row, &object) ? vlx::XCast<XChPerson>(object) : nullptr;
  return person && person->IsUnassigned(nullptr);
}

int CSearchPanel::getOrphanHeadCount(ROWCOL row, ROWCOL col) const {
  vlx::XObj* object = nullptr;
  auto* person = col == CSearchGrid::kIconCol && getXObj(row, &object) ? vlx::XCast<XChPerson>(object) : nullptr;
  const auto found = person ? m_orphans.find(person) : m_orphans.end();
  return found == m_orphans.end() ? -1 : found->second->headCount;
}

bool CSearchPanel::isAscendingSort(LONG id) const {
  const auto found = m_nextDescending.find(id);
  return found == m_nextDescending.end() || !found->second;
}

bool CSearchPanel::isAccessibleFieldDef(LONG id) const {
  return std::find(m_columnIds.begin(), m_columnIds.end(), id) != m_columnIds.end();
}

bool CSearchPanel::needHiglight() {
  if (m_view && m_view->GetMasterPageMode()) m_highlight = false;
  return m_highlight;
}

long CSearchPanel::scope() const {
  CWnd* box = control(IDC_SCOPE);
  if (!box) return m_searchScope;
  CComboBox scopes(box->GetSafeHwnd());
  const int at = scopes.GetCurSel();
  return at >= 0 ? long(scopes.GetItemData(at)) : m_searchScope;
}

void CSearchPanel::setScope(long itemData) {
  CWnd* box = control(IDC_SCOPE);
  if (!box) return;
  CComboBox scopes(box->GetSafeHwnd());
  int chosen = 0;
  for (int i = 0; i < scopes.GetCount(); ++i)
    if (long(scopes.GetItemData(i)) == itemData) chosen = i;
  scopes.SetCurSel(chosen);
}

CExpressionCtrl* CSearchPanel::visibleEditor() const { return m_standardMode ? m_standard.get() : m_advanced.get(); }

// Set-up ---------------------------------------------------------------------------------------------

void CSearchPanel::DoSetDefaultSettings() {
  m_dragCopies = !isReadOnlyApp();
  m_highlight = !m_orphanDefinition;
  if (CWnd* box = control(IDC_SCOPE)) {
    CComboBox scopes(box->GetSafeHwnd());
    scopes.ResetContent();
    for (const CScopeEntry& entry : kScopes) scopes.SetItemData(scopes.AddString(SearchString(entry.text)), DWORD_PTR(entry.data));
    scopes.SetCurSel(m_orphanDefinition ? kOrphanScope : kDefaultScope);
  }
  m_expression = XPtr<CExpression>();
  for (CExpressionCtrl* editor : {m_standard.get(), m_advanced.get()}) {
    if (!editor) continue;
    editor->setExpression(nullptr, true);
    editor->DisableAllControls(true);
    editor->EnableFirstRow();
  }
}

bool CSearchPanel::InitializeGrid() {
  if (m_grid) return true;
  m_gridFrame = new CFrameGrid;
  m_grid = m_gridFrame->createGrid(m_app, this);
  if (!m_grid) {
    delete m_gridFrame;
    m_gridFrame = nullptr;
    return false;
  }
  m_grid->setPanel(this);
  m_grid->OnInitialUpdate();
  return true;
}

void CSearchPanel::DoInit() {
  if (m_initialised && m_grid) return;
  m_standardMode = true;
  if (!m_icons.IsCreated()) {
    m_icons.Create(IDB_ROW_ICONS, 16, 0, 0xFF00FF);
    // The directory's pictures end with the orphan without a manager; the one with a manager follows.
    CBitmap withManager;
    if (withManager.LoadBitmap(IDB_ORPHAN_WITH_MANAGER)) m_icons.Add(&withManager, 0xFF00FF);
    DoSetDefaultSettings();
    m_modeLink->setLinkText(SearchString(IDS_ADVANCED), false);
    m_subchartsLink->setLinkText(SearchString(IDS_SUBCHARTS), false);
    m_dragLink->setLinkText(SearchString(IDS_DRAG_DROP), isReadOnlyApp());
    m_modeLink->setTip(SearchString(IDS_TIP_ADVANCED));
    m_subchartsLink->setTip(SearchString(IDS_TIP_SHOW_SUBCHARTS));
    m_dragLink->setTip(SearchString(IDS_TIP_DRAG_DROP));
  }
  if (!InitializeGrid()) return;
  m_initialised = true;
  DoStandardMode();
  DoCheckPanelState(m_project.get());
  doRecreateControls(m_project.get());
  m_rowCount = 0;
  doUpdateTableSizes();
  if (CSearchFrameWnd* own = frame()) own->modeLayout();
}

bool CSearchPanel::createEditors() {
  IConstantEdit* constants = m_view ? static_cast<ISelectionChange*>(m_view)->getCnstHelper() : nullptr;
  auto advanced = std::make_unique<CExpressionCtrl>(m_project.get(), eecmRows, nullptr, false, constants, nullptr);
  auto standard = std::make_unique<CExpressionCtrl>(m_project.get(), eecmOneRow, nullptr, false, constants, nullptr);
  if (!advanced->Create(CRect(0, 0, 300, 200), this, false) || !standard->Create(CRect(0, 0, 300, 30), this, false)) return false;
  m_advanced = std::move(advanced);
  m_standard = std::move(standard);
  showEditorOfMode();
  return true;
}

void CSearchPanel::showEditorOfMode() {
  // An editor is a form in a frame of its own: both show and hide.
  for (CExpressionCtrl* editor : {m_standard.get(), m_advanced.get()}) {
    if (!editor) continue;
    const bool shown = editor == visibleEditor();
    editor->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    if (QScrollArea* place = editor->Frame()) place->setVisible(shown);
  }
}

void CSearchPanel::destroySearchControls() {
  m_standard.reset();
  m_advanced.reset();
  delete m_gridFrame;
  m_gridFrame = nullptr;
  m_grid = nullptr;
  m_initialised = false;
}

void CSearchPanel::DoCheckPanelState(XProject* project) {
  if (isPanelCreated(project)) {
    const bool other = project != m_project.get();
    if (!m_initialised) {
      m_project = XPtr<XProject>(project);
      DoInit();
      doRecreateControls(project);
    }
    if (!m_standard && !createEditors()) return;
    if (other) {
      if (CExpressionCtrl* editor = visibleEditor()) editor->setExpression(m_expression.get(), true);
      doRecreateControls(project);
    }
    if (CSearchFrameWnd* own = frame()) own->doVirtualShift();
  } else {
    destroySearchControls();
  }
  m_project = XPtr<XProject>(project);
  MakeCreateSearchPanelView(!isPanelCreated(project));
}

void CSearchPanel::doRecreateControls(XProject* project) {
  if (!m_grid) return;
  m_columnIds.clear();
  XChIndex* directory = searchIndex(project);
  if (directory) {
    XPtr<XIterator> items;
    directory->EnumItems(&items);
    for (XPtr<vlx::XObj> next; items && items->GetNext(&next);)
      if (auto* item = dynamic_cast<XChIndexItem*>(next.get())) m_columnIds.push_back(item->GetId());
  }
  m_oddColour = m_evenColour = 0xFFFFFF;
  CIndexStyle style;
  if (directory && directory->GetIndexStyle(style)) {
    m_oddColour = IdxSolidColour(style.oddFill);
    m_evenColour = IdxSolidColour(style.evenFill);
  }
  m_project = XPtr<XProject>(project);
  m_grid->rebuildColumns(directory);
  for (ROWCOL col = CSearchGrid::kFirstCol; col < m_columnIds.size() + CSearchGrid::kFirstCol; ++col)
    m_grid->SetColWidth(col, col, CSearchGrid::kColumnWidth);
  m_sortColumn = -1;
  clearResults();
  m_grid->Redraw();
}

void CSearchPanel::clearResults() {
  m_rows.clear();
  m_cells.clear();
  m_orphans.clear();
  m_rowCount = 0;
  if (m_grid) m_grid->rowsChanged();
}

void CSearchPanel::MakeCreateSearchPanelView(bool showDefine) {
  for (UINT id : {IDC_SEARCH, IDC_SCOPE_LABEL, IDC_SCOPE})
    if (CWnd* item = control(id)) item->ShowWindow(showDefine ? SW_HIDE : SW_SHOW);
  for (CWnd* link : {static_cast<CWnd*>(m_modeLink.get()), static_cast<CWnd*>(m_dragLink.get()), static_cast<CWnd*>(m_subchartsLink.get())})
    if (link->GetSafeHwnd()) link->ShowWindow(showDefine ? SW_HIDE : SW_SHOW);
  m_defineLink->ShowWindow(showDefine ? SW_SHOW : SW_HIDE);
  if (showDefine) {
    const bool plain = isReadOnlyApp();
    m_defineLink->setLinkText(SearchString(plain ? IDS_NO_SEARCH : IDS_DEFINE), plain);
    if (!plain) m_defineLink->m_defaultCursor = true;
  }
  if (isReadOnlyApp()) {
    m_dragLink->ShowWindow(SW_HIDE);
    m_subchartsLink->ShowWindow(SW_HIDE);
  }
  if (m_gridFrame) m_gridFrame->ShowWindow(showDefine ? SW_HIDE : SW_SHOW);
  if (CSearchFrameWnd* own = frame()) own->doVirtualShift();
}

void CSearchPanel::doUpdateTableSizes() {
  if (!m_gridFrame || !m_grid) return;
  // The frame gives the grid the band between its top and bottom controls.
  if (CSearchFrameWnd* own = frame()) own->layout();
  m_grid->SetSelection(CGXRange());
  m_grid->Redraw();
}

// Modes ----------------------------------------------------------------------------------------------

void CSearchPanel::OnChangeSearchType() {
  if (m_standardMode) DoAdvancedMode();
  else DoStandardMode();
  m_standardMode = !m_standardMode;
  m_modeLink->setLinkText(SearchString(m_standardMode ? IDS_ADVANCED : IDS_BASIC), false);
  m_modeLink->setTip(SearchString(m_standardMode ? IDS_TIP_ADVANCED : IDS_TIP_STANDARD));
  if (m_standard && m_advanced) {
    showEditorOfMode();
  }
  if (CSearchFrameWnd* own = frame()) own->modeLayout();
}

void CSearchPanel::DoStandardMode() {
  if (!isPanelCreated()) return;
  if (m_standard && m_advanced && !m_standardMode) HideAdvancedControls(true);
}

void CSearchPanel::DoAdvancedMode() {
  if (!isPanelCreated()) return;
  if (m_standard && m_advanced && m_standardMode) HideAdvancedControls(false);
}

void CSearchPanel::HideAdvancedControls(bool toStandard) {
  if (!isPanelCreated() || !m_standard || !m_advanced) return;
  CExpressionCtrl* from = toStandard ? m_advanced.get() : m_standard.get();
  CExpressionCtrl* to = toStandard ? m_standard.get() : m_advanced.get();
  XPtr<CExpression> taken;
  from->getExpression(&taken, false);
  XPtr<CExpression> given;
  if (taken) {
    XPtr<expression::IExprNode> root;
    taken->GetRootNode(&root);
    expression::CountOptions options;
    if (toStandard) m_savedOptions = taken->GetOptions();
    else options = m_savedOptions;
    given = XPtr<CExpression>(new CExpression(root.get(), &options));
  }
  to->setExpression(given.get(), true);
}

// Searching ------------------------------------------------------------------------------------------

bool CSearchPanel::takeEditorExpression(bool validate) {
  CExpressionCtrl* editor = visibleEditor();
  if (!editor) return false;
  XPtr<CExpression> taken;
  if (!editor->getExpression(&taken, validate) || !taken) return false;
  if (!m_standardMode) m_savedOptions = taken->GetOptions();
  m_expression = taken;
  return true;
}

void CSearchPanel::giveEditorsExpression() {
  for (CExpressionCtrl* editor : {m_standard.get(), m_advanced.get()})
    if (editor) editor->setExpression(m_expression.get(), true);
}

void CSearchPanel::OnBnClickedBtnSearch() {
  CExpressionCtrl* editor = visibleEditor();
  XPtr<CExpression> checked;
  if (!editor || !editor->getExpression(&checked, true)) return;
  m_noResults = true;
  DoSearchResults(true);
}

void CSearchPanel::DoSearchResults(bool fromEditor, bool) {
  if (!m_app || !m_app->getActiveView()) return;
  CWaitCursor wait;
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  if (fromEditor) {
    if (!takeEditorExpression(false)) return;
  } else {
    giveEditorsExpression();
  }
  m_searchScope = scope();
  clearResults();
  FillFindResults();
  m_rowCount = ROWCOL(m_rows.size());
  FillGrid(true);
  m_searchRun = true;
  if (m_noResults) m_noResults = m_rows.empty();
  doUpdateTableSizes();
  Invalidate();
}

void CSearchPanel::searchAgain() {
  if (m_grid && m_searchRun && GetSafeHwnd()) PostMessage(UM_DELAYEDSEARCH, 0, 0);
}

// Defining -------------------------------------------------------------------------------------------

void CSearchPanel::OnDefineSearchPanel(bool fromOrphans) {
  if (!m_defineCallback || !m_project) return;
  const bool existed = isPanelCreated();
  XPtr<XChIndex> directory;
  if (!m_project->GetFirstBuiltInIndex(&directory, true) || !directory) return;
  if (!m_defineCallback->editIndexSettings(m_project.get(), directory.get(), fromOrphans)) {
    SetFocus();
    return;
  }
  if (!isPanelCreated()) return;
  MakeCreateSearchPanelView(false);
  m_orphanDefinition = fromOrphans;
  const XPtr<XProject> project = m_project;
  m_initialised = m_grid != nullptr;
  DoCheckPanelState(project.get());
  DoInit();
  if (fromOrphans || !existed) DoSetDefaultSettings();
  if (fromOrphans) DoSearchResults(false);
  if (CSearchFrameWnd* own = frame()) own->modeLayout();
}

void CSearchPanel::OnModifySearchPanel() {
  if (!m_defineCallback || !m_project || isReadOnlyApp()) return;
  XPtr<XChIndex> directory;
  if (!m_project->GetFirstBuiltInIndex(&directory, true) || !directory) return;
  if (!m_defineCallback->editIndexSettings(m_project.get(), directory.get(), false)) {
    SetFocus();
    return;
  }
  const bool hadRows = m_rowCount > 0;
  doRecreateControls(m_project.get());
  if (hadRows) DoSearchResults(false);
  if (CSearchFrameWnd* own = frame()) own->doVirtualShift();
}

void CSearchPanel::doShowSubchartPanel() {
  if (CWnd* main = m_app ? m_app->getMainWnd() : nullptr) main->SendMessage(UM_SHOWSUBCHART, m_subchartsShown ? 0 : 1, 0);
  m_subchartsShown = !m_subchartsShown;
  m_subchartsLink->setTip(SearchString(m_subchartsShown ? IDS_TIP_HIDE_SUBCHARTS : IDS_TIP_SHOW_SUBCHARTS));
}

// State per document ---------------------------------------------------------------------------------

void CSearchPanel::storeCurrentState() {
  if (!m_holder || !m_grid) return;
  CDataSearchHolder record;
  record.advancedMode = !m_standardMode;
  record.reRun = m_rowCount > 0;
  record.scope = int(scope());
  record.dragCopies = m_dragCopies;
  record.highlight = m_highlight;
  record.titleRowHeight = m_grid->titleRowHeight();
  record.sortFieldId = m_sortField ? int(m_sortField->GetId()) : -1;
  record.noResults = m_noResults;
  record.openGrid = 0;
  record.expression = m_expression;
  m_holder->storeSearchExpression(&record, false, false);
}

void CSearchPanel::restoreState(const CDataSearchHolder& record, bool& modeChanged, bool& reRun) {
  m_expression = record.expression;
  reRun = record.reRun != 0;
  if (m_grid) m_grid->setTitleRowHeight(record.titleRowHeight);
  const bool standard = record.advancedMode == 0;
  modeChanged = standard != m_standardMode || record.openGrid != 0;
  if (record.openGrid) m_initialised = true;
  m_standardMode = standard;
  m_highlight = record.highlight != 0;
  m_noResults = record.noResults != 0;
  m_sortField = XPtr<XChFieldDef>();
  m_sortColumn = record.sortFieldId;
  if (record.sortFieldId != -1 && m_project) m_project->GetFieldDef(record.sortFieldId, &m_sortField);
  if (!m_sortField) m_sortColumn = -1;
  m_dragCopies = record.dragCopies != 0;
  setScope(record.scope);
}

void CSearchPanel::OnSelectionChanged(ISelectionChange* source, CZTView* view) {
  m_documentKnown = true;
  XProject* project = source ? source->getXProject() : nullptr;
  if (m_project && m_holder && isPanelCreated() && project != m_project.get()) {
    takeEditorExpression(false);
    storeCurrentState();
  }
  bool chartRerun = false;
  if (project == m_project.get() && m_view && view && m_view != view) {
    XChart* before = m_view->GetXChart();
    XChart* after = view->GetXChart();
    chartRerun = before && after && before->GetId() != after->GetId();
  }
  if (project == m_project.get() && m_view == view && !chartRerun) return;
  const bool sameProject = project == m_project.get();
  m_view = view;
  if (!sameProject) {
    m_noResults = false;
    m_holder = view ? dynamic_cast<ISearchDataHolder*>(view->GetDocument()) : nullptr;
    m_searchRun = false;
    if (m_project) m_initialised = isPanelCreated(project) && m_gridFrame;
    bool modeChanged = false, reRun = false;
    CDataSearchHolder record;
    const XPtr<XProject> previous = m_project;
    m_project = XPtr<XProject>(project);
    const bool stored = m_holder && m_holder->getSearchExpression(&record);
    m_project = previous;
    if (stored) {
      m_project = XPtr<XProject>(project);
      restoreState(record, modeChanged, reRun);
      m_project = previous;
    } else {
      const bool standard = m_standardMode;
      DoSetDefaultSettings();
      modeChanged = !standard;
    }
    for (CExpressionCtrl* editor : {m_standard.get(), m_advanced.get()})
      if (editor) editor->ChangeData(project);
    const long wantedScope = stored ? record.scope : scope();
    const LONG wantedSort = m_sortColumn;
    DoCheckPanelState(project);
    setScope(wantedScope);
    if (m_initialised && !m_gridFrame && isPanelCreated()) {
      InitializeGrid();
      doRecreateControls(project);
    }
    m_sortColumn = wantedSort;
    if (m_standard && m_advanced) {
      showEditorOfMode();
      m_modeLink->setLinkText(SearchString(m_standardMode ? IDS_ADVANCED : IDS_BASIC), false);
      if (modeChanged)
        if (CSearchFrameWnd* own = frame()) own->modeLayout();
    }
    giveEditorsExpression();
    if (reRun && m_grid) {
      m_grid->resetRowHeights();
      DoSearchResults(false);
      chartRerun = false;
    } else {
      doUpdateTableSizes();
    }
    if (m_grid) m_grid->Redraw();
  }
  if (chartRerun) DoSearchResults(false);
}

void CSearchPanel::OnDocumentOpened(XProject* project) {
  m_defineCallback = m_app ? m_app->getISearchPanelEdit() : nullptr;
  m_documentKnown = true;
  XVariant value;
  if (!project || !project->GetParameterValue(kReviewOrphansKey, -1, value)) return;
  const bool review = value.Tag() == XVariant::kByte ? value.GetByte() != 0 : value.Tag() != XVariant::kEmpty && value.GetLong() != 0;
  project->RemoveParameter(kReviewOrphansKey, -1);
  if (review && GetSafeHwnd()) PostMessage(UM_POSTDEFINE, 0, 0);
}

void CSearchPanel::OnDocumentClosed(XProject* project) {
  if (project && project == m_project.get()) {
    storeCurrentState();
    m_documentKnown = false;
    m_view = nullptr;
    m_holder = nullptr;
    clearResults();
    OnUmRefreshState(0, 0);
    m_sortField = XPtr<XChFieldDef>();
    m_sortColumn = -1;
  }
  if (GetSafeHwnd()) Invalidate();
}

void CSearchPanel::OnItemsChanged(XUpdator* updator) {
  if (!updator) return;
  // Any change may reach a row's person or values: the rows show them as they are now.
  forgetReads();
  retypeExpression(updator);
  if (!m_project || updator->GetProject() != m_project.get()) return;
  const DWORD persons = updator->GetChangeFlags(-8);
  const DWORD records = updator->GetChangeFlags(-39);
  const bool directories = updator->GetChangeFlags(-10) != 0;
  const bool charts = updator->GetChangeFlags(-42) & 3;
  if (directories && m_grid) {
    m_grid->resetRowHeights();
    DoSearchResults(false);
  }
  if ((persons & 3) || (records & 0x200F) || charts || directories) {
    if (directories || charts) {
      if (isPanelCreated()) {
        if (!m_grid) DoCheckPanelState(m_project.get());
        doRecreateControls(m_project.get());
      } else {
        clearResults();
        const XPtr<XProject> project = m_project;
        DoCheckPanelState(project.get());
      }
    }
    if (m_grid && m_searchRun && GetSafeHwnd()) PostMessage(UM_DELAYEDSEARCH, 0, 0);
    if (GetSafeHwnd()) PostMessage(UM_REDRAW, 0, 0);
  }
  // A deleted definition's mask is in the class's flags too.
  if (updator->GetChangeFlags(-18) && m_grid) {
    for (size_t i = 0; i < m_columnIds.size(); ++i) {
      XPtr<XChFieldDef> definition;
      if (!m_project->GetFieldDef(m_columnIds[i], &definition) || !definition)
        m_grid->HideCols(ROWCOL(i) + CSearchGrid::kFirstCol, ROWCOL(i) + CSearchGrid::kFirstCol);
    }
    for (CExpressionCtrl* editor : {m_standard.get(), m_advanced.get()})
      if (editor) editor->ChangeData(m_project.get());
    m_grid->refreshLinks();
    if (GetSafeHwnd()) PostMessage(UM_REDRAW, 0, 0);
  }
}

// A field definition whose type changed re-types the search; both editors show the result.
void CSearchPanel::retypeExpression(XUpdator* updator) {
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  if (!m_expression || !updator->GetTypeChanges(changes) || changes.empty()) return;
  const std::map<vlx::XObj*, expression::ITypeChange*> retyped(changes.begin(), changes.end());
  if (!m_expression->ChangeTypes(retyped)) return;
  for (CExpressionCtrl* editor : {m_standard.get(), m_advanced.get()})
    if (editor) editor->setExpression(m_expression.get(), true);
}

// Messages -------------------------------------------------------------------------------------------

LRESULT CSearchPanel::OnUmRefreshState(WPARAM, LPARAM) {
  if (m_documentKnown) return 1;
  MakeCreateSearchPanelView(true);
  m_defineLink->ShowWindow(SW_HIDE);
  m_project = XPtr<XProject>();
  destroySearchControls();
  return 1;
}

LRESULT CSearchPanel::OnUmRedraw(WPARAM, LPARAM) {
  if (m_grid && m_grid->GetSafeHwnd()) doUpdateTableSizes();
  return 1;
}

LRESULT CSearchPanel::OnUmDelayedSearch(WPARAM, LPARAM) {
  if (m_standard) DoSearchResults(false);
  return 1;
}

LRESULT CSearchPanel::OnUmPostDefine(WPARAM, LPARAM) {
  OnDefineSearchPanel(true);
  return 1;
}

LRESULT CSearchPanel::OnUmDefineSearch(WPARAM, LPARAM) {
  OnDefineSearchPanel(false);
  return 1;
}

LRESULT CSearchPanel::OnUmShowDragInfo(WPARAM, LPARAM) {
  CRect anchor;
  m_dragLink->GetWindowRect(&anchor);
  CDragInfo dialog(anchor, this);
  dialog.DoModal();
  return 1;
}

void CSearchPanel::OnCommandRange(UINT id) {
  switch (id) {
    case IDC_SEARCH: OnBnClickedBtnSearch(); break;
    case ID_PRINT: OnSearchPrint(); break;
    case ID_PREVIEW: OnSearchPrintPreview(); break;
    case ID_COPY: OnSearchResults(); break;
    case ID_SEND_TO_EXCEL: OnSearchSendToExcel(); break;
    case ID_MODIFY: OnModifySearchPanel(); break;
    default: break;
  }
}

void CSearchPanel::OnSearchPrint() {
  if (m_grid) m_grid->doPrint();
}

void CSearchPanel::OnSearchPrintPreview() {
  if (m_grid) m_grid->doPrintPreview();
}

void CSearchPanel::OnSize(UINT, int cx, int cy) {
  if (!m_defineLink->GetSafeHwnd() || isPanelCreated()) return;
  CRect place;
  m_defineLink->GetWindowRect(&place);
  const int width = std::min(int(place.Width()), cx);
  m_defineLink->MoveWindow(CRect((cx - width) / 2, cy / 2 - 10, (cx - width) / 2 + width, cy / 2 - 10 + place.Height()));
}

void CSearchPanel::OnPaint() {
  CPaintDC dc(this);
  if (!m_noResults || !isPanelCreated() || m_rowCount != 0) return;
  CRect client;
  GetClientRect(&client);
  CRect below = client;
  if (m_gridFrame && m_gridFrame->GetSafeHwnd()) {
    CRect grid;
    m_gridFrame->GetWindowRect(&grid);
    CPoint corner(grid.left, grid.bottom);
    ScreenToClient(&corner);
    below.top = corner.y;
  }
  if (below.IsRectEmpty()) return;
  dc.FillSolidRect(&below, GetSysColor(COLOR_BTNFACE));
  LOGFONT logfont{};
  logfont.lfHeight = 16;
  logfont.lfItalic = TRUE;
  logfont.lfUnderline = TRUE;
  std::char_traits<WCHAR>::copy(logfont.lfFaceName, u"Verdana", 8);
  CFont font;
  font.CreateFontIndirect(&logfont);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  // Centred, broken between words where the form is narrower than the text.
  int y = below.top + 4;
  for (const CString& line : GridTextLines(&dc, SearchString(IDS_NO_RESULTS), true, below.Width())) {
    const CSize extent = dc.GetTextExtent(line.GetString(), line.GetLength());
    dc.TextOut(below.left + (below.Width() - extent.cx) / 2, y, line.GetString(), line.GetLength());
    y += extent.cy;
  }
  dc.SelectObject(old);
}

void CSearchPanel::OnDestroy() {
  if (auto* hub = dynamic_cast<CChartAppImpl*>(m_app); hub && hub->getSearchPanel() == this) hub->setSearchPanel(nullptr);
  UnregisterFrom(m_app);
  destroySearchControls();
}
