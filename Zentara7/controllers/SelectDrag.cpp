// Drags of the selection: the selected boxes, or a free object, go to chart windows as chart
// contents with the outline of what is dragged; the drop side moves or copies them.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/SelTrace.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/SelectController.h"
#include "platform/ui/DragDrop.h"
#include "view/ZentaraView.h"

namespace {

// Boxes by their highlight, inner boxes of multi-record boxes left out; free objects by their
// drawing rectangle, lines from their start to their end.
CSelTrace OutlineOf(CZTSelection* selection, bool boxes) {
  CSelTrace outline;
  outline.m_bBoxes = boxes;
  for (CZTElement* element : selection->GetSelectionList()) {
    if (auto* box = dynamic_cast<CZTBox*>(element); boxes && box && !box->IsMRBInnerBox()) {
      outline.Add({CObjTrace::kRectangle, box->GetHighlightRect()});
    } else if (auto* line = dynamic_cast<CZTFreeObjLine*>(element); !boxes && line) {
      const CDPoint from = line->GetStartPoint(), to = line->GetEndPoint();
      outline.Add({CObjTrace::kLine, CDRect(from.x, from.y, to.x, to.y)});
    } else if (auto* object = dynamic_cast<CZTFreeObj*>(element); !boxes && object && object->GetXObj()) {
      outline.Add({CObjTrace::kRectangle, object->GetDrawRect()});
    }
  }
  return outline;
}

}  // namespace

bool CSelectController::IsDragging() const { return m_dragElement != nullptr; }

bool CSelectController::DragSelectedBoxes(CZTBox* box) {
  CZTSelection* selection = GetSelection();
  if (!box || !selection || !GetModel() || IsMasterPageMode()) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (element->GetType() == eztBox) return DragSelection(box, true);
  return false;
}

bool CSelectController::DragFreeObject(CZTFreeObj* object) {
  return object && GetSelection() && GetModel() && DragSelection(object, false);
}

bool CSelectController::DragSelection(CZTElement* pressed, bool boxes) {
  CZentaraView* view = GetView();
  if (!view) return false;
  CSrvItemSpecInfo info;
  info.m_bOutline = true;
  info.SetDragStartPoint(m_pressPointAbs.x, m_pressPointAbs.y);
  std::vector<BYTE> payload;
  if (!WriteSelectionPayload(info, payload)) return false;
  CSelTrace outline = OutlineOf(GetSelection(), boxes);
  outline.m_grabPoint = m_pressPointAbs;
  COleDataSource source;
  source.CacheGlobalData(CZentaraDocBase::m_cfChart, std::move(payload));
  source.CacheGlobalData(CZentaraDocBase::m_cfSel, outline.Write());
  view->ResetDragTrace(true);
  m_dragElement = pressed;
  g_pDragSourceView = view;
  const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
  // The drag runs the event loop: the view may have gone (it forgets being the source then), or
  // have taken another tool in place of this one.
  if (g_pDragSourceView != view) return effect != DROPEFFECT_NONE;
  g_pDragSourceView = nullptr;
  view->ResetDragTrace(true);
  if (view->GetViewport().GetController() == this) m_dragElement = nullptr;
  return effect != DROPEFFECT_NONE;
}
