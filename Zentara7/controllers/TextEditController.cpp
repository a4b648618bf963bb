#include "controllers/TextEditController.h"

#include <iterator>
#include <unordered_set>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "Widgetry/LinkPropsDlg.h"
#include "ZtCommon/CopyUtils.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"

namespace {

// The step names by what the editor changed.
constexpr int kBorderChanged = 0x10, kFillChanged = 8;
// FindField's search over every box.
constexpr int kSearchAll = 1;
// The property kinds the editor takes: text and shadow.
constexpr EXProperty kTextPropIds[] = {XP_TEXT, XP_TEXT_SHADOW};

// The edges each choice of the field border command writes, and its line code.
struct CBorderChoice {
  std::vector<EBoxEdge> edges;
  EBorderStyle line;
};
const CBorderChoice& BorderChoice(int choice) {
  static const std::vector<EBoxEdge> all = {EDGE_TOP, EDGE_BOTTOM, EDGE_LEFT, EDGE_RIGHT};
  static const CBorderChoice table[] = {
      {all, EBorderStyle(0)},      {{EDGE_TOP}, EBorderStyle(2)},   {{EDGE_BOTTOM}, EBorderStyle(2)},
      {{EDGE_LEFT}, EBorderStyle(2)}, {{EDGE_RIGHT}, EBorderStyle(2)}, {{EDGE_TOP, EDGE_BOTTOM}, EBorderStyle(2)},
      {all, EBorderStyle(2)},      {all, EBorderStyle(2)},          {all, EBorderStyle(3)},
  };
  return table[choice >= 0 && choice < int(std::size(table)) ? choice : 6];
}

// Where an edited label or field is, by what outlives a rebuild of the chart: its box's position
// and its data field, or its place in the box's tab order.
struct CTextPlace {
  XPtr<XChPosition> position;
  XPtr<XChField> field;
  int order = -1;
};

CTextPlace PlaceOf(CZTLabel* label) {
  CTextPlace place;
  CZTBox* box = label ? label->GetZTBox() : nullptr;
  if (!box) return place;
  place.position = box->GetXPosition();
  if (auto* field = dynamic_cast<CZTField*>(label)) place.field = field->GetXField();
  int order = 0;
  for (CZTLabel* item = box->GetFirstField(); item; item = box->GetNextLabelOrField(item, false, nullptr, nullptr, 0, false), ++order)
    if (item == label) place.order = order;
  return place;
}

// The label or field at the place in the chart as it is now.
CZTLabel* Find(CZTChart* chart, const CTextPlace& place, CZTBox** boxOut) {
  auto* box = dynamic_cast<CZTBox*>(chart->FindBox(place.position.get(), kSearchAll));
  *boxOut = box;
  if (!box) return nullptr;
  if (place.field)
    if (CZTField* field = box->GetField(place.field.get())) return field;
  int order = 0;
  for (CZTLabel* item = box->GetFirstField(); item; item = box->GetNextLabelOrField(item, false, nullptr, nullptr, 0, false), ++order)
    if (order == place.order) return item;
  return nullptr;
}

// The box after (before) the box in the walk order, without going round from the last box to the
// first: there the walk through the fields ends.
CZTBox* NeighbourBox(CZTChart* chart, CZTBox* box, bool next) {
  CZTBox* neighbour = next ? box->GetNextObject(true) : box->GetPrevBox(true);
  CZTBoxList walk(false);
  chart->GetVisibleAndHiddenPositions(walk);
  int at = -1, found = -1, index = 0;
  for (CZTBox* item : walk) {
    if (item == box) at = index;
    if (item == neighbour) found = index;
    ++index;
  }
  return neighbour && at >= 0 && found >= 0 && (next ? found > at : found < at) ? neighbour : nullptr;
}

// The element after (before) the free object, title or header in its chart's walk, which goes
// round, that takes text; forwards the locked objects are passed by too. Null when the walk comes
// back without one.
CZTElement* NextTextObject(CZTElement* edited, bool next) {
  const auto step = [next](CZTElement* at) { return next ? at->GetNextObject() : at->GetPrevObject(); };
  std::unordered_set<CZTElement*> seen{edited};
  for (CZTElement* at = step(edited); at && seen.insert(at).second; at = step(at)) {
    auto* object = dynamic_cast<CZTFreeObj*>(at);
    if (!object || !CZTController::TakesNoText(object, next)) return at;
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTextEditController, CZTController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CTextEditController::~CTextEditController() {
  m_leaving = true;
  EndEdit(true);
  if (XChartApp* hub = AfxGetChartApp(); hub && hub->GetActiveZTEditor() == this) hub->ActivateNewZTEditor(nullptr);
}

void CTextEditController::OnActivate() {
  XChartApp* hub = AfxGetChartApp();
  if (hub && hub->ActivateNewZTEditor(this) != this) {
    // Another editor would not close.
    if (GetViewport()) GetViewport()->RequestController(CZTViewport::kSelect, false, true, false);
    return;
  }
  if (GetView() && GetView()->GetSafeHwnd()) StartEdit();
}

CZTRichEditor* CTextEditController::RichEditor() const { return dynamic_cast<CZTRichEditor*>(m_editor); }

bool CTextEditController::IsEditing() const { return m_editor && m_editor->IsEditorActive(); }

bool CTextEditController::StartEdit() {
  EndEdit(true);
  CZTViewport* viewport = GetViewport();
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!viewport || !view || !chart) return false;
  view->drawStatusString(CString());
  CZTElement* element = viewport->GetElement();
  if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox) {
    CDPoint at(viewport->point.x, viewport->point.y);
    view->DPtoABS(at);
    element = box->GetField(at, nullptr);
  }
  if (auto* field = dynamic_cast<CZTField*>(element)) {
    // A position's field needs its person first, which may rebuild the chart.
    XPtr<XChField> data(field->GetXField());
    element = data && AssignNewPersonToBox(field) ? chart->FindField(data.get(), kSearchAll) : nullptr;
  }
  m_editor = element ? element->CreateEditor(view) : nullptr;
  if (!m_editor) {
    ReturnToSelect();
    return false;
  }
  m_editor->SetStartKey(UINT(viewport->extra1), UINT(viewport->extra2));
  m_editor->SetStartPoint(viewport->startMode, viewport->point.x, viewport->point.y);
  m_editor->SetSite(this);
  m_editor->SetZoom(view->GetZoom());
  CWnd* control = m_editor->Create(view, true);
  if (!control) return false;
  control->SetFocus();
  return true;
}

void CTextEditController::EndEdit(bool commit) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  if (!m_editor || !model || !view || !AfxGetChartApp() || m_closing) return;
  m_closing = true;
  CWnd* control = m_editor->GetControl();
  const bool focused = control && CWnd::GetFocus() == control;
  m_editor->Hide();
  if (CZTRichEditor* rich = RichEditor()) rich->SetEditMode(false);
  view->SetEditElem(nullptr, false);
  if (commit) {
    const int changes = RichEditor() ? RichEditor()->GetModifyFlags() : 0;
    const UINT name = changes & kBorderChanged ? IDS_STEP_FIELD_BORDER
                      : changes & kFillChanged ? IDS_STEP_FIELD_FILL
                                               : IDS_STEP_CHANGE_TEXT;
    CZTTransaction step(model, ViewString(name));
    if (auto* field = dynamic_cast<CZTField*>(m_editor->GetElement()); field && field->GetZTBox()) {
      CDRect rect = field->GetZTBox()->GetDrawRect();
      view->ABStoDP(rect);
      CRect shown(int(rect.left) - 2, int(rect.top) - 2, int(rect.right) + 2, int(rect.bottom) + 2);
      view->InvalidateRect(shown, true);
    }
    m_editor->Update();
  }
  delete m_editor;
  m_editor = nullptr;
  if (focused && view->GetSafeHwnd()) view->SetFocus();
  m_closing = false;
}

