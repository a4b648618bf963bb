#include "controllers/NewPositionControllers.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

// The engine's position kinds whose properties the tools offer.
constexpr LONG kPositionProps = 4, kAssistantProps = 3;
constexpr int kNewAssistant = 14, kNewSubordinate = 15;

}  // namespace

BEGIN_MESSAGE_MAP(CNewPositionController, CZTController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CNewPositionController::IncrementCreateCount() {
  if (m_count < kMaxCount) ++m_count;
  return m_count;
}

LONG CNewPositionController::getPropIds(const EXProperty*& ids) { return XGetPositionPropIds(&ids, kPositionProps); }

bool CNewPositionController::FitProperty(XProperty* property) {
  auto* layout = property->GetPropId() == XP_POS_LAYOUT ? dynamic_cast<CPosLayout*>(property) : nullptr;
  if (!layout) return false;
  layout->flags = 0;
  property->SetMembers(CPosLayout::M_HIDDEN);
  return true;
}

CZTBox* CNewPositionController::BoxUnderCursor() const {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return nullptr;
  view->ScreenToClient(&at);
  CHitTestInfo hit;
  return HitTest(at, hit) ? dynamic_cast<CZTBox*>(hit.GetHitElement()) : nullptr;
}

bool CNewPositionController::OnSetCursor(CWnd*, UINT) {
  if (!IsCursorInChart(false)) return false;
  if (SetCursorAtCursorPart(false)) return true;
  CZTBox* box = BoxUnderCursor();
  ShowToolCursor(!box ? kCursorNoBox : CanAttachTo(box) ? GetCursorId() : kCursorRefused);
  return true;
}

bool CNewPositionController::IsOverValidTarget() const {
  CZTBox* box = GetZTChart() ? BoxUnderCursor() : nullptr;
  return box && CanAttachTo(box);
}

bool CNewPositionController::CanAttachTo(CZTBox* box) const {
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  return position && box->IsSelectable() && GetRelation() != -1 && position->CanInsert(GetRelation());
}

void CNewPositionController::OnLButtonDown(UINT, CPoint point) {
  CZentaraView* view = GetView();
  XChSubChart* shown = view ? view->GetXSubChart() : nullptr;
  if (!shown) return;
  // An empty chart starts with its root box; an empty lower sub-chart takes nothing.
  if (shown->IsEmpty()) {
    CreateRootBox();
    return;
  }
  if (OnClickSubchartSymbol(point.x, point.y) || !IsCursorOverBox() || OnClickExpandSymbol(point.x, point.y) ||
      !IsOverValidTarget())
    return;
  CreateObject(CRect(point, point));
}

void CNewPositionController::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!IsCursorOverBox()) CZTController::OnLButtonDblClk(flags, point);
}

bool CNewPositionController::CreateObject(const CRect& rect) {
  CHitTestInfo hit;
  auto* box = HitTest(rect.TopLeft(), hit) ? dynamic_cast<CZTBox*>(hit.GetHitElement()) : nullptr;
  return box && CreatePositions(box);
}

bool CNewPositionController::CreatePositions(CZTBox* box) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!model || !view || !chart || !CanAttachTo(box)) return false;
  if (view->GetZoomMode() == CZoomView::kZoomFit) view->SetZoomMode(CZoomView::kZoomNormal);
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const XPtr<XChPosition> target(box->GetXPosition());
  std::vector<XPtr<XChPosition>> made;
  {
    CZTViewUpdator update(view);
    CZTTransaction step(model, ViewString(GetStepName()));
    const int kind = GetControllerKind();
    if ((kind == kNewAssistant || kind == kNewSubordinate) && box->IsCollapsed()) CollapseBox(box, false);
    view->SetActiveElement(box, true, false, true);
    for (int i = 0; i < m_count; ++i) {
      XPtr<XChPosition> position;
      if (!model->CreateNewBox(kind, target.get(), &position, false) || !position) {
        step.Rollback();
        return false;
      }
      made.push_back(position);
    }
    ArrangeInLayout(*model, made);
    step.End();
  }
  CZTChart* shown = GetZTChart();
  auto* first = shown ? dynamic_cast<CZTBox*>(shown->FindBox(made.front().get(), 0)) : nullptr;
  if (first && !ctrl) {
    view->SetActiveElement(first, true, false, true);
    view->Navigate(first, true);
  }
  if (ctrl || m_count > 1) ReturnToSelect();
  return true;
}

void CNewPositionController::ArrangeInLayout(CZTModel& model, const std::vector<XPtr<XChPosition>>& made) const {
  XPtr<XChPosition> superior;
  if (m_layoutCode == kNoLayout || made.empty() || made.front()->GetParent(&superior) == -1 || !superior) return;
  CBranchLayout layout(CBranchLayout::M_STYLE);
  if (superior->GetBranchLayout(layout) && (layout.members & CBranchLayout::M_STYLE) && layout.style == m_layoutCode) return;
  std::vector<XChPosition*> positions;
  for (const XPtr<XChPosition>& position : made) positions.push_back(position.get());
  model.ArrangePositions(positions, m_layoutCode);
}

bool CNewPositionController::CreatePositionsAndReturn(CZTBox* box) {
  if (!GetViewport() || !CreatePositions(box)) return false;
  ReturnToSelect();
  return true;
}

bool CNewDependentController::CanAttachTo(CZTBox* box) const {
  if (!box || box->GetChildSubChart() || (box->GetXPosition() && box->GetXPosition()->HasSubChart())) return false;
  return CNewPositionController::CanAttachTo(box);
}

bool CNewPeerAndManagerController::CanAttachTo(CZTBox* box) const {
  if (!CNewPositionController::CanAttachTo(box)) return false;
  CZentaraView* view = GetView();
  XChSubChart* shown = view ? view->GetXSubChart() : nullptr;
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  if (box->IsClone() && shown && shown->GetParent(&parent, &link) && link) return false;
  CZTChart* chart = GetZTChart();
  return !(chart && chart->IsBranchMode() && chart->GetBranchRootPosition() == box->GetXPosition());
}

LONG CNewAssistantController::getPropIds(const EXProperty*& ids) { return XGetPositionPropIds(&ids, kAssistantProps); }
UINT CNewAssistantController::GetTitleId() const { return IDS_NEW_ASSISTANT_PROPERTIES; }
UINT CNewAssistantController::GetStepName() const { return IDS_STEP_INSERT_ASSISTANTS; }
UINT CNewSubordinateController::GetTitleId() const { return IDS_NEW_SUBORDINATE_PROPERTIES; }
UINT CNewSubordinateController::GetStepName() const { return IDS_STEP_INSERT_SUBORDINATES; }

bool CNewManagerController::preAnalyze(XProperty* property) {
  // A manager takes no branch layout of the tool's.
  if (property && property->GetPropId() == XP_BRANCH_LAYOUT) return false;
  return CNewPeerAndManagerController::preAnalyze(property);
}
UINT CNewManagerController::GetTitleId() const { return IDS_NEW_MANAGER_PROPERTIES; }
UINT CNewManagerController::GetStepName() const { return IDS_STEP_INSERT_MANAGERS; }
UINT CNewLeftPeerController::GetTitleId() const { return IDS_NEW_LEFT_PEER_PROPERTIES; }
UINT CNewLeftPeerController::GetStepName() const { return IDS_STEP_INSERT_LEFT_PEER; }
UINT CNewRightPeerController::GetTitleId() const { return IDS_NEW_RIGHT_PEER_PROPERTIES; }
UINT CNewRightPeerController::GetStepName() const { return IDS_STEP_INSERT_RIGHT_PEER; }
