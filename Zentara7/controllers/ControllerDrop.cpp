// What a tool does with data dragged over the chart: a copied format or copied contents go onto the
// selected boxes, chart contents land over the chart, text and pictures of other programs become
// objects at the cursor; copied persons of another chart go onto the box under the cursor. The
// panels' persons and the tree panel's positions find no panel to take them from yet, so they
// drop nowhere. A date goes into the date field under the cursor. Copied persons travel as the
// project of the copy alone, in the form of copied contents.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ZTController.h"
#include "document/ScratchDocuments.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace {

// Persons of the persons palette and of the search panel, and positions of the tree panel.
bool HoldsPanelData(const COleDataObject& data) {
  static const UINT formats[] = {RegisterClipboardFormat(u"CF_Zentara5.unassgndPerson"),
                                 RegisterClipboardFormat(u"CF_Zentara5.searchfmt"),
                                 RegisterClipboardFormat(u"CXOrgTreeView format")};
  for (UINT format : formats)
    if (data.IsDataAvailable(CLIPFORMAT(format))) return true;
  return false;
}

// The cursor of boxes dropped with the action, copied or moved; 0 for none.
UINT DropCursor(EDropAction action, bool copy) {
  switch (action) {
    case edaChild: return copy ? 1056 : 1057;
    case edaBeforeSide: return copy ? 1054 : 1055;
    case edaAfterSide: return copy ? 1052 : 1053;
    case edaBeforeAbove: return copy ? 1051 : 1050;
    case edaAfterBelow: return copy ? 1049 : 1048;
    case edaAddRecord: return copy ? 774 : 775;
    default: return 0;
  }
}

bool HoldsPersons(const COleDataObject& data) {
  return CZentaraDocBase::m_cfPersons && data.IsDataAvailable(CZentaraDocBase::m_cfPersons);
}

// The copied persons' project read into a scratch document, whose only person goes onto the box
// under the point (atCursor) or onto the active box.
bool DropPersonsDoc(CZentaraView* view, const COleDataObject& data, CPoint point, bool atCursor, bool masterPage) {
  CZTBox* box = view && !masterPage ? view->GetDropTargetBox(atCursor, point, 0) : nullptr;
  if (!box) return false;
  CWaitCursor wait;
  const CScratchDocPtr scratch = NewScratchDocument();
  CZTSrvrItem item(scratch.get(), false, false, false, CZentaraDocBase::m_cfPersons, nullptr);
  return CZentaraView::LoadChartItemFromDataObject(data, item) && view->DropSinglePersonDoc(box, scratch->GetXProject());
}

bool HoldsDate(const COleDataObject& data) {
  return CChartAppImpl::m_cfDate && data.IsDataAvailable(CLIPFORMAT(CChartAppImpl::m_cfDate));
}

bool HoldsPicture(const COleDataObject& data) {
  return data.IsDataAvailable(CF_DIB) || data.IsDataAvailable(CF_ENHMETAFILE) || data.IsDataAvailable(CF_METAFILEPICT);
}

bool HoldsText(const COleDataObject& data) {
  return data.IsDataAvailable(CF_UNICODETEXT) || (CChartAppImpl::m_cfRTF && data.IsDataAvailable(CLIPFORMAT(CChartAppImpl::m_cfRTF)));
}

}  // namespace

bool CZTController::DragOverBox(DROPEFFECT effect) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CZTBox* box = view->GetDropTargetBox(true, at, 0);
  CDPoint inches(at.x, at.y);
  view->DPtoABS(inches);
  EDropAction action = box ? box->GetDropAction(inches, false) : edaNone;
  const bool copyOrMove = effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE;
  if (action == edaAddRecord && !copyOrMove) action = edaChild;
  if (!copyOrMove && action != edaChild) action = edaNone;
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (action == edaChild && !box->GetChildSubChart() && (!position || !position->CanInsert(2))) action = edaNone;
  const UINT cursor = DropCursor(action, effect != DROPEFFECT_MOVE);
  if (!cursor) {
    view->SetHighlightRect(CDRect());
    return false;
  }
  ShowToolCursor(cursor);
  view->SetHighlightRect(box->GetHighlightRect());
  return true;
}

DROPEFFECT CZTController::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  if (!data || HoldsPanelData(*data)) return DROPEFFECT_NONE;
  if (HoldsPersons(*data)) {
    CZentaraView* view = GetView();
    return view && !IsMasterPageMode() && view->GetDropTargetBox(true, point, 0) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  if (data->IsDataAvailable(CZentaraDocBase::m_cfChart)) return DragOverChart(keyState, point);
  if (HoldsPicture(*data))
    if (const DROPEFFECT effect = DragOverPicture(data, keyState, point)) return effect;
  if (HoldsText(*data)) return DragOverText(data, keyState, point);
  return HoldsDate(*data) ? (keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE) : DROPEFFECT_NONE;
}

DROPEFFECT CZTController::DragOverChart(DWORD keyState, CPoint point) {
  CRect chart;
  if (!GetChartRect(chart, false, false) || !chart.PtInRect(point)) return DROPEFFECT_NONE;
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CZTController::DragOverPicture(COleDataObject*, DWORD keyState, CPoint) {
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CZTController::DragOverText(COleDataObject*, DWORD keyState, CPoint) {
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

bool CZTController::OnDrop(COleDataObject* data, const CPoint* point, bool drop) {
  CZentaraView* view = GetView();
  if (!view || !data || HoldsPanelData(*data)) return false;
  const CPoint at = point ? *point : CPoint(0, 0);
  if (HoldsPersons(*data)) return DropPersonsDoc(view, *data, at, drop && point, IsMasterPageMode());
  if (data->IsDataAvailable(CZentaraDocBase::m_cfSetup)) return PasteFormat(*data);
  if (data->IsDataAvailable(CZentaraDocBase::m_cfContent)) return PasteContents(*data);
  if (data->IsDataAvailable(CZentaraDocBase::m_cfChart)) return view->PasteChartFromDataObject(*data, at.x, at.y, drop) && drop;
  if (!drop) return PasteTextAsTextBox(*data, false) || PastePictureAsObject(*data, false);
  // A date is taken last: a dragged date offers its text too, which goes first.
  return (HoldsText(*data) && DropText(*data)) || DropPicture(*data) || (HoldsDate(*data) && DropDate(data));
}

bool CZTController::DropDate(COleDataObject* data) {
  constexpr size_t kDateSize = 8;
  CZentaraView* view = GetView();
  std::vector<BYTE> bytes;
  double date = 0.0;
  CPoint at;
  if (!view || !data || !CChartAppImpl::m_cfDate || !data->GetData(CLIPFORMAT(CChartAppImpl::m_cfDate), bytes, kDateSize + 1) ||
      !ChartPayload::ReadDate(bytes, date) || !GetCursorPos(&at))
    return false;
  view->ScreenToClient(&at);
  CZTField* field = HitBox(at) ? GetFieldAt(at) : nullptr;
  if (field) return field != GetDragState() && SetFieldDate(field, date);
  return PasteTextAsTextBox(*data, true);
}

bool CZTController::SetFieldDate(CZTField* field, double date) {
  CZTModel* model = GetModel();
  // Held: giving the box its person may build the chart anew.
  XPtr<XChField> data(field ? field->GetXField() : nullptr);
  if (!model || !data || field->IsFormula() || data->GetType() != eftDate || !AssignNewPersonToBox(field)) return false;
  XVariant value;
  value.Reset(XVariant::kDate);
  value.SetDouble(date);
  return model->ChangeContents(value, data.get(), 6, 0);
}
