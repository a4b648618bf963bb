#include "controllers/PersonsController.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ChartOleDropSource.h"
#include "document/ScratchDocuments.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

bool PersonsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The persons-like formats a paste in this tool takes.
bool ClipboardOffersPersons() {
  static const UINT panels[] = {RegisterClipboardFormat(u"CF_Zentara5.unassgndPerson"),
                                RegisterClipboardFormat(u"CF_Zentara5.searchfmt")};
  if (CZentaraDocBase::m_cfPersons && IsClipboardFormatAvailable(CZentaraDocBase::m_cfPersons)) return true;
  for (UINT format : panels)
    if (IsClipboardFormatAvailable(format)) return true;
  return false;
}

}  // namespace

XPtr<XChPerson> PersonOfBox(const CZTBox* box) {
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position || !position->GetOffice(&office) || !office || !office->GetPerson(&person)) person.Release();
  return person;
}

void CPersonOleDropSource::GiveFeedback(DROPEFFECT effect) {
  switch (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) {
    case DROPEFFECT_NONE: return CZTController::ShowToolCursor(kNoDropCursor);
    case DROPEFFECT_COPY: return CZTController::ShowToolCursor(kCopyCursor);
    case DROPEFFECT_MOVE: return CZTController::ShowToolCursor(kMoveCursor);
    default: return;
  }
}

std::unique_ptr<COleDataSource> MakePersonDataSource(XChPerson* person, XProject* project) {
  if (!person || !CZentaraDocBase::m_cfPersons) return nullptr;
  const CScratchDocPtr scratch = CreateScratchDocForPersons(person, project, true);
  std::vector<BYTE> bytes;
  if (!scratch || !CZTSrvrItem(scratch.get(), false, false, true, CZentaraDocBase::m_cfPersons, nullptr).Serialize(bytes))
    return nullptr;
  auto source = std::make_unique<COleDataSource>();
  source->CacheGlobalData(CZentaraDocBase::m_cfPersons, std::move(bytes));
  return source;
}

BEGIN_MESSAGE_MAP(CPersonsController, CSecondSelController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CPersonsController::OnActivate() {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection) return;
  m_savedSelectMode = selection->GetSelectMode();
  selection->SetSelectMode(CZTSelection::kPersonsMode);
  CZTElement* active = GetActiveElement();
  CZTBox* box = dynamic_cast<CZTBox*>(active);
  if (!box && active && active->GetType() == eztField)
    if (auto* field = dynamic_cast<CZTField*>(active)) box = field->GetZTBox();
  if (box && box->GetType() == eztBox) return Activate(box);
  view->ClearSelection(true, true);
}

void CPersonsController::OnDeactivate(int) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection) return;
  selection->SetSelectMode(m_savedSelectMode);
  if (CZTElement* active = GetActiveElement()) view->RedrawElement(active);
}

void CPersonsController::Activate(CZTBox* box) {
  CZentaraView* view = GetView();
  if (!view || !box) return;
  view->SetActiveElement(box, true, true, true);
  view->RedrawElement(box);
}

void CPersonsController::OnLButtonDown(UINT, CPoint point) {
  if (!IsCursorInChart(false) || OnClickExpandSymbol(point.x, point.y) || OnClickSubchartSymbol(point.x, point.y)) return;
  CZTBox* box = HitBox(point);
  if (!box) return;
  Activate(box);
  if (PersonOfBox(box)) SetDragPending(static_cast<vlx::XObj*>(box->GetXPosition()));
}

void CPersonsController::OnLButtonDblClk(UINT flags, CPoint point) {
  if (CZTBox* box = HitBox(point)) return Activate(box);
  CSecondSelController::OnLButtonDblClk(flags, point);
}

void CPersonsController::OnRButtonDown(UINT flags, CPoint point) {
  CHitTestInfo hit;
  if (CZentaraView* view = GetView(); view && HitTest(point, hit)) view->SetActiveElement(hit.GetHitElement(), true, true, true);
  CSecondSelController::OnRButtonDown(flags, point);
}

CZTBox* CPersonsController::BoxOfKey(CZTBox* active, UINT key) const {
  const bool shift = PersonsKeyDown(VK_SHIFT);
  switch (key) {
    case VK_TAB: return shift ? active->GetPrevBox(false) : active->GetNextBox(false);
    case VK_LEFT: return active->GetPrevSameLevel(false);
    case VK_RIGHT: return active->GetNextSameLevel(false);
    case VK_UP: return active->GetParentBox(false);
    case VK_DOWN: return active->GetFirstChild(false);
    default: return nullptr;
  }
}

