#include "drivers/CSaveErrors.h"

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace ZT4 {

namespace {

using CDrawingProp = XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>>;

constexpr LONG kPlacementMask = CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING | CDrawingStyle::M_BINDING;

// Drawings anchored to a box, or placed at the top left of the page, are what the format holds.
bool needsRebinding(XChDrawing* drawing) {
  CDrawingStyle style(kPlacementMask);
  drawing->GetDrawingStyle(style);
  if (style.binding == BIND_BOX) return false;
  return !(style.horBinding == BIND_LEFT && style.vertBinding == BIND_TOP);
}

void collect(XIterator* drawings, XProject* project, XPtr<ERebindDrawing>& rebind) {
  if (!drawings) return;
  drawings->Restart();
  for (XPtr<vlx::XObj> item; drawings->GetNext(&item) && item;) {
    auto* drawing = dynamic_cast<XChDrawing*>(item.get());
    if (!drawing || !needsRebinding(drawing)) continue;
    if (!rebind) rebind = new ERebindDrawing(project);
    rebind->Add(drawing);
  }
}

}  // namespace

EEmptySubChart::EEmptySubChart(XProject* project) : CSaveError(project, kEmptySubChart) {}

ERebindDrawing::ERebindDrawing(XProject* project)
    : CSaveError(project, kRebindDrawing), m_project(project), m_drawings(new CStdListIterator) {}

void ERebindDrawing::Add(XChDrawing* drawing) { m_drawings->push_back(XPtr<vlx::XObj>(drawing)); }

void ERebindDrawing::rebind(XChDrawing* drawing, double first, double second, double third, double fourth) {
  CDrawingProp style(0xFFF);
  drawing->GetDrawingStyle(style);
  LONG changed = CDrawingStyle::M_HOR_BINDING;
  double dx = style.horBinding == BIND_CENTER ? third / 2 : style.horBinding == BIND_RIGHT ? third : 0;
  if (style.horBinding == BIND_CENTER || style.horBinding == BIND_RIGHT) changed |= 0x62;
  double dy = 0;
  switch (style.vertBinding) {
    case BIND_TOP2: dy = first + second; break;
    case BIND_MIDDLE: dy = fourth / 2; break;
    case BIND_BOTTOM: dy = fourth; break;
    default: break;
  }
  if (style.vertBinding == BIND_TOP2 || style.vertBinding == BIND_MIDDLE || style.vertBinding == BIND_BOTTOM) changed |= 0x94;
  style.rect.left += dx;
  style.rect.right += dx;
  style.rect.top += dy;
  style.rect.bottom += dy;
  style.horBinding = BIND_LEFT;
  style.vertBinding = BIND_TOP;
  style.SetMembers(style.GetMembers() | changed);
  m_project->ExecuteCommand(XCommand(&style, drawing));
}

bool ERebindDrawing::Repair(LONG mode, double first, double second, double third, double fourth) {
  if (mode == 0) {
    while (!m_drawings->empty()) {
      XPtr<vlx::XObj> next = m_drawings->front();
      m_drawings->pop_front();
      if (auto* drawing = dynamic_cast<XChDrawing*>(next.get())) rebind(drawing, first, second, third, fourth);
    }
    return true;
  }
  if (mode == -1) {
    m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(m_drawings.get())));
    return true;
  }
  return false;
}

bool FindSaveErrors(XProject* project, XIterator** errors) {
  if (errors) *errors = nullptr;
  if (!project) return false;
  XPtr<CStdListIterator> list(new CStdListIterator);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&subChart) || !subChart) {
    list->push_back(XPtr<vlx::XObj>(new EEmptySubChart(project)));
  } else if (subChart->GetChart(&chart) >= 0 && chart) {
    XPtr<ERebindDrawing> rebind;
    XPtr<XIterator> free, bound;
    chart->EnumDrawings(&free);
    chart->EnumBoundDrawings(&bound);
    collect(free.get(), project, rebind);
    collect(bound.get(), project, rebind);
    if (rebind) list->push_back(XPtr<vlx::XObj>(rebind.get()));
  }
  if (list->empty()) return false;
  return XObjCopyRef(static_cast<XIterator*>(list.get()), errors);
}

}  // namespace ZT4