int CTextEditController::StartTextEditor(CZTElement* element, CPoint point, int mode, int extra1, int extra2) {
  if (!element || !GetViewport()) return 0;
  GetViewport()->Fill(element, point, mode, extra1, extra2);
  if (!StartEdit()) return 0;
  OnEditorSelChange();
  return 1;
}

void CTextEditController::OnDeferredCall(DWORD call) {
  switch (call) {
    case kMoveNext:
      MoveTo(true);
      break;
    case kMovePrevious:
      MoveTo(false);
      break;
    case kCancel:
      EndEdit(false);
      ReturnToSelect();
      break;
    default:
      break;
  }
}

void CTextEditController::MoveTo(bool next) {
  CZTElement* edited = m_editor ? m_editor->GetElement() : nullptr;
  const int type = edited ? edited->GetType() : 0;
  if (type == eztFreeObj || type == eztTitle || type == eztHeader) MoveAmongObjects(edited, next);
  else MoveAmongLabels(next);
}

void CTextEditController::MoveAmongObjects(CZTElement* edited, bool next) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  CZTElement* target = view && chart && GetSelection() ? NextTextObject(edited, next) : nullptr;
  XPtr<vlx::XObj> object(target ? target->GetXObj() : nullptr);
  const bool select = edited->GetType() == eztFreeObj;
  EndEdit(true);
  // The commit may have rebuilt the chart: the target is found again.
  target = object ? chart->Find(object.get(), true) : nullptr;
  if (!target) {
    ReturnToSelect();
    return;
  }
  view->ClearSelection(false, true);
  if (select) GetSelection()->AddElement(target, true);
  if (!EditElementText(target, CPoint(0, 0), 0, 0, 3)) ReturnToSelect();
}

