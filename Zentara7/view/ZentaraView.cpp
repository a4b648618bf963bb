#include "view/ZentaraView.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/ChartUtils.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "ZTViewCtrl/FindHolder.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "ZtCommon/ChartWindow.h"
#include "ZtCommon/SelTrace.h"
#include "ZtCommon/TextMarks.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "controllers/TextEditController.h"
#include "controllers/ZTController.h"
#include "document/ModelStrings.h"
#include "document/ZTEditChart.h"
#include "document/ZTEditSelection.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/OutlineOverlay.h"
#include "platform/ui/WinApp.h"
#include "view/SpellDialog.h"
#include "view/ViewStrings.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

// The tool kind that UM_KEEPTOOL remembers, one for the program.
struct CKeptTool {
  bool filled = false;
  int kind = 0;
};
CKeptTool g_keptTool;

// Master-page mode does not make boxes and the lines between boxes active.
bool IsChartBody(const CZTElement* element) {
  const int type = element->GetType();
  return type == eztBox || type == eztConnectorSegment || type == eztAuxLine;
}

IStatusPanes* StatusPanes() { return dynamic_cast<IStatusPanes*>(AfxGetMainWnd()); }

}  // namespace

CZentaraView::CZentaraView() = default;

CZentaraView::~CZentaraView() {
  if (g_pDragSourceView == this) g_pDragSourceView = nullptr;
  if (CZTController* controller = m_viewport.GetController()) controller->SetViewClosing(true);
}

CZentaraDoc* CZentaraView::GetZentaraDocument() const { return dynamic_cast<CZentaraDoc*>(GetDocument()); }

CZTModel* CZentaraView::GetModel() const {
  CZentaraDoc* document = GetZentaraDocument();
  return document ? &document->GetModel() : nullptr;
}

CZTEditSelection* CZentaraView::GetEditSelection() const { return dynamic_cast<CZTEditSelection*>(GetSelection()); }

CZTSelection* CZentaraView::CreateSelection() { return new CZTEditSelection(); }

bool CZentaraView::IsSelectionShown() const {
  const CZTEditSelection* selection = GetEditSelection();
  return selection ? selection->IsShowSelection() : GetSelection() != nullptr;
}

void CZentaraView::ShowSelection(bool show, bool notify) {
  CZTEditSelection* selection = GetEditSelection();
  if (!selection || selection->IsShowSelection() == show) return;
  selection->ShowSelection(show);
  if (selection->IsEmpty()) return;
  CZTViewUpdator update(this);
  CZTSelChanger batch(this, !notify);
  RedrawSelection(true);
}

void CZentaraView::RemoveCommentsFromSelection() {
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (chart && selection && !chart->IsShowComments() && selection->RemoveComments()) notifySelChanged();
}

bool CZentaraView::SetChartRect(double left, double top, double right, double bottom) {
  CZTModel* model = GetModel();
  XChSubChart* subChart = GetXSubChart();
  return model && subChart && model->SetSubChartRect(subChart, left, top, right, bottom, 0);
}

void CZentaraView::CloseEditors() {
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
}

BOOL CZentaraView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CTooltipManager* tooltips = GetTooltipManager()) tooltips->OnWndMsg(MSG{GetSafeHwnd(), message, wParam, lParam});
  if (m_viewport.OnWndMsg(message, wParam, lParam, result)) return TRUE;
  // A hidden chart tab does not draw.
  if (message == WM_PAINT && !IsActiveTabPage()) return FALSE;
  return CZentaraViewBase::OnWndMsg(message, wParam, lParam, result);
}

BOOL CZentaraView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (CZentaraViewBase::OnCmdMsg(id, code, extra, info)) return TRUE;
  return GetDocument() ? m_viewport.OnCmdMsg(id, code, extra, info) : FALSE;
}

CTextEditController* CZentaraView::TextEditor() const {
  return dynamic_cast<CTextEditController*>(m_viewport.GetController());
}

void CZentaraView::Activate(CZTView* previous) {
  {
    CZTSelChanger batch(this, !GetXProject());
    if (CZTChart* chart = GetZTChart(); chart && chart->GetLayoutMPMode() != GetMasterPageMode()) RebuildChart();
  }
  CZentaraViewBase::Activate(previous);
}

