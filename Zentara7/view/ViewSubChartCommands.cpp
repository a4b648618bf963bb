// The chart view's sub-chart commands: breaks at the selected boxes, reconnecting them, stepping
// up, and removing the sub-charts of a deleted branch.
#include <algorithm>
#include <set>
#include <vector>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/ZTController.h"
#include "document/ChartSplit.h"
#include "document/DocumentHost.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

// What a deleted sub-chart holds: its boxes, with their drawings before them.
struct CBranchContents {
  std::set<vlx::XObj*> keep;
  std::vector<XPtr<vlx::XObj>> objects;
  std::vector<XPtr<XChPosition>> boxes;
};

void AddDrawings(XChPosition* box, CBranchContents& contents) {
  XPtr<XIterator> drawings;
  box->EnumDrawings(&drawings);
  vlx::XObj* next = nullptr;
  for (; drawings && drawings->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    contents.objects.push_back(held);
  }
}

void CollectBox(XChPosition* box, void* context) {
  auto& contents = *static_cast<CBranchContents*>(context);
  if (!box || contents.keep.count(box)) return;
  AddDrawings(box, contents);
  contents.objects.emplace_back(box);
  contents.boxes.emplace_back(box);
}

// The selected boxes, in selection order.
std::vector<CZTBox*> SelectedBoxes(CZTSelection* selection) {
  std::vector<CZTBox*> boxes;
  if (selection)
    for (CZTElement* element : selection->GetSelectionList())
      if (auto* box = element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr) boxes.push_back(box);
  return boxes;
}

// The sub-chart the position roots; a co-manager asks the position it stands for.
XPtr<XChSubChart> RootedSubChart(XChPosition* position) {
  constexpr LONG kCoManager = 2;
  XPtr<XChPosition> original;
  if (position && position->GetKind() == kCoManager && position->GetOriginal(&original) && original) position = original.get();
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  if (position) position->GetOpenedSubChart(&below, &top);
  return below;
}

}  // namespace

bool CZentaraView::CanBreakAt(CZTBox* box, bool insert) const {
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  return position && box->IsVisible() && box->IsSelectable() && position->CanCreateSubChart(insert) &&
         !RootedSubChart(position);
}

// A break command may run: a model, a tool that is not busy, no master page, a chart that may be
// edited.
bool CZentaraView::MayChangeBreaks() const {
  CZTController* controller = m_viewport.GetController();
  XChart* chart = GetXChart();
  return GetModel() && controller && !controller->isBusy() && !GetMasterPageMode() && chart && chart->ShowsAllBoxes();
}

void CZentaraView::OnInsertSubChartBreaks() {
  CZTSelection* selection = GetSelection();
  CZTModel* model = GetModel();
  if (!model || !selection || selection->IsEmpty() || !selection->IsPositions()) return;
  std::vector<CZTBox*> boxes = SelectedBoxes(selection);
  std::erase_if(boxes, [this](CZTBox* box) { return !CanBreakAt(box, true); });
  if (boxes.empty()) return;
  std::vector<XPtr<XChPosition>> positions;
  for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) positions.emplace_back((*box)->GetXPosition());
  auto* document = dynamic_cast<CZentaraDoc*>(GetDocument());
  const CSplitInfo* split = document ? &document->GetSplitInfo() : nullptr;
  const CString namingField = split && split->m_nNameType == 1 ? split->m_strNameTypeField : CString();
  const CDocumentOptions options = DocumentOptions();
  CZTTransaction step(model, ModelString(IDS_INSERT_SUBCHART_BREAK));
  for (const XPtr<XChPosition>& position : positions)
    model->InsertSubChartBreak(position.get(), options.peersAndAbove, GetSubchartNameFromField(position.get(), namingField), 1);
}

void CZentaraView::OnUpdateInsertSubChartBreaks(CCmdUI* ui) {
  CZTSelection* selection = GetSelection();
  const std::vector<CZTBox*> boxes = SelectedBoxes(selection);
  ui->Enable(MayChangeBreaks() && selection && !selection->IsEmpty() &&
             std::any_of(boxes.begin(), boxes.end(), [this](CZTBox* box) { return CanBreakAt(box, true); }));
}

void CZentaraView::OnRemoveSubChartBreaks() {
  CZTSelection* selection = GetSelection();
  auto* document = dynamic_cast<CZentaraDoc*>(GetDocument());
  if (!GetModel() || !document || !selection || selection->IsEmpty() || !selection->IsPositions()) return;
  std::vector<XPtr<XChSubChart>> rooted;
  for (CZTBox* box : SelectedBoxes(selection))
    if (XPtr<XChSubChart> below = RootedSubChart(box->GetXPosition())) rooted.push_back(below);
  CZTTransaction step(GetModel(), ModelString(IDS_RECONNECT_SUBCHARTS));
  bool changed = false;
  for (const XPtr<XChSubChart>& below : rooted) changed = document->ReconnectSubchart(below.get()) || changed;
  if (changed) OptimizeAfterReconnect();
}

