// Chart contents pasted into the view: the copied boxes go under the active box, the floating
// objects beside the place they were copied from, all in one "Paste" step that nothing is left
// of when any part of it fails.
#include "VLZtxx/PropertyCopy.h"
#include "Widgetry/FieldAssigner.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "view/DrawingCopier.h"
#include "view/PasteContext.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"

namespace {

constexpr long kPasteFieldsMode = 4;
constexpr LONG kPlainDrawing = 0, kTableDrawing = 1, kLegendDrawing = 2;

LONG ContentOf(XChDrawing* drawing) {
  if (drawing->GetTable()) return kTableDrawing;
  XPtr<XIterator> items;
  if (XChDrawingLegend* legend = drawing->GetLegend()) legend->EnumItems(&items);
  return items && items->GetSize() ? kLegendDrawing : kPlainDrawing;
}

void RefusePositions() { AfxMessageBox(ViewString(IDS_CANNOT_INSERT_POSITIONS), MB_ICONSTOP); }

}  // namespace

bool CZentaraView::PastePositionsFromDoc(CZTBox* target, XProject* source, CPositionMap& map, CXObjList& pasted) {
  CZTModel* model = GetModel();
  XChPosition* position = target ? target->GetXPosition() : nullptr;
  if (!model || !position || !source || !GetZTChart()) return false;
  if (target->GetChildSubChart()) {
    RefusePositions();
    return false;
  }
  XPtr<XChSubChart> from;
  if (!source->GetFirstSubChart(&from) || !from) return false;
  const XPtr<XChPosition> root = SubChartRoot(from.get());
  if (!root) return false;
  CFieldAssigner assigner(model->GetProject(), source, kPasteFieldsMode);
  if (!assigner.Assign(this, nullptr, 0, false, false)) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_POSITIONS));
  CPasteContext context(model, &assigner, map, pasted);
  if (!context.CopyPositionTree(position, root.get(), true)) {
    RefusePositions();
    return false;
  }
  return true;
}

bool CZentaraView::PasteFloatingObjectsFromDoc(XProject* source, const CPositionMap& map, CXObjList& pasted,
                                               const CDPoint* offset) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  XChSubChart* subChart = GetXSubChart();
  XPtr<XChSubChart> from;
  if (!model || !chart || !subChart || !source || !source->GetFirstSubChart(&from) || !from) return false;
  const std::vector<XPtr<XChDrawing>> drawings = FloatingObjectsOf(from.get());
  if (drawings.empty()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_FLOATING_OBJECTS));
  // The chart's free objects are made again for the new ones.
  ClearSelection(false, true);
  CDrawingCopier copier(this, map, offset);
  for (const XPtr<XChDrawing>& drawing : drawings) {
    XPtr<XChDrawing> made;
    subChart->CreateDrawing(&made, ContentOf(drawing.get()));
    if (!made) continue;
    copier.SetTarget(made.get());
    XCopyDrawing(made.get(), drawing.get(), &copier, nullptr, false);
    pasted.AddTail(made.get());
    model->RefreshDrawing(made.get(), chart);
  }
  return true;
}

bool CZentaraView::PasteChartFromClipboard() {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  if (!model || !chart || !GetEditSelection()) return false;
  CSrvItemSpecInfo info;
  XPtr<XProject> source;
  if (!CZentaraDocBase::ReadClipboardContents(CZentaraDocBase::m_cfChart, AfxGetChartApp(), &source, &info))
    return false;
  CZTBox* target = GetActiveBox();
  const bool positions = target && info.m_bFromList && !GetMasterPageMode();
  if (!positions && !info.m_bFromSelection) return false;
  CZTViewUpdator update(this);
  CXObjList pasted;
  CPositionMap map;
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE));
  bool ok = !positions || PastePositionsFromDoc(target, source.get(), map, pasted);
  if (ok && info.m_bFromSelection) {
    step.SetText(ViewString(IDS_STEP_PASTE_FLOATING_OBJECTS), true);
    ok = PasteFloatingObjectsFromDoc(source.get(), map, pasted, nullptr) || positions;
  }
  if (!ok || !pasted.GetCount()) {
    step.Rollback();
    return false;
  }
  step.End();
  SelectPasted(pasted);
  return true;
}

void CZentaraView::SelectPasted(CXObjList& pasted) {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  CXObjList shown;
  vlx::XObj* next = nullptr;
  for (pasted.Restart(); pasted.GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    CZTElement* element = chart->Find(next, true);
    auto* box = dynamic_cast<CZTBox*>(element);
    if (element && !(box && box->IsCollapsed())) shown.AddTail(next);
  }
  SelectElements(shown, true);
}
