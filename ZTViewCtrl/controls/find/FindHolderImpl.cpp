#include "controls/find/FindHolderImpl.h"

#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "controls/find/AdvancedFindDlg.h"
#include "controls/find/FindPropSheet.h"
#include "controls/find/FndReplace.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

// The find window's library makes the holders of every program that links it.
const bool g_registered = (CFindHolder::SetMaker(&CFindHolderImpl::Make), true);

bool AnyChanged(XUpdator* updator, DWORD way, LONG classId) {
  XPtr<XIterator> changed;
  return updator->EnumChanged(way, classId, &changed) && changed && changed->GetSize() > 0;
}

}  // namespace

CFindHolder* CFindHolderImpl::Make() {
  (void)g_registered;
  return new CFindHolderImpl();
}

CFindHolderImpl::~CFindHolderImpl() {
  if (m_action) {
    m_action->DestroyWindow();
    delete m_action;
  }
  if (m_sheet) {
    // The window goes without taking the holder with it.
    m_sheet->m_ownsHolder = false;
    m_sheet->DestroyWindow();
  }
  delete m_find;
  delete m_replace;
}

CWnd* CFindHolderImpl::ActiveViewOr(CWnd* parent) {
  CZTView* active = GetApp() ? GetApp()->getActiveView() : nullptr;
  return active ? static_cast<CWnd*>(active) : parent;
}

void CFindHolderImpl::CreateFnd(XProject* project, CXPositionArray* positions, CXFieldArray* fields,
                                XChSubChart* subChart, CWnd* parent, bool replaceExists, bool visible) {
  if (m_sheet) return;
  m_project = project;
  m_positions = positions;
  m_fields = fields;
  m_subChart = subChart;
  m_parent = parent;
  m_replaceExists = replaceExists;
  auto* sheet = new CFindPropSheet(replaceExists ? u"Find and Replace" : u"Find", parent);
  sheet->m_holder = this;
  sheet->m_app = GetApp();
  sheet->m_parentView = parent;
  m_find = new CAdvancedFindDlg(project, positions, subChart, parent);
  m_find->SetReplaceExist(replaceExists);
  m_find->SetHolder(this);
  sheet->AddPage(m_find);
  if (replaceExists) {
    m_replace = new CFndReplace(project, fields, subChart, parent);
    m_replace->SetHolder(this);
    sheet->AddPage(m_replace);
  }
  if (!sheet->Create(parent, WS_POPUP | WS_CAPTION | WS_SYSMENU | (visible ? WS_VISIBLE : 0))) {
    sheet->m_ownsHolder = false;
    delete sheet;
    delete m_find;
    delete m_replace;
    m_find = nullptr;
    m_replace = nullptr;
    return;
  }
  m_sheet = sheet;
}

void CFindHolderImpl::ChangeDataFnd(XProject* project, CXPositionArray* positions, XChSubChart* subChart,
                                    CWnd* parent, bool keep) {
  m_project = project;
  m_subChart = subChart;
  parent = ActiveViewOr(parent);
  m_parent = parent;
  if (m_sheet) m_sheet->m_parentView = parent;
  if (m_find) m_find->ChangeData(project, positions, subChart, parent, keep);
}

void CFindHolderImpl::ChangeDataFndRplc(XProject* project, CXFieldArray* fields, XChSubChart* subChart,
                                        CWnd* parent, bool keep) {
  if (!m_replace) return;
  m_project = project;
  m_subChart = subChart;
  parent = ActiveViewOr(parent);
  if (auto* view = dynamic_cast<CZTView*>(parent)) fields = &view->getFieldArray();
  m_parent = parent;
  m_fields = fields;
  if (m_sheet) m_sheet->m_parentView = parent;
  m_replace->ChangeData(project, fields, subChart, parent, keep);
}

void CFindHolderImpl::ShowFindDlg() {
  if (!m_sheet) return;
  m_sheet->ShowWindow(SW_SHOW);
  m_sheet->SetActivePage(0);
  if (QWidget* window = m_sheet->GetSafeHwnd()) {
    window->raise();
    window->activateWindow();
  }
}

void CFindHolderImpl::ShowFindRplcDlg() {
  if (!m_sheet) return;
  m_sheet->ShowWindow(SW_SHOW);
  m_sheet->SetActivePage(m_replace ? 1 : 0);
  if (QWidget* window = m_sheet->GetSafeHwnd()) {
    window->raise();
    window->activateWindow();
  }
}