void CZentaraView::OnUpdateRemoveSubChartBreaks(CCmdUI* ui) {
  CZTSelection* selection = GetSelection();
  const std::vector<CZTBox*> boxes = SelectedBoxes(selection);
  ui->Enable(MayChangeBreaks() && selection && !selection->IsEmpty() && !selection->IsMRB() &&
             std::any_of(boxes.begin(), boxes.end(), [](CZTBox* box) {
               return box->IsVisible() && box->IsSelectable() && RootedSubChart(box->GetXPosition());
             }));
}

void CZentaraView::OnRemoveAllBreaks() {
  auto* document = dynamic_cast<CZentaraDoc*>(GetDocument());
  XChart* chart = GetXChart();
  XPtr<XChSubChart> main;
  if (!document || !chart || !chart->GetMainSubChart(&main) || !main) return;
  CZTTransaction step(GetModel(), ModelString(IDS_RECONNECT_SUBCHARTS));
  document->ReconnectSubchartTree(main.get());
  OptimizeAfterReconnect();
}

void CZentaraView::OptimizeAfterReconnect() {
  CZTChart* chart = GetZTChart();
  if (!chart || !DocumentOptions().optimizeLayoutMode) return;
  chart->OptimizeLayout();
  chart->RemoveSubchartFromOptimizeLayout();
}

CDocumentOptions CZentaraView::DocumentOptions() {
  IZentaraDocHost* host = GetZentaraDocHost();
  return host ? host->GetOptions() : CDocumentOptions();
}

CZTView* CZentaraView::NavigateSubchart(XChSubChart* subChart, XChPosition* position) {
  // A sub-chart of another chart is not this view's to show.
  XPtr<XChart> chart;
  if (!subChart || !subChart->GetChart(&chart) || chart.get() != GetXChart()) return nullptr;
  CZTView* shown = CZentaraViewBase::NavigateSubchart(subChart, position);
  // The frame's tabs follow the shown sub-chart.
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  return shown;
}

void CZentaraView::OnUpdateRemoveAllBreaks(CCmdUI* ui) {
  XChart* chart = GetXChart();
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts2(&subCharts);
  ui->Enable(chart && chart->ShowsAllBoxes() && subCharts && subCharts->GetSize() > 1);
}

// Create Sub-charts

namespace {

// Whether the chart has more boxes than its top and one more.
bool HasMoreThanTwoBoxes(XChart* chart) {
  XPtr<XChSubChart> main;
  if (!chart || !chart->GetMainSubChart(&main) || !main) return false;
  int count = 0;
  main->ForEachBox([](XChPosition*, void* context) { ++*static_cast<int*>(context); }, &count, true, false);
  return count > 2;
}

}  // namespace

int CZentaraView::GetDefaultSplitLevels() const {
  constexpr int kDefaultLevels = 2;
  const CZTChart* chart = GetZTChart();
  const int levels = chart ? chart->GetLevelCount() : 0;
  if (CZTBox* active = GetActiveBox(); active && CanBreakAt(active, false))
    return active->GetLevel() >= 1 && active->GetLevel() < levels ? active->GetLevel() : kDefaultLevels;
  for (CZTBox* box : SelectedBoxes(GetSelection()))
    if (CanBreakAt(box, false) && box->GetLevel() > 1 && box->GetLevel() < levels) return box->GetLevel();
  return kDefaultLevels;
}

void CZentaraView::CreateSubCharts(bool alternative) {
  auto* document = dynamic_cast<CZentaraDoc*>(GetDocument());
  XChSubChart* subChart = GetXSubChart();
  CZTSelection* selection = GetSelection();
  if (!document || !subChart || !selection || !GetXChart()) return;
  std::vector<XPtr<XChPosition>> boxes;
  for (CZTBox* box : SelectedBoxes(selection))
    if (CanBreakAt(box, false)) boxes.emplace_back(box->GetXPosition());
  document->CreateSubcharts(subChart, GetDefaultSplitLevels(), boxes.empty() ? nullptr : &boxes, alternative);
}

void CZentaraView::OnUpdateCreateSubCharts(CCmdUI* ui) {
  CZTController* controller = m_viewport.GetController();
  const CZTChart* shown = GetZTChart();
  XChart* chart = GetXChart();
  const int levels = shown ? shown->GetLevelCount() : 0;
  bool enable = controller && !controller->isBusy() && !GetMasterPageMode() && shown && chart && chart->ShowsAllBoxes() &&
                levels > 1;
  if (enable && levels == 2) {
    // Two levels split only below a top with several boxes under it.
    XChSubChart* subChart = GetXSubChart();
    CXPositionArray firstLevel;
    if (subChart) subChart->ForEachBox(&FindSubchartFirstLevelBoxesFunc, &firstLevel, false, true);
    enable = firstLevel.GetSize() >= 2;
  }
  ui->Enable(enable);
}