void CZentaraView::OnDestroy() {
  DeActivate(nullptr);
  // A view that goes keeps no half-typed text.
  if (CTextEditController* editor = TextEditor()) {
    editor->EndEdit(false);
    editor->SetViewClosing(true);
  }
  CloseEditors();
  auto* chart = dynamic_cast<CZTEditChart*>(GetZTChart());
  m_viewport.ReleaseController(false, ektSelect);
  releaseAllData();
  if (chart) chart->RemoveView(this);
  m_viewport.Unbind();
}

void CZentaraView::OnInitialUpdate() {
  if (!m_pStartSubChart) {
    CZentaraDoc* document = GetZentaraDocument();
    auto* shown = dynamic_cast<CZTEditChart*>(GetZTChart());
    if (!document || !document->IsEmbedded() || !GetInitXSubChart() || (shown && shown->HasView(this))) return;
  }
  CZTSelChanger batch(this);
  // Bound first: the chart's making switches to the selection tool, which works on the model.
  m_viewport.Create(this, GetModel());
  CZentaraViewBase::OnInitialUpdate();
  RegisterDropTarget();
  float least = 0, most = 0;
  GetZoomMinMax(least, most);
  SetZoomMinMax(0.01f, most);
  m_pStartSubChart = nullptr;
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_FOCUSACTIVEVIEW);
}

XChSubChart* CZentaraView::GetInitXSubChart() {
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  if (!project) return nullptr;
  if (m_pStartSubChart) return m_pStartSubChart;
  if (auto* start = dynamic_cast<XChSubChart*>(model->GetWindowObject())) return start;
  // The project owns its sub-charts: the answer is borrowed.
  XPtr<XChSubChart> first;
  project->GetFirstSubChart(&first);
  return first.get();
}