void CTextEditController::MoveAmongLabels(bool next) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  auto* label = m_editor ? dynamic_cast<CZTLabel*>(m_editor->GetElement()) : nullptr;
  if (!view || !chart || !label || !GetSelection()) {
    ReturnToSelect();
    return;
  }
  const CTextPlace place = PlaceOf(label);
  EndEdit(true);
  // The commit may have rebuilt the chart: the label is found again.
  CZTBox* box = nullptr;
  label = Find(chart, place, &box);
  CZTLabel* target = nullptr;
  if (label) target = next ? box->GetNextLabelOrField(label, false, nullptr, nullptr, 0, false)
                           : box->GetPrevLabelOrField(label, false, nullptr, nullptr, 0, false);
  if (!target && box) {
    if (CZTBox* other = NeighbourBox(chart, box, next)) {
      view->ClearSelection(false, true);
      GetSelection()->AddElement(other, true);
      target = next ? static_cast<CZTLabel*>(other->GetFirstField()) : other->GetLastField();
    }
  }
  auto* field = dynamic_cast<CZTField*>(target);
  if (field && field->GetFieldType() == eftPicture) {
    GetViewport()->Fill(field, CPoint(0, 0), 0, 0, 0);
    RequestControllerKind(3, true);
  } else if (!target || !EditElementText(target, CPoint(0, 0), 0, 0, 3)) {
    ReturnToSelect();
  }
}

bool CTextEditController::CanCopy() const { return IsEditing() && RichEditor() && RichEditor()->CanCopy(); }

bool CTextEditController::CanPaste() const {
  return IsEditing() && RichEditor() && RichEditor()->CanPaste() && !m_editor->IsReadOnlyEditor();
}

bool CTextEditController::CanDelete() const {
  return IsEditing() && RichEditor() && RichEditor()->CanCut() && !m_editor->IsReadOnlyEditor();
}

void CTextEditController::Cut() {
  if (IsEditing() && RichEditor()) RichEditor()->DoCut();
}
bool CTextEditController::Copy() {
  if (!IsEditing() || !RichEditor()) return false;
  RichEditor()->DoCopy();
  return true;
}
void CTextEditController::Paste() {
  if (IsEditing() && RichEditor()) RichEditor()->DoPaste();
}
void CTextEditController::Delete(bool) {
  if (IsEditing() && RichEditor()) RichEditor()->DoClear();
}
void CTextEditController::OnSelectCommand() {
  if (RichEditor()) RichEditor()->SelectAll();
}

bool CTextEditController::CanUndoText() const { return RichEditor() && RichEditor()->CanUndo(); }
bool CTextEditController::CanRedoText() const { return RichEditor() && RichEditor()->CanRedo(); }
void CTextEditController::UndoText() {
  if (RichEditor()) RichEditor()->DoUndo();
}
void CTextEditController::RedoText() {
  if (RichEditor()) RichEditor()->DoRedo();
}

void CTextEditController::FocusEditor() {
  if (m_editor && m_editor->GetControl() && m_editor->GetControl()->GetSafeHwnd()) m_editor->GetControl()->SetFocus();
}

bool CTextEditController::CanInsertFieldCode() const { return RichEditor() && RichEditor()->IsTagsEnabled(); }

void CTextEditController::InsertFieldCode(UINT id) {
  if (id >= kFirstFieldCode && id <= kLastFieldCode && CanInsertFieldCode())
    RichEditor()->InsertTag(int(id - kFirstFieldCode));
}

void CTextEditController::EditDate() {
  if (CanEditDate()) m_editor->EditDate();
}

bool CTextEditController::CanEditDate() const { return IsEditing() && m_editor->CanEditDate(); }

void CTextEditController::FormatDateOfText() {
  if (IsEditing() && RichEditor()) RichEditor()->FormatAutoText();
}

bool CTextEditController::CanFormatDateOfText() const {
  return IsEditing() && RichEditor() && RichEditor()->IsFormatAutoTextEnable();
}