void CZentaraView::OnNewSubCharts() {
  CZTSelection* selection = GetSelection();
  if (!selection || !selection->IsShowSelection()) return;
  const std::vector<CZTBox*> boxes = SelectedBoxes(selection);
  if (std::any_of(boxes.begin(), boxes.end(), [this](CZTBox* box) { return CanBreakAt(box, true); }))
    OnInsertSubChartBreaks();
  else
    CreateSubCharts(false);
}

void CZentaraView::OnUpdateNewSubCharts(CCmdUI* ui) {
  CZTSelection* selection = GetSelection();
  CZTController* controller = m_viewport.GetController();
  ui->Enable(selection && selection->IsShowSelection() && !selection->IsEmpty() && controller && controller->CanEditChart() &&
             !GetMasterPageMode() && HasMoreThanTwoBoxes(GetXChart()));
}

void CZentaraView::OnSubChartUp() {
  XChSubChart* shown = GetXSubChart();
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  if (shown && shown->GetShownParent(&parent, &link) && parent) NavigateSubchart(parent.get(), link.get());
}

void CZentaraView::OnUpdateSubChartUp(CCmdUI* ui) {
  XChSubChart* shown = GetXSubChart();
  XPtr<XChSubChart> parent;
  XPtr<XChPosition> link;
  CZTController* controller = m_viewport.GetController();
  ui->Enable(shown && shown->GetShownParent(&parent, &link) && parent && controller && !controller->isBusy() &&
             !GetMasterPageMode());
}

bool CZentaraView::RemoveBranchSubcharts(XChPosition* root) {
  CZentaraDoc* document = dynamic_cast<CZentaraDoc*>(GetDocument());
  CZTModel* model = GetModel();
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  if (!document || !model || !root || !root->GetOpenedSubChart(&below, &top) || !below) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_RECONNECT_SUBCHARTS));
  // The box itself, and its stand-in at the top of the sub-chart, go with the caller's delete.
  CBranchContents contents;
  contents.keep = {root, top.get()};
  below->ForEachBox(&CollectBox, &contents, true, false);
  // Sub-charts further down go first.
  for (const XPtr<XChPosition>& box : contents.boxes) {
    XPtr<XChSubChart> deeper;
    XPtr<XChPosition> deeperTop;
    if (box->GetOpenedSubChart(&deeper, &deeperTop) && deeper && !RemoveBranchSubcharts(box.get())) return false;
  }
  if (!contents.objects.empty()) {
    CXObjVector doomed;
    for (const XPtr<vlx::XObj>& object : contents.objects) doomed.Add(object.get());
    CZTCommand remove(static_cast<vlx::XObj*>(&doomed), 0, 0);
    remove.kind = kDeleteCode;
    if (model->DoCommand(remove) != 0) return false;
  }
  return document->ReconnectSubchart(below.get());
}

void CZentaraView::RefreshRootOwner() {
  if (GetXSubChart()) RefreshRootOwnerOf(GetXChart());
}

void CZentaraView::RefreshRootOwnerOf(XChart* chart) {
  XPtr<XChRoot> root;
  XPtr<XChRootOwner> owner;
  if (chart && chart->GetRootObject(&root) && root && root->GetRootOwner(&owner) && owner) owner->UpdateFromRoot(2, 0);
}

// Centring the chart on its page: 32943 left/right, 32942 up/down, each its own member.

namespace {

LONG CenterMemberOf(UINT id) {
  return id == 32943 ? CSubChartStyle::M_CENTER_HORIZONTALLY : id == 32942 ? CSubChartStyle::M_CENTER_VERTICALLY : 0;
}

}  // namespace

void CZentaraView::OnCenterChart(UINT id) {
  const LONG member = CenterMemberOf(id);
  XChSubChart* subChart = GetXSubChart();
  CZTModel* model = GetModel();
  const XPtr<XProperty> read = ReadProperty(subChart, XP_SUBCHART);
  if (!member || !model || !read || !(read->GetMembers() & member)) return;
  CSubChartStyle toggled(member);
  toggled.pageFlags = dynamic_cast<const CSubChartStyle&>(*read).pageFlags ^ DWORD(member);
  model->DoCommandOnObject(subChart, MakeProperty(XP_SUBCHART, toggled).get(), 6, 0);
}

void CZentaraView::OnUpdateCenterChart(CCmdUI* ui) {
  const LONG member = CenterMemberOf(ui->m_nID);
  const XPtr<XProperty> read = ReadProperty(GetXSubChart(), XP_SUBCHART);
  ui->Enable(read != nullptr);
  if (read && (read->GetMembers() & member))
    ui->SetCheck((dynamic_cast<const CSubChartStyle&>(*read).pageFlags & DWORD(member)) != 0 ? 1 : 0);
}