void CZentaraView::CreateZTChart(XChSubChart* subChart, XChPosition* position, CZTChartAttr* attributes) {
  CZentaraDoc* document = GetZentaraDocument();
  if (!document || !subChart) return;
  g_fnForceCloseActiveEditor();
  ClearSelection(true, false);
  // The render list forgets the shown chart first: leaving it may delete it. The view leaves every
  // chart that lists it, also one that the base's Init took off the render list already, so that no
  // chart of a project that goes on a reload stays behind.
  ClearRenderObjects();
  CZTModel& model = document->GetModel();
  for (CZTEditChart* shown : model.GetEditCharts().Charts())
    if (shown->HasView(this)) shown->RemoveView(this);
  CZTEditChart* chart = model.FindEditChart(subChart);
  const bool shared = chart != nullptr;
  if (!chart) {
    chart = new CZTEditChart(&model, subChart, attributes);
    chart->AddView(this);
    chart->ClearSelection();
    chart->Init(position);
    model.AddEditChart(chart);
  }
  AddRenderObject(chart);
  SetPageNumber(0);
  SetOwnRenderObjects(false);
  if (shared) chart->AddView(this);
  // A chart that the opening laid out for a sub-chart not shown here is not kept for later: it
  // would follow every change unseen.
  model.DeleteUnviewedEditCharts();
  if (GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 1);
  else m_viewport.SetController(ektSelect, true, true);
  OptimizeMarkedLayout(chart);
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CZentaraView::OptimizeMarkedLayout(CZTChart* chart) {
  CZentaraDoc* document = GetZentaraDocument();
  auto* edited = dynamic_cast<CZTEditChart*>(chart);
  if (!document || !edited || !edited->IsSubchartToOptimizeLayout()) return;
  // Opening a chart never marks the document as changed.
  const bool modified = document->IsModified();
  {
    CZTTransaction step(&document->GetModel(), ModelString(IDS_OPTIMIZE_BRANCH_STYLE), 0, true, modified ? 1 : 0);
    edited->OptimizeLayout();
    edited->RemoveSubchartFromOptimizeLayout();
    edited->ClearSelection();
    edited->Init(nullptr);
  }
  if (!modified) document->SetModifiedFlag(FALSE);
}

bool CZentaraView::IsActiveTabPage() const {
  const IChartWindow* tabs = TabWindow();
  return !tabs || tabs->IsActiveTab(this);
}

bool CZentaraView::ActivateProfileTooltip(const CBoxHitTestInfo* hit) {
  CTooltipManager* tooltips = GetTooltipManager();
  if (!tooltips) return false;
  tooltips->SetShowing(false);
  CZTBoxElement* element = hit ? hit->GetElement() : nullptr;
  CZTBox* box = element ? element->GetZTBox() : nullptr;
  const int kind = GetToolKind();
  if (!m_viewport.GetController() || !box || (kind != ektSelect && kind != ektPictureField && kind != ektLegendKeys))
    return false;
  tooltips->SetZTChart(GetZTChart());
  tooltips->SetShowing(true);
  CDRect rect = box->GetRect(false);
  rect.right = std::min(rect.right, box->GetInnerRect().right);
  ABStoDP(rect);
  POINT topLeft{int(std::lround(rect.left)), int(std::lround(rect.top))};
  POINT bottomRight{int(std::lround(rect.right)), int(std::lround(rect.bottom))};
  if (GetSafeHwnd()) {
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
  }
  const CRect screen(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  if (!tooltips->Init(ettProfileTooltip, this, hit)) return false;
  tooltips->SetTopLeftPoint(CPoint(screen.right, (screen.top + screen.bottom) / 2));
  return true;
}

CZTChart* CZentaraView::CreateZTChartForPrint(XChSubChart* subChart, XChPosition* position) {
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  if (!project) return nullptr;
  if (position || !subChart || !CZTChart::IsSubchartToOptimizeLayout(project, subChart->GetKey64()))
    return CZentaraViewBase::CreateZTChartForPrint(subChart, position);
  CZTTransaction step(model, ModelString(IDS_OPTIMIZE_BRANCH_STYLE), 0, true, PrintRecordsUndo(project) ? 1 : 0);
  return CZentaraViewBase::CreateZTChartForPrint(subChart, position);
}

bool CZentaraView::PrintRecordsUndo(XProject* project) {
  // Printing never adds the first undo step of a project.
  XPtr<XIterator> steps;
  return project && project->EnumUndoSteps(&steps) && steps && steps->GetSize() > 0;
}

LRESULT CZentaraView::OnFindFinish(WPARAM found, LPARAM index) {
  XChartApp* app = getXChartApp();
  auto* holder = app ? dynamic_cast<CFindHolder*>(app->getFindHolder()) : nullptr;
  // The find window keeps its results while the tool switch clears the selection.
  if (holder) holder->SetNeedSelectionChange(false);
  if (GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 0);
  if (holder) holder->SetNeedSelectionChange(true);
  return CZentaraViewBase::OnFindFinish(found, index);
}

LRESULT CZentaraView::OnUmSelectField(WPARAM found, LPARAM index) {
  auto* data = reinterpret_cast<IXFindData*>(found);
  CXFieldArray* fields = data && data->getFieldArray() ? data->getFieldArray() : &getFieldArray();
  XChField* field = data && index >= 0 && index < fields->GetSize() ? fields->GetAt(int(index)) : nullptr;
  if (field && field->GetType() != eftPicture && GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 1);
  return CZentaraViewBase::OnUmSelectField(found, index);
}

void CZentaraView::SelectInEditMode(CZTField* field, int first, int count) {
  constexpr int kStartKeyRange = 4;
  if (field) m_viewport.StartTextEditor(field, CPoint(0, 0), kStartKeyRange, first, count, true, false, true);
}

void CZentaraView::SendThumbScrollMessage(bool horizontal, int position, HWND bar) {
  CWnd* tabs = TabWindow() && IsActiveTabPage() ? GetParent() : nullptr;
  if (!tabs) return CZentaraViewBase::SendThumbScrollMessage(horizontal, position, bar);
  tabs->SendMessage(horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(position)), LPARAM(bar));
}

void CZentaraView::UpdateGridRulers() {
  if (IChartWindow* window = ChartWindow()) window->UpdateRulers();
}

void CZentaraView::OnPanScrollGridRulers(int dx, int dy) {
  if (IChartWindow* window = ChartWindow()) window->ScrollRulers(dx, dy);
}

CZTTransaction* CZentaraView::beginConstantChange(const CString& stepName) {
  CZTModel* model = GetModel();
  return model ? new CZTTransaction(model, stepName.GetString()) : nullptr;
}

void CZentaraView::endConstantChange(CZTTransaction* step) { delete step; }

void CZentaraView::changeConstant(XChConstant* constant, const CString& name, XVariant value) {
  XProject* project = GetXProject();
  if (!project) return;
  const DWORD type = value.Tag();
  const bool typed = type == XVariant::kText || type == XVariant::kNumber || type == XVariant::kDate;
  XPtr<XChConstant> target(constant);
  if (!constant) {
    project->CreateConstant(&target, name.GetString(), typed ? LONG(type) : LONG(XVariant::kText));
    if (!target) return;
  } else if (name.IsEmpty()) {
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(constant)));
    return;
  } else {
    XPtr<XProperty> property;
    if (!constant->GetConstantStyle(&property) || !property) return;
    auto& style = dynamic_cast<CConstantStyle&>(*property);
    style.value.SetString(name.GetString());
    // The value's own type, so that the value can be assigned after it.
    if (typed) style.valueType = int32_t(type);
    property->SetMembers(CConstantStyle::M_VALUE | CConstantStyle::M_VALUE_TYPE);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(constant)));
  }
  if (value.IsEmpty()) return;
  XCommand assign(kAssignCode, nullptr, static_cast<vlx::XObj*>(target.get()));
  assign.value = value;
  project->ExecuteCommand(assign);
}

