#include "controllers/ZTViewport.h"

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "Widgetry/XPropInfo.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/CommentController.h"
#include "controllers/FieldControllers.h"
#include "controllers/LegendItmController.h"
#include "controllers/MRBChildBoxController.h"
#include "controllers/MoveControllers.h"
#include "controllers/NewAuxLineController.h"
#include "controllers/NewLineControllers.h"
#include "controllers/NewPositionControllers.h"
#include "controllers/NewShapeControllers.h"
#include "controllers/NewTableController.h"
#include "controllers/PersonsController.h"
#include "controllers/PictureFieldController.h"
#include "controllers/SelectController.h"
#include "controllers/TableEditController.h"
#include "controllers/TextEditController.h"
#include "controllers/ZoomControllers.h"
#include "document/ZTModel.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"

namespace {

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL; }

}  // namespace

void CStartEditorInfo::Fill(CZTElement* element, CPoint at, int mode, int first, int second) {
  object = XPtr<vlx::XObj>(element ? element->GetXObj() : nullptr);
  objects.clear();
  label = dynamic_cast<CZTLabel*>(element);
  point = at;
  startMode = mode == 0 && at.x == 0 && at.y == 0 ? 3 : mode;
  extra1 = first;
  extra2 = second;
}

CZTElement* CStartEditorInfo::GetElement() const {
  if (CZTElement* element = FindElement(object.get())) return element;
  return label;
}

CZTViewport::CZTViewport() = default;

CZTViewport::~CZTViewport() {
  ReleaseController(false, kSelect);
  Unbind();
}

void CZTViewport::Create(CZentaraView* view, CZTModel* model) {
  m_view = view;
  if (model && !m_model) {
    m_model = model;
    m_model->AddObserver(this);
  }
}

void CZTViewport::Unbind() {
  if (m_model) m_model->RemoveObserver(this);
  m_model = nullptr;
}

CZTChart* CZTViewport::GetZTChart() const { return m_view ? m_view->GetZTChart() : nullptr; }

CZTElement* CZTViewport::FindElement(vlx::XObj* target) const {
  CZTChart* chart = GetZTChart();
  return target && chart ? chart->Find(target, true) : nullptr;
}

CZTController* CZTViewport::CreateControllerOfKind(int kind) {
  CZTController* made = nullptr;
  switch (kind) {
    case kSelect:
      made = new CSelectController();
      break;
    case CFieldsController::kKind:
      made = new CFieldsController();
      break;
    case CPictureFieldController::kKind:
      made = new CPictureFieldController();
      break;
    case CPersonsController::kKind:
      made = new CPersonsController();
      break;
    case CLegendItmController::kKind:
      made = new CLegendItmController();
      break;
    case CMRBChildBoxController::kKind:
      made = new CMRBChildBoxController();
      break;
    case kTextEdit:
      // Only for an element, and only when the editor open elsewhere agrees to close.
      if (!GetElement() || !g_fnForceCloseActiveEditor()) return nullptr;
      made = new CTextEditController();
      break;
    case CTableEditController::kKind:
      made = new CTableEditController();
      break;
    case CCommentController::kKind:
      if (!GetElement() || !g_fnForceCloseActiveEditor()) return nullptr;
      made = new CCommentController();
      break;
    case CFreeFormController::kKind:
      made = new CFreeFormController();
      break;
    case CMoveChartController::kKind:
      made = new CMoveChartController();
      break;
    case kZoomRect:
      made = new CZoomRectController();
      break;
    case kPan:
      made = new CZoomPanController();
      break;
    case 13:
      made = new CNewManagerController();
      break;
    case 14:
      made = new CNewAssistantController();
      break;
    case 15:
      made = new CNewSubordinateController();
      break;
    case 16:
      made = new CNewLeftPeerController();
      break;
    case 17:
      made = new CNewRightPeerController();
      break;
    case CNewTextController::kKind:
      made = new CNewTextController();
      break;
    case 19:
    case 20:
    case 21:
      made = new CNewZTShapeController(kind);
      break;
    case CNewPictureController::kKind:
      made = new CNewPictureController();
      break;
    case CNewAuxLineController::kKind:
      made = new CNewAuxLineController();
      break;
    case 24:
      made = new CNewDiagonalLineController();
      break;
    case 25:
      made = new CNewHorVertLineController();
      break;
    case CNewLegendController::kKind:
      made = new CNewLegendController();
      break;
    case CNewTableController::kKind:
      made = new CNewTableController();
      break;
    default:
      // The other tools come with their own controllers; until then a request for one makes none.
      return nullptr;
  }
  made->AddRef();
  made->SetViewport(this);
  made->SetModel(m_model);
  return made;
}

bool CZTViewport::CreateController() {
  ReleaseController(true, m_kind);
  m_controller = CreateControllerOfKind(m_kind);
  // A kind without a controller, or an editor that cannot start, leaves the user selecting.
  if (!m_controller && m_kind != kSelect) {
    m_kind = kSelect;
    m_controller = CreateControllerOfKind(m_kind);
  }
  return m_controller != nullptr;
}