void CFindHolderImpl::ShowRplcAction(CXFieldArray* fields, IXFindData* findData, CWnd* parent, UINT swpFlags) {
  if (!m_action) {
    auto* action = new CReplaceActionDlg(parent);
    if (!action->Create(parent)) {
      delete action;
      return;
    }
    m_action = action;
  }
  m_action->SetData(parent, m_replace, fields, findData);
  const bool visible = m_action->IsWindowVisible();
  if ((swpFlags & kSwpHideWindow) && visible) m_action->ShowWindow(SW_HIDE);
  if ((swpFlags & kSwpShowWindow) && !visible) {
    if (QWidget* window = m_action->GetSafeHwnd()) window->move(window->x(), 0);
    m_action->ShowWindow(SW_SHOW);
  }
}

void CFindHolderImpl::doInitializeComboFind(IComboFindClient* client) {
  m_client = client;
  if (client && m_find) client->SetFindServer(m_find);
}

void CFindHolderImpl::FindNext() {
  if (!m_find) return;
  if (m_searchAgainFind) m_find->OnOK();
  else m_find->FindNext(true, true);
}

void CFindHolderImpl::FindPrev() {
  if (!m_find) return;
  if (m_searchAgainFind) m_find->OnOK();
  else m_find->FindNext(true, false);
}

bool CFindHolderImpl::isEnableNext() { return m_find && m_positions && m_positions->GetSize() > 0; }

bool CFindHolderImpl::isEnablePrev() { return m_find && m_positions && m_positions->GetSize() > 1; }

bool CFindHolderImpl::isGlimmetFind() const { return m_sheet && m_sheet->GetPageCount() == 1; }

CPropertySheet* CFindHolderImpl::GetFindPropSheet() const { return m_sheet; }

void CFindHolderImpl::ClearPointer() {
  m_project = nullptr;
  m_subChart = nullptr;
  m_positions = nullptr;
  m_fields = nullptr;
}

void CFindHolderImpl::DestroyFind() {
  if (m_find) {
    m_find->SetActive(false);
    m_find->ClearPosArr();
  }
  if (m_replace) {
    m_replace->SetActive(false);
    m_replace->ClearFieldArr();
  }
  if (m_sheet) m_sheet->DestroyWindow();  // takes this holder with it
  else delete this;
}

void CFindHolderImpl::OnSheetDestroyed() {
  m_sheet = nullptr;
  if (GetApp()) GetApp()->UnregisterNotify(this);
  ClearPointer();
  delete this;
}

void CFindHolderImpl::OnDocumentClosed(XProject* project) {
  if (project && project == m_project) DestroyFind();
}

void CFindHolderImpl::OnItemsChanged(XUpdator* updator) {
  if (!updator || !m_project || updator->GetProject() != m_project) return;
  bool changed = AnyChanged(updator, 2, -39) || AnyChanged(updator, 1, -8) || AnyChanged(updator, 2, -18) ||
                 AnyChanged(updator, 1, -41) || AnyChanged(updator, 2, -41);
  XPtr<XChart> chart;
  if (m_subChart) m_subChart->GetChart(&chart);
  const bool again = chart && (updator->GetObjectFlags(chart.get()) & 0x8000);
  m_searchAgainFind = m_searchAgainReplace = again;
  changed = changed || again;
  if (!changed || !m_parent) return;
  auto* view = dynamic_cast<CZTView*>(m_parent);
  if (m_find) m_find->ChangeData(m_project, m_positions, m_subChart, m_parent, false);
  if (m_replace && !(view && view->IsLockUpdateReplace()) && !m_replace->IsReplacing())
    m_replace->ChangeData(m_project, m_fields, m_subChart, m_parent, false);
  if (m_action) m_parent->SendMessage(UM_SELECT_FIELD, 0, -1);
}

void CFindHolderImpl::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  if (!IsNeedSelectionChange() || !m_sheet || !m_find) return;
  m_sheet->CheckSelection();
  if (!change || !m_parent) return;
  XProject* project = change->getXProject();
  XChSubChart* subChart = change->getXSubchart();
  if ((project && project != m_project) || (subChart && subChart != m_subChart)) {
    ChangeDataFnd(project, m_positions, subChart, m_parent, true);
    ChangeDataFndRplc(project, m_fields, subChart, m_parent, true);
  }
}