void CPersonsController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZentaraView* view = GetView();
  CZTBox* active = view ? dynamic_cast<CZTBox*>(GetActiveElement()) : nullptr;
  if (!active || active->GetType() != eztBox) return CSecondSelController::OnKeyDown(key, repeat, flags);
  switch (key) {
    case VK_RETURN:
      if (!PersonsKeyDown(VK_CONTROL)) EditText();
      return;
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (CZTBox* next = BoxOfKey(active, key)) Activate(next);
      return;
    default:
      CSecondSelController::OnKeyDown(key, repeat, flags);
  }
}

bool CPersonsController::OnSetCursor(CWnd*, UINT) {
  CPoint at;
  CZentaraView* view = GetView();
  if (!view || !IsCursorInChart(false) || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CZTBox* box = HitBox(at);
  if (!box) return false;
  if (SetCursorAtCursorPart(true)) return true;
  if (!PersonOfBox(box)) return false;
  ShowToolCursor(kPersonCursor);
  return true;
}

XPtr<XChPerson> CPersonsController::ActivePerson() const {
  CZentaraView* view = GetView();
  return view && !IsSelectionEmpty() ? PersonOfBox(view->GetActiveBox()) : XPtr<XChPerson>();
}

bool CPersonsController::CanPaste() const { return !IsSelectionEmpty() && !IsChartLocked() && ClipboardOffersPersons(); }

bool CPersonsController::CanDelete() const { return CSecondSelController::CanCopy() && ActivePerson(); }

bool CPersonsController::Copy() {
  const XPtr<XChPerson> person = ActivePerson();
  const std::unique_ptr<COleDataSource> source = person && GetModel() ? MakePersonDataSource(person.get(), GetXProject()) : nullptr;
  if (!source) return false;
  source->SetClipboard();
  return true;
}

void CPersonsController::Paste() {
  COleDataObject clipboard;
  if (GetView() && !IsChartLocked() && clipboard.AttachClipboard()) OnDrop(&clipboard, nullptr, false);
}

void CPersonsController::Delete(bool) {
  CZentaraView* view = GetView();
  if (view && ActivePerson() && !IsChartLocked()) view->VacatePosition(view->GetActiveBox()->GetXPosition());
}

CZTElement* CPersonsController::GetDragState() const { return m_dragBox; }

bool CPersonsController::OnDrop(COleDataObject* data, const CPoint* point, bool drop) {
  const bool ownDrag = m_bDragging && drop && point;
  m_bDragging = false;
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  // A move within the view is one step: the target takes the person, the source lets it go.
  if (!ownDrag || !view || !model || (view->GetDragKeyState() & MK_CONTROL)) return CSecondSelController::OnDrop(data, point, drop);
  const XPtr<XChPosition> source(m_dragPosition);
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_PERSON));
  if (!CSecondSelController::OnDrop(data, point, drop) || !source || !model->PutObjectIntoBox(nullptr, source.get())) {
    step.Rollback();
    return false;
  }
  return true;
}

bool CPersonsController::BeginDrag(CPoint point) {
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  CZTBox* box = HitBox(point);
  const XPtr<XChPerson> person = PersonOfBox(box);
  if (!view || !model || !person) return false;
  std::unique_ptr<COleDataSource> source;
  {
    CZTViewUpdator update(view);
    m_bDragging = true;
    m_dragBox = box;
    m_dragPosition = XPtr<XChPosition>(box->GetXPosition());
    source = MakePersonDataSource(person.get(), model->GetProject());
  }
  DROPEFFECT effect = DROPEFFECT_NONE;
  const XPtr<XChPosition> from(m_dragPosition);
  // The drag runs the event loop, in which the view may switch tools or close.
  const XPtr<CZTController> keep(this);
  if (source) {
    g_pDragSourceView = view;
    CPersonOleDropSource feedback;
    effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &feedback);
    if (g_pDragSourceView != view) view = nullptr;
    g_pDragSourceView = nullptr;
  }
  m_dragBox = nullptr;
  m_dragPosition.Release();
  if (view && (effect & DROPEFFECT_MOVE) && m_bDragging) VacateSourcePosition(from.get(), view);
  m_bDragging = false;
  return effect != DROPEFFECT_NONE;
}

bool CPersonsController::VacateSourcePosition(XChPosition* position, CZentaraView* view) {
  CPoint at;
  if (!position || !view || CChartOleDropSource::ChartViewUnderCursor() != view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CZTController* tool = view->GetViewport().GetController();
  const CZTBox* over = tool ? tool->HitBox(at) : nullptr;
  if (over && over->GetXPosition() == position) return false;
  return view->VacatePosition(position);
}