void CZTViewport::ReleaseController(bool notify, int nextKind) {
  CZTController* leaving = m_controller;
  if (!leaving) return;
  m_controller = nullptr;
  // The format toolbars' model must not keep a tool that its view lets go.
  if (CXPropInfo* panel = GetGlobalPropInfo()) panel->releasePropAgent(leaving);
  leaving->SetActive(false);
  if (notify) leaving->OnDeactivate(nextKind);
  leaving->Release();
}

void CZTViewport::SetController(int kind, bool force, bool activateFirst) {
  // A chart that may not be edited allows only selecting and the two zoom tools.
  if (!force && m_controller && m_controller->IsChartLocked() && kind != kZoomRect && kind != kPan) kind = kSelect;
  m_kind = kind;
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (!m_view) return;
  CZTSelChanger outer(m_view);
  CZTViewUpdator update(m_view);
  if (!CreateController()) return;
  CZTSelChanger inner(m_view);
  if (activateFirst) m_controller->OnBeforeActivate();
  const bool selecting = m_controller->IsSelectionController();
  m_controller->EnableViewSelection(selecting, !selecting);
  m_controller->SetActive(true);
  m_controller->OnActivate();
  // The format toolbars' model edits through the tool that is now current.
  if (CXPropInfo* panel = GetGlobalPropInfo(); panel && m_controller) panel->setPropAgent(m_controller);
}

void CZTViewport::RequestController(int kind, bool always, bool post, bool force) {
  if (!m_view || (!always && GetControllerKind() == kind)) return;
  if (post) m_view->PostMessage(UM_SETCONTROLLER, WPARAM(kind), LPARAM(force));
  else m_view->SendMessage(UM_SETCONTROLLER, WPARAM(kind), LPARAM(force));
}

int CZTViewport::GetControllerKind() const { return m_controller ? m_controller->GetControllerKind() : m_kind; }

void CZTViewport::StartTextEditor(CZTElement* element, CPoint at, int mode, int first, int second, bool always,
                                  bool post, bool force) {
  if (mode == 0 && at.x == 0 && at.y == 0) mode = 2;
  Fill(element, at, mode, first, second);
  RequestController(kTextEdit, always, post, force);
}

void CZTViewport::StartTableEditor(CZTElement* element, bool force, CPoint at, int mode, int first, int second) {
  if (GetControllerKind() == kTableEdit) return;
  Fill(element, at, mode, first, second);
  RequestController(kTableEdit, false, true, force);
}

CRect CZTViewport::GetDeviceRect() const { return m_view ? m_view->GetClientRect() : CRect(); }

BOOL CZTViewport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!m_controller) return FALSE;
  if (IsMouseMessage(message)) {
    CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == WM_MOUSEWHEEL && m_view) m_view->ScreenToClient(&at);
    if (!GetDeviceRect().PtInRect(at)) return FALSE;
  }
  // A reference for the call: a sent switch may release the controller while it handles this.
  XPtr<CZTController> current(m_controller);
  return current->OnWndMsg(message, wParam, lParam, result);
}

BOOL CZTViewport::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (!m_controller) return FALSE;
  XPtr<CZTController> current(m_controller);
  return current->OnCmdMsg(id, code, extra, info);
}

void CZTViewport::Draw(CDC* dc) {
  if (m_controller && dc) m_controller->Draw(dc);
}

void CZTViewport::OnUpdate(CMvcModel*, long) {
  if (m_view && m_view->GetSafeHwnd()) m_view->Invalidate(FALSE);
}

bool CZTViewport::OnSetCursor(CWnd* window, UINT hitTest) {
  return m_controller && m_controller->OnSetCursor(window, hitTest);
}
bool CZTViewport::CanShowProperties() const { return m_controller && m_controller->CanShowProperties(); }
bool CZTViewport::ShowsTrackerInfo() const { return m_controller && m_controller->ShowsTrackerInfo(); }
int CZTViewport::IncrementCreateCount() { return m_controller ? m_controller->IncrementCreateCount() : 0; }
bool CZTViewport::HasCreateCount() const { return m_controller && m_controller->HasCreateCount(); }
int CZTViewport::GetCreateCount() const { return m_controller ? m_controller->GetCreateCount() : 1; }
bool CZTViewport::CanCut() const { return m_controller && m_controller->CanCut(); }
bool CZTViewport::CanCopy() const { return m_controller && m_controller->CanCopy(); }
bool CZTViewport::CanPaste() const { return m_controller && m_controller->CanPaste(); }
bool CZTViewport::CanDelete() const { return m_controller && m_controller->CanDelete(); }
void CZTViewport::Cut() {
  if (m_controller) m_controller->Cut();
}
void CZTViewport::Copy() {
  if (m_controller) m_controller->Copy();
}
void CZTViewport::Paste() {
  if (m_controller) m_controller->Paste();
}
void CZTViewport::Delete() {
  if (m_controller) m_controller->Delete(true);
}