void CZentaraView::SetActiveElement(CZTElement* element, bool select, bool scroll, bool edit) {
  if (element && GetMasterPageMode() && IsChartBody(element)) {
    CZTSelChanger batch(this, !scroll);
    CZTViewUpdator update(this);
    if (select) ClearSelection(false, true);
    return;
  }
  CZentaraViewBase::SetActiveElement(element, select, scroll, edit);
}

void CZentaraView::SetBoxVisible(CZTBox* box) {
  CZTBoxList boxes(false);
  if (box) boxes.AddTail(box);
  SetBoxVisible(boxes);
}

void CZentaraView::SetBoxVisible(CZTBoxList& boxes) {
  CZTModel* model = GetModel();
  if (!model) return;
  CZTTransaction step(model, ViewString(IDS_STEP_SET_BOX_VISIBLE));
  for (CZTBox* box : boxes)
    for (CZTBox* parent = box ? box->GetParentBox(false) : nullptr; parent; parent = parent->GetParentBox(false))
      if (parent->IsCollapsed()) model->SetCollapsed(parent->GetXPosition(), false, 0);
}

void CZentaraView::OnSelect(int target) {
  if (GetToolKind() != ektSelect && GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 0);
  if (GetToolKind() != ektSelect) return;
  CZentaraViewBase::OnSelect(target);
}

void CZentaraView::doSelectAction(DWORD_PTR target) {
  if (GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 0);
  CZentaraViewBase::doSelectAction(target);
}

IXPropAgent* CZentaraView::getPropAgent() { return m_viewport.GetController(); }

bool CZentaraView::SetChartDefault(XProperty* property) {
  XChart* chart = GetZTChart() ? GetZTChart()->GetXChart() : nullptr;
  CZTModel* model = GetModel();
  if (!chart || !model || !property) return false;
  if (property->GetPropId() != XP_LINE && property->GetPropId() != XP_LINE_SHADOW) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_CONNECTOR_DEFAULTS));
  vlxutils::SetChartDefault(chart, property, false);
  return true;
}

void CZentaraView::OnDraw(CDC* dc) {
  CZentaraViewBase::OnDraw(dc);
  m_viewport.Draw(dc);
}

void CZentaraView::ZoomFit() {
  CloseEditors();
  CZentaraViewBase::ZoomFit();
}

