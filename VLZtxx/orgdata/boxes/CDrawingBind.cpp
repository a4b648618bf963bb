#include "orgdata/boxes/CDrawingBind.h"

#include <algorithm>
#include <vector>

#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"

namespace vlx {

void CDrawingBind::AddAnchoredDrawing(XChDrawing* drawing) {
  if (!drawing) return;
  if (!m_drawings) m_drawings = std::make_unique<std::vector<XChDrawing*>>();
  if (std::find(m_drawings->begin(), m_drawings->end(), drawing) == m_drawings->end()) m_drawings->push_back(drawing);
}

void CDrawingBind::RemoveAnchoredDrawing(XChDrawing* drawing) {
  if (m_drawings) std::erase(*m_drawings, drawing);
}

void CDrawingBind::EnumAnchoredDrawings(XIterator** drawings) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  if (m_drawings)
    for (XChDrawing* drawing : *m_drawings) list->push_back(XPtr<XObj>(static_cast<XObj*>(drawing)));
  XObjCopyRef(static_cast<XIterator*>(list.get()), drawings);
}

void CDrawingBind::ReleaseAnchoredDrawings() {
  std::vector<XPtr<XObj>> anchored;
  if (m_drawings)
    for (XChDrawing* drawing : *m_drawings) anchored.emplace_back(static_cast<XObj*>(drawing));
  for (const XPtr<XObj>& held : anchored)
    if (auto* drawing = dynamic_cast<XAnchoredDrawing*>(held.get())) drawing->AnchorToChartDesign();
}

void CDrawingBind::DeleteAnchoredDrawings(XDataFactory* factory) {
  while (factory && m_drawings && !m_drawings->empty()) {
    XChDrawing* last = m_drawings->back();
    const XPtr<XObj> keep(static_cast<XObj*>(last));
    factory->NotifyDeleted(last->QueryData());
    if (!m_drawings->empty() && m_drawings->back() == last) m_drawings->pop_back();  // it did not let go
  }
}

}  // namespace vlx
