// What a tool does with data dragged over the chart: copied persons and the persons of the persons
// palette and the search panel go onto the box under the cursor, the tree panel's boxes move or
// are copied under it, a copied format or copied contents go onto the selected boxes, chart
// contents land over the chart, text and pictures of other programs become objects at the
// cursor, and a date goes into the date field under the cursor. Copied persons travel as the
// project of the copy alone, in the form of copied contents.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/TreePositionsFormat.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ZTController.h"
#include "document/ScratchDocuments.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace {

UINT PalettePersonsFormat() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.unassgndPerson");
  return format;
}

UINT SearchResultsFormat() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.searchfmt");
  return format;
}

UINT TreeItemsFormat() {
  static const UINT format = RegisterClipboardFormat(u"CXOrgTreeView format");
  return format;
}

// Persons of the persons palette or of the search panel.
bool HoldsPanelPersons(const COleDataObject& data) {
  return data.IsDataAvailable(CLIPFORMAT(PalettePersonsFormat())) || data.IsDataAvailable(CLIPFORMAT(SearchResultsFormat()));
}

bool HoldsTreeItems(const COleDataObject& data) { return data.IsDataAvailable(CLIPFORMAT(TreeItemsFormat())); }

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
  if (!data) return DROPEFFECT_NONE;
  if (HoldsPersons(*data)) return DragOverPersons(data, keyState, point);
  if (data->IsDataAvailable(CLIPFORMAT(PalettePersonsFormat()))) return DragOverUnassignedPersons(data, keyState, point);
  if (data->IsDataAvailable(CLIPFORMAT(SearchResultsFormat()))) {
    if (!DragOverUnassignedPersons(data, keyState, point)) return DROPEFFECT_NONE;
    return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  if (HoldsTreeItems(*data)) return DragOverTreeItems(data, keyState, point);
  if (data->IsDataAvailable(CZentaraDocBase::m_cfChart)) return DragOverChart(keyState, point);
  if (HoldsTemplate(data)) return DragOverTemplate(data, keyState, point);
  if (HoldsPicture(*data))
    if (const DROPEFFECT effect = DragOverPicture(data, keyState, point)) return effect;
  if (HoldsText(*data)) return DragOverText(data, keyState, point);
  return HoldsDate(*data) ? (keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE) : DROPEFFECT_NONE;
}

DROPEFFECT CZTController::DragOverPersons(COleDataObject*, DWORD keyState, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || IsMasterPageMode() || !view->GetDropTargetBox(true, point, 0)) return DROPEFFECT_NONE;
  // The view shows a move into another hierarchy as a copy.
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CZTController::DragOverUnassignedPersons(COleDataObject*, DWORD, CPoint point) {
  constexpr LONG kTakesPerson = 2;
  CZentaraView* view = GetView();
  CZTBox* box = view && !IsMasterPageMode() ? view->GetDropTargetBox(true, point, 0) : nullptr;
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  return position && position->CanInsert(kTakesPerson) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CZTController::DragOverTreeItems(COleDataObject*, DWORD keyState, CPoint point) {
  m_treeKeyState = keyState;
  CZentaraView* view = GetView();
  CZTBox* box = view && !IsMasterPageMode() ? view->GetDropTargetBox(true, point, 0) : nullptr;
  if (!box || !box->GetXPosition()) return DROPEFFECT_NONE;
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

bool CZTController::DropTreeItems(COleDataObject* data, CPoint point, bool drop) {
  constexpr size_t kLargestTreeDrag = 1 << 20;
  CZentaraView* view = GetView();
  auto* hub = dynamic_cast<CChartAppImpl*>(AfxGetChartApp());
  ITreePanelPositions* tree = hub ? hub->getTreePanel() : nullptr;
  CZTBox* box = view ? view->GetDropTargetBox(drop, point, 0) : nullptr;
  if (!box || !box->GetXPosition() || !tree || IsMasterPageMode()) return false;
  std::vector<BYTE> bytes;
  std::vector<LONG> ids;
  CXPositionList positions;
  bool known = data->GetData(CLIPFORMAT(TreeItemsFormat()), bytes, kLargestTreeDrag) &&
               DecodeTreePositions(bytes.data(), bytes.size(), ids) && !ids.empty();
  for (LONG id : ids) {
    XChPosition* position = known ? tree->positionOfRow(id) : nullptr;
    known = position != nullptr;
    if (known) positions.AddItemRef(position);
  }
  // Every id must name a row: another window's data is taken whole or not at all.
  if (!known) {
    CZentaraDocBase::TellNoChartContents();
    return false;
  }
  const bool copy = !drop || (m_treeKeyState & MK_CONTROL);
  return view->MoveOrCopyPositions(box, positions, copy);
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
  if (!view || !data) return false;
  const CPoint at = point ? *point : CPoint(0, 0);
  if (HoldsPersons(*data) || HoldsPanelPersons(*data)) {
    // A paste goes onto the active box only.
    const bool ctrl = drop ? (view->GetDragKeyState() & MK_CONTROL) != 0 : GetKeyState(VK_CONTROL) < 0;
    return (drop || dynamic_cast<CZTBox*>(GetActiveElement())) && view->DropPersons(*data, at, drop && point, ctrl);
  }
  if (HoldsTreeItems(*data)) return DropTreeItems(data, at, drop);
  if (data->IsDataAvailable(CZentaraDocBase::m_cfSetup)) return PasteFormat(*data);
  if (data->IsDataAvailable(CZentaraDocBase::m_cfContent)) return PasteContents(*data);
  if (data->IsDataAvailable(CZentaraDocBase::m_cfChart)) return view->PasteChartFromDataObject(*data, at.x, at.y, drop) && drop;
  if (HoldsTemplate(data)) return drop && DropTemplate(data, at);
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