void CTextEditController::AdjustEditorToView() {
  if (RichEditor()) RichEditor()->AdjustEditor();
}

void CTextEditController::OnEditorSelChange() { CZTSelChanger announce(GetView()); }

void CTextEditController::SetObjectProperty(XProperty* property, vlx::XObj* target) {
  if (GetModel()) GetModel()->DoCommandOnObject(target, property, 6, 0);
}

void CTextEditController::SetObjectValue(XVariant& value, vlx::XObj* target) {
  if (GetModel()) GetModel()->ChangeContents(value, target, 6, 0);
}

bool CTextEditController::EditLinkProperties(CString& text, CString& address) {
  if (!ShowLinkPropsDlg(address, text, false)) return false;
  address.Trim();
  return true;
}

void CTextEditController::SetObjectLink(vlx::XObj* target, const WCHAR* text, const WCHAR* address) {
  CZTModel* model = GetModel();
  if (!model || !target) return;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_LINK));
  // The shown text is the field's value; the address is the value's link, a property of its own.
  XVariant shown;
  shown.SetString(text ? text : u"");
  model->ChangeContents(shown, target, 6, 0);
  CFieldValStyle link(CFieldValStyle::M_VALUE);
  link.value.SetString(address ? address : u"");
  model->DoCommandOnObject(target, MakeProperty(XP_FIELD_VAL, link).get(), 6, 0);
}

void CTextEditController::MoveToNext(bool) {
  if (GetView()) GetView()->PostToolCall(kMoveNext);
}

void CTextEditController::MoveToPrevious() {
  if (GetView()) GetView()->PostToolCall(kMovePrevious);
}

void CTextEditController::CancelEditor(CZTEditor* editor) {
  if (editor == m_editor && GetView()) GetView()->PostToolCall(kCancel);
}

void CTextEditController::OnObjectRemoved(CZTElement* element) {
  if (!m_editor || element != m_editor->GetElement()) return;
  EndEdit(true);
  ReturnToSelect();
}

bool CTextEditController::OnDeActivateEditor(XChartApp*) {
  if (m_leaving) return true;
  if (m_closing) return false;
  EndEdit(true);
  if (GetViewport()) GetViewport()->RequestController(CZTViewport::kSelect, false, true, false);
  return true;
}

void CTextEditController::OnLButtonDown(UINT, CPoint point) {
  CZTViewUpdator update(GetView());
  if (MoveEditWithinBox(point) || OnClickExpandSymbol(point.x, point.y) || OnClickSubchartSymbol(point.x, point.y))
    return;
  EndEdit(true);
  OnDoubleClick(point.x, point.y);
}

bool CTextEditController::MoveEditWithinBox(CPoint point) {
  auto* label = m_editor ? dynamic_cast<CZTLabel*>(m_editor->GetElement()) : nullptr;
  CZTBox* box = label ? label->GetZTBox() : nullptr;
  CHitTestInfo info;
  if (!box || !HitTest(point, info) || info.GetHitElement() != box) return false;
  CDPoint at(point.x, point.y);
  GetView()->DPtoABS(at);
  CZTField* field = box->GetField(at, nullptr);
  if (!field || field->GetPicture()) return false;
  return StartTextEditor(field, point, 0, 0, 0) != 0;
}

void CTextEditController::OnLButtonDblClk(UINT, CPoint point) {
  EndEdit(true);
  OnDoubleClick(point.x, point.y);
}

void CTextEditController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_ESCAPE) return CZTController::OnKeyDown(key, repeat, flags);
  // Escape where the view has the focus ends the edit keeping the text.
  EndEdit(true);
  ReturnToSelect();
}

bool CTextEditController::LinkAtCaret(CString& link) const { return IsEditing() && m_editor->GetLink(link); }

bool CTextEditController::CanOpenHyperlink() const {
  CString link;
  return LinkAtCaret(link) && !link.IsEmpty();
}

bool CTextEditController::CanEditHyperlink() const {
  CString link;
  return LinkAtCaret(link);
}

void CTextEditController::OpenHyperlink() {
  CString link;
  if (CanOpenHyperlink() && LinkAtCaret(link)) OpenLink(link, true);
}

void CTextEditController::EditHyperlink() {
  if (CanEditHyperlink()) m_editor->EditLink();
}

void CTextEditController::CopyHyperlink() {
  CString link;
  if (CanCopyHyperlink() && LinkAtCaret(link)) CopyUtils::CopyTextToClipboard(link.GetString(), false);
}

