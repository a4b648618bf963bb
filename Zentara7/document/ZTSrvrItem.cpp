#include "document/ZTSrvrItem.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ChartOleDropSource.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"

namespace {

// Boxes by their highlight, inner boxes of multi-record boxes left out; free objects by their
// drawing rectangle, lines from their start to their end.
CSelTrace SrvrItemOutlineOf(const CZTElementList& elements, bool boxes) {
  CSelTrace outline;
  outline.m_bBoxes = boxes;
  for (CZTElement* element : elements) {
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

CZTSrvrItem::CZTSrvrItem(CZentaraDoc* document, bool outline, bool fromSelection, bool fromList, CLIPFORMAT format,
                         const CZTElementList* elements)
    : m_document(document) {
  m_bOutline = outline;
  m_bFromSelection = fromSelection;
  m_bFromList = fromList;
  m_cfFormat = format;
  BuildOutline(elements);
}

void CZTSrvrItem::BuildOutline(const CZTElementList* elements) {
  ClearOutline();
  XProject* project = m_document ? m_document->GetXProject() : nullptr;
  XPtr<XChSubChart> shown;
  if (!m_bOutline || !elements || !project || !project->GetFirstSubChart(&shown) ||
      !m_document->GetModel().FindEditChart(shown.get()))
    return;
  if (m_bFromList || m_bFromSelection) m_outline = SrvrItemOutlineOf(*elements, m_bFromList);
  if (m_outline) m_outline->m_grabPoint = CDPoint(m_dragX, m_dragY);
}

bool CZTSrvrItem::Serialize(std::vector<BYTE>& out) {
  if (!m_document || !m_document->GetXProject()) return false;
  const size_t before = out.size();
  ChartPayload::CVectorSaveBytes sink(out);
  m_document->SetServerSerializeProcess(true);
  m_document->GetModel().Store(&sink);
  m_document->SetServerSerializeProcess(false);
  return out.size() > before;
}

bool CZTSrvrItem::SerializeWithDescription(std::vector<BYTE>& out) {
  CByteWriter description;
  CSrvItemSpecInfo::Serialize(description);
  out = description.Data();
  return Serialize(out);
}

bool CZTSrvrItem::OnGetClipboardData(COleDataSource& source) {
  std::vector<BYTE> data;
  const CLIPFORMAT format = GetClipboardFormat();
  if (!format || !SerializeWithDescription(data)) return false;
  source.CacheGlobalData(format, std::move(data));
  if (m_bOutline && m_outline) source.CacheGlobalData(CZentaraDocBase::m_cfSel, m_outline->Write());
  // A free object copied by itself also reaches other programs as its picture or text.
  if (!m_bFromList && m_bFromSelection && !m_bOutline) m_document->CopyFreeObjectValue(&source);
  return true;
}

DROPEFFECT CZTSrvrItem::Drag(DROPEFFECT allowed) {
  COleDataSource source;
  if (!OnGetClipboardData(source)) return DROPEFFECT_NONE;
  CChartOleDropSource feedback(m_bFromList);
  const DROPEFFECT effect = source.DoDragDrop(allowed, &feedback);
  if (CZentaraView* under = CChartOleDropSource::ChartViewUnderCursor()) under->SetHighlightRect(CDRect());
  return effect;
}
