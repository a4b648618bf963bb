#include "files/CSaveSubChartSelection.h"

#include "VLZtxx/records/CDrawingStyle.h"

namespace vlx {

namespace {

void AppendAll(CStdListIterator& to, XIterator* items) {
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;) to.push_back(item);
}

}  // namespace

CSaveSubChartSelection::CSaveSubChartSelection(XChSubChart* subChart) : m_subChart(subChart), m_items(new CStdListIterator) {
  if (!subChart) return;
  subChart->ForEachBox(
      [](XChPosition* box, void* items) { static_cast<CStdListIterator*>(items)->push_back(XPtr<XObj>(box)); },
      m_items.get(), false, false);
  XPtr<XIterator> titles, drawings, lines;
  subChart->EnumSubTitles(&titles);
  subChart->EnumBoundDrawings(&drawings);
  subChart->EnumAuxLines(&lines);
  for (XIterator* list : {titles.get(), drawings.get(), lines.get()}) AppendAll(*m_items, list);
}

XPtr<XIterator> CSaveSubChartSelection::getIterator() {
  m_items->Restart();
  return XPtr<XIterator>(m_items.get());
}

LONG CSaveSubChartSelection::recalcBind(XChDrawing* drawing, bool) {
  CDrawingStyle style;
  return drawing && drawing->GetDrawingStyle(style) ? static_cast<LONG>(style.binding) : BIND_NOTHING;
}

CDRect CSaveSubChartSelection::recalcRect(XChDrawing* drawing, bool) {
  CDrawingStyle style;
  if (!drawing || !drawing->GetDrawingStyle(style)) return {};
  return {style.rect.left, style.rect.top, style.rect.right, style.rect.bottom};
}

}  // namespace vlx
