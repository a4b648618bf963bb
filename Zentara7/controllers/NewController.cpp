#include "controllers/NewController.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "document/XPropList.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"

namespace {

// Drawing styles of new objects: the place and kind fields, never the binding.
constexpr LONG kPlacedMembers = 0xF7;
// Property kinds run from 0 to 56.
constexpr int kPropertyKinds = 57;

// Each property of the list, in the order of their kinds.
template <class Visit>
void ForEachProperty(const CStdPropList& list, Visit visit) {
  for (int kind = 0; kind < kPropertyKinds; ++kind)
    if (XProperty* property = list.Find(EXProperty(kind))) visit(property);
}

}  // namespace

void CNewController::OnActivate() {
  CEmptyPropAnalyzer receiver;
  LoadDefaultsOnce(&receiver);
  // A chart that stores no defaults for the kind still gets objects: each kind the object
  // carries has a property in the list, empty where the chart gave none.
  const EXProperty* kinds = nullptr;
  const LONG count = getPropIds(kinds);
  for (LONG i = 0; i < count; ++i) {
    XPtr<XProperty> empty;
    if (!Find(kinds[i]) && XCreateProp(&empty, kinds[i])) preAnalyze(empty.get());
  }
}

void CNewController::LoadDefaultsOnce(IXPropAnalyzer* receiver) {
  if (!m_loadDefaults) return;
  m_loadDefaults = false;
  LoadChartDefaults(receiver);
}

bool CNewController::GetDefaultProp(LONG, XProperty* property) const {
  if (!property) return false;
  const XProperty* held = Find(property->GetPropId());
  if (held && property->CopyFrom(*held)) return true;
  property->SetMembers(0);
  return false;
}

bool CNewController::preAnalyze(XProperty* property) {
  if (!property) return true;
  const EXProperty kind = property->GetPropId();
  if (!Find(kind)) AddCopy(property);
  if (FitProperty(property)) {
    Remove(kind);
    AddCopy(property);
  }
  return true;
}

bool CNewController::setStdPropList(CStdPropList* list, EApplyMode) {
  if (!list) return false;
  bool taken = false;
  ForEachProperty(*list, [&](XProperty* property) {
    if (setXProp(property, property->GetMembers())) taken = true;
  });
  return taken;
}

bool CNewController::setXProp(XProperty* property, LONG members) {
  XProperty* held = property ? Find(property->GetPropId()) : nullptr;
  if (!held) return false;
  if (members) held->CompleteFrom(*property, members);
  else held->CopyFrom(*property);
  return true;
}

void CNewController::getPropsDescription(CString& title) {
  const UINT id = GetTitleId();
  title = id ? ViewString(id) : CString();
}

void CNewController::GetProps(LONG mode, IXPropAnalyzer* receiver, IXPropSelector* filter) {
  if (!receiver || !CanAnalyzeProperties()) return;
  if (m_loadDefaults) return LoadDefaultsOnce(receiver);
  const EXProperty* kinds = nullptr;
  const LONG count = getPropIds(kinds);
  for (LONG i = 0; i < count; ++i) {
    if (filter && !filter->hasPropId(kinds[i])) continue;
    XPtr<XProperty> fresh;
    if (!XCreateProp(&fresh, kinds[i]) || !GetDefaultProp(mode, fresh.get())) continue;
    if (!filter || filter->preAnalyze(fresh.get())) receiver->analyze(fresh.get());
  }
}

LONG CNewController::GetPropIds(const EXProperty** ids) {
  const EXProperty* kinds = nullptr;
  const LONG count = getPropIds(kinds);
  if (ids) *ids = kinds;
  return count;
}

void CNewController::FillPropList(CXPropList& list) const {
  ForEachProperty(*this, [&list](XProperty* property) { list.Add(property); });
}

bool CNewController::TakesPress(CPoint point) { return IsCursorInChart(false) && !OnClickSubchartSymbol(point.x, point.y); }

XChSubChart* CNewController::GetCreationSubChart() const {
  CZentaraView* view = GetView();
  if (!GetModel() || !view || !GetZTChart() || !GetXChart()) return nullptr;
  return view->GetXSubChart();
}

bool CNewController::SetChartCursor(LPCWSTR cursor) const {
  if (!IsCursorInChart(false)) return false;
  if (!SetCursorAtCursorPart(true)) ::SetCursor(LoadCursor(nullptr, cursor));
  return true;
}

LONG CNewDrawingController::getPropIds(const EXProperty*& ids) { return XGetDrawingPropIds(&ids, GetDrawingKind()); }

void CNewDrawingController::LoadChartDefaults(IXPropAnalyzer* receiver) {
  if (XChart* chart = GetXChart(); chart && receiver) chart->GetDrawingDefaults(GetDrawingKind(), receiver, this);
}

bool CNewDrawingController::FitProperty(XProperty* property) {
  auto* style = property->GetPropId() == XP_DRAWING ? dynamic_cast<CDrawingStyle*>(property) : nullptr;
  if (!style) return false;
  style->drawingType = GetDrawingKind();
  property->SetMembers((property->GetMembers() | CDrawingStyle::M_DRAWING_TYPE) & ~CDrawingStyle::M_BINDING);
  return true;
}

bool CNewDrawingController::PlaceDrawing(const CDRect& rect) {
  XProperty* property = Find(XP_DRAWING);
  auto* style = dynamic_cast<CDrawingStyle*>(property);
  if (!style) return false;
  style->rect = {rect.left, rect.top, rect.right, rect.bottom};
  style->drawingType = GetDrawingKind();
  style->horBinding = BIND_LEFT;
  style->vertBinding = BIND_TOP;
  property->SetMembers(property->GetMembers() | kPlacedMembers);
  return true;
}