void CZentaraView::PostSetTool(int kind, bool force) {
  MSG queued;
  while (::PeekMessage(&queued, GetSafeHwnd(), UM_SETTOOL, UM_SETTOOL, PM_REMOVE)) {
  }
  PostMessage(UM_SETTOOL, WPARAM(kind), LPARAM(force));
}

void CZentaraView::SetTool(int kind) {
  if (GetToolKind() != kind) {
    PostSetTool(kind, false);
  } else if (m_viewport.HasCreateCount()) {
    m_viewport.IncrementCreateCount();
    UpdateStatusText();
  }
}

bool CZentaraView::CanEditWithTool() const {
  const CZTController* controller = m_viewport.GetController();
  return !GetMasterPageMode() && controller && !controller->IsChartLocked();
}

LRESULT CZentaraView::OnSetTool(WPARAM kind, LPARAM force) {
  m_viewport.SetController(int(kind), force != 0, force != 0);
  UpdateStatusText();
  return 0;
}

LRESULT CZentaraView::OnKeepTool(WPARAM remember, LPARAM) {
  if (!g_keptTool.filled) {
    g_keptTool.filled = true;
    g_keptTool.kind = GetToolKind();
  }
  if (remember) g_keptTool.kind = GetToolKind();
  else SendMessage(UM_SETTOOL, WPARAM(g_keptTool.kind), 1);
  return 1;
}

LRESULT CZentaraView::OnDeferredCall(WPARAM, LPARAM record) {
  DeliverDeferredCall(*this, m_memMgr, reinterpret_cast<CDeferredCall*>(record));
  return 0;
}

CString CZentaraView::GetStatusText() const {
  if (GetToolKind() == ektSelect) return GetCountBoxIndStr();
  if (m_viewport.HasCreateCount()) return FillNumber(ViewString(IDS_CREATE_COUNT), m_viewport.GetCreateCount());
  return CString();
}

void CZentaraView::UpdateStatusText() {
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  IStatusPanes* panes = StatusPanes();
  if (app && panes && app->GetActiveZTView() == this) panes->SetPaneText(IStatusPanes::kCountPane, GetStatusText());
}

void CZentaraView::drawStatusString(const CString& text) {
  if (IStatusPanes* panes = StatusPanes()) panes->SetPaneText(IStatusPanes::kMessagePane, text);
}

void CZentaraView::OnSetFocus(CWnd*) {
  if (CTextEditController* editor = TextEditor()) editor->FocusEditor();
}

void CZentaraView::PostToolCall(DWORD call) {
  CDeferredCall* record = AllocateDeferredCall(m_memMgr);
  record->call = &CDeferredCall::Thunk<&CZentaraView::RunToolCall>;
  record->argument = call;
  PostMessage(kDeferredCallMessage, 0, reinterpret_cast<LPARAM>(record));
}

void CZentaraView::RunToolCall(DWORD call) {
  if (CZTController* controller = m_viewport.GetController()) {
    XPtr<CZTController> held(controller);
    held->OnDeferredCall(call);
  }
}

void CZentaraView::OnItemsChanged(XUpdator*) {
  if (CZTController* controller = m_viewport.GetController()) controller->ReleaseElements();
  UpdateStatusText();
}

LRESULT CZentaraView::OnPreReconstructMessage(WPARAM, LPARAM) {
  if (CZTController* controller = m_viewport.GetController()) controller->ReleaseElements();
  return 0;
}

void CZentaraView::RebuildChart() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  constexpr int kFullRebuild = 255;
  CViewUpdateInfo info;
  info.GetInitInfo().SetInitKind(kFullRebuild);
  PreReconstruct(info);
  chart->Reconstruct(info);
  PostReconstruct(info);
}

void CZentaraView::PostMasterPageOff() {
  constexpr UINT kMasterPageCommand = 32991;
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kMasterPageCommand, 0);
}

BOOL CZentaraView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  constexpr UINT kClientArea = 1;
  if (window == this && hitTest == kClientArea && m_viewport.OnSetCursor(window, hitTest)) return TRUE;
  return ZTSECPanView::OnSetCursor(window, hitTest, message);
}
