// The drawing changes of the chart's passes and their hand-over to the project.
#include "elements/chart/DrawingChanges.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kRectMembers = CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM;

template <class List>
auto findDrawing(List& list, const XChDrawing* drawing) {
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first.get() == drawing; });
}

// An edge from a damaged file, endless or not a number, is held where measuring and drawing stay
// in range.
double saneEdge(double v) {
  constexpr double kFarthest = 10000.0;
  return std::isnan(v) ? 0.0 : std::clamp(v, -kFarthest, kFarthest);
}

}  // namespace

CDRect CDrawingChanges::GetRect(XChDrawing* drawing) const {
  if (auto found = findDrawing(m_moved, drawing); found != m_moved.end()) return found->second;
  CDrawingStyle stored(kRectMembers);
  if (!drawing || !drawing->GetDrawingStyle(stored)) return {};
  const CDoubleRect& r = stored.rect;
  return {saneEdge(r.left), saneEdge(r.top), saneEdge(r.right), saneEdge(r.bottom)};
}

void CDrawingChanges::SetRect(XChDrawing* drawing, const CDRect& rect) {
  if (!drawing) return;
  if (auto found = findDrawing(m_moved, drawing); found != m_moved.end()) found->second = rect;
  else m_moved.emplace_back(drawing, rect);
  if (!IsHeld()) store();
}

bool CDrawingChanges::Release() {
  if (--m_iHolds > 0) return false;
  store();
  return !IsHeld();
}

void CDrawingChanges::store() {
  XProject* project = m_chart.GetXProject();
  auto moved = std::move(m_moved);
  auto rebound = std::move(m_rebound);
  m_moved.clear();
  m_rebound.clear();
  if ((moved.empty() && rebound.empty()) || !project || !m_chart.GetAttributes().rebindMasterPageObjects) return;
  for (const auto& [drawing, by] : rebound)
    if (findDrawing(moved, drawing.get()) == moved.end()) moved.emplace_back(drawing, GetRect(drawing));
  // One undoable step for all of them.
  project->BeginUpdate(0, 0, true);
  for (auto& [drawing, rect] : moved) {
    XPtr<XProperty> property;
    if (!XCreateProp(&property, XP_DRAWING)) continue;
    auto& style = dynamic_cast<CDrawingStyle&>(*property);
    LONG members = kRectMembers;
    if (auto found = findDrawing(rebound, drawing.get()); found != rebound.end()) {
      rect.OffsetRect(found->second.x, found->second.y);
      style.vertBinding = BIND_TOP;
      members |= CDrawingStyle::M_VERT_BINDING;
    }
    style.rect = CDoubleRect{rect.left, rect.top, rect.right, rect.bottom};
    property->SetMembers(members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
  }
  project->EndUpdate(0, false);
}