bool CTextEditController::OnSetCursor(CWnd*, UINT) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!m_editor || !view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CHitTestInfo info;
  if (!HitTest(at, info) || info.GetHitElement()->GetType() != eztBox || !info.GetElHitTestInfo()) return false;
  if (SetCursorAtCursorPart(true)) return true;
  const int spot = info.GetElHitTestInfo()->GetHitTestType();
  return GetSelection() && GetSelection()->IsActiveElement(info.GetHitElement()) && spot >= ehtText &&
         spot <= ehtLink && SetCursorForHitPart(spot);
}

bool CTextEditController::AssignNewPersonToBox(CZTField* field) {
  return GetView() && CZTController::AssignNewPersonToBox(field);
}

void CTextEditController::CollapseBox(CZTElement* element, bool collapse) {
  auto* box = element && element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
  CZentaraView* view = GetView();
  if (!box || !view || !GetModel()) return;
  XPtr<XChPosition> position(box->GetXPosition());
  if (!box->GetChildSubChart()) view->SetActiveElement(box, true, false, true);
  GetModel()->SetCollapsed(position.get(), collapse, 0);
}

CZTFieldRichEditor* CTextEditController::FieldEditor() const { return dynamic_cast<CZTFieldRichEditor*>(m_editor); }

int CTextEditController::GetEditedFieldData() {
  auto* field = m_editor ? dynamic_cast<CZTField*>(m_editor->GetElement()) : nullptr;
  if (!field || !field->GetXField()) return -1;
  m_editedFieldDef = field->GetXField()->GetId();
  return m_editedFieldDef;
}

CZTElement* CTextEditController::GetEditedElement() const { return m_editor ? m_editor->GetElement() : nullptr; }

void CTextEditController::SetFieldBackgroundOfEditedField(const CBackground& background) {
  if (CZTFieldRichEditor* editor = FieldEditor()) editor->SetFieldBackground(background);
}

void CTextEditController::SetFieldBorderOfEditedField(int choice) {
  CZTFieldRichEditor* editor = FieldEditor();
  if (!editor) return;
  const CBorderChoice& border = BorderChoice(choice);
  CBoxStyle style(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  style.style = border.line;
  style.lineColor = 0;
  style.lineStyle = LINE_SOLID;
  for (EBoxEdge edge : border.edges) editor->GetSetFieldBorder(style, edge, false);
  editor->UpdateBoxArea(true);
}

void CTextEditController::getPropsDescription(CString& title) { title = ViewString(IDS_TEXT_PROPERTIES); }

LONG CTextEditController::getPropIds(const EXProperty*& ids) {
  ids = kTextPropIds;
  return LONG(std::size(kTextPropIds));
}

LONG CTextEditController::GetPropIds(const EXProperty** ids) {
  const EXProperty* kinds = nullptr;
  const LONG count = getPropIds(kinds);
  if (ids) *ids = kinds;
  return count;
}

void CTextEditController::GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) {
  CZTRichEditor* editor = RichEditor();
  XPtr<XProperty> text;
  if (!editor || !receiver || (selector && !selector->hasPropId(XP_TEXT)) || !XCreateProp(&text, XP_TEXT)) return;
  auto* style = dynamic_cast<CTextStyle*>(text.get());
  if (!style) return;
  text->SetMembers(0x3ff);
  editor->GetTextStyle(*style, false);
  receiver->prepareAnalyzer();
  receiver->analyze(text.get());
}

bool CTextEditController::ApplyProperty(XProperty* property) {
  CZTRichEditor* editor = RichEditor();
  auto* style = property && property->GetPropId() == XP_TEXT ? dynamic_cast<CTextStyle*>(property) : nullptr;
  if (!editor || !style) return false;
  editor->SetTextStyle(*style, false);
  return true;
}

bool CTextEditController::setXProp(XProperty* property, LONG mask) {
  // Only the fields the mask names: the rest of the panel's record is merely what the text agrees
  // on, and a field it disagrees on is not set there at all.
  XPtr<XProperty> masked;
  if (property && mask && XCreateProp(&masked, property->GetPropId()) && masked) masked->CompleteFrom(*property, mask);
  const bool applied = ApplyProperty(masked ? masked.get() : property);
  CZTSelChanger announce(GetView(), !applied);
  return applied;
}

bool CTextEditController::setStdPropList(CStdPropList* list, EApplyMode mode) {
  if (!list || (mode & eamScopeMask) != eamSelection) return false;
  CZTSelChanger announce(GetView());
  return ApplyProperty(list->Find(XP_TEXT));
}
