#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VLZtxx/records/CFieldValStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/CopyUtils.h"
#include "controllers/FieldControllers.h"
#include "controllers/FieldValues.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/CodePage.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

constexpr int kFieldSearchAll = 1;
// The largest text taken from the clipboard.
constexpr size_t kMaxFieldText = size_t(64) << 20;

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

XPtr<XChFieldVal> ValueOfField(CZTField* field) {
  XPtr<XChFieldVal> value;
  if (!field || !field->GetXField() || !field->GetXField()->GetFieldVal(&value)) value.Release();
  return value;
}

// The field's value as text; empty when it has none.
std::u16string FieldValueText(CZTField* field) {
  const XPtr<XChFieldVal> value = ValueOfField(field);
  XVariant text;
  if (!value || !GetFieldValDisplayValue(value.get(), text, false) || text.Tag() != XVariant::kText) return {};
  return text.GetText();
}

// The value as the engine keeps it, to tell whether a paste changed the field.
XVariant StoredValue(CZTField* field) {
  XVariant value;
  if (auto* data = field ? dynamic_cast<XObject*>(field->GetXField()) : nullptr) data->GetValue(&value);
  return value;
}

bool SameValue(const XVariant& a, const XVariant& b) {
  if (a.Tag() != b.Tag()) return false;
  switch (a.Tag()) {
    case XVariant::kText: return std::u16string_view(a.GetText()) == std::u16string_view(b.GetText());
    case XVariant::kNumber:
    case XVariant::kDate: return a.GetDouble() == b.GetDouble();
    case XVariant::kMoney: return a.GetMoney() == b.GetMoney();
    case XVariant::kEmpty: return true;
    default: return false;
  }
}

bool OffersPicture(const COleDataObject& data) {
  return data.IsDataAvailable(CF_DIB) || data.IsDataAvailable(CF_ENHMETAFILE) || data.IsDataAvailable(CF_METAFILEPICT);
}

bool OffersText(const COleDataObject& data) {
  return data.IsDataAvailable(CF_UNICODETEXT) || data.IsDataAvailable(CF_TEXT) ||
         (CChartAppImpl::m_cfRTF && data.IsDataAvailable(CLIPFORMAT(CChartAppImpl::m_cfRTF)));
}

bool OffersDate(const COleDataObject& data) {
  return CChartAppImpl::m_cfDate && data.IsDataAvailable(CLIPFORMAT(CChartAppImpl::m_cfDate));
}

// Unicode text first, else rich text, else 8-bit text in the system's code page; empty for none.
CString TextOfData(const COleDataObject& data) {
  std::vector<BYTE> bytes;
  if (data.GetData(CF_UNICODETEXT, bytes, kMaxFieldText)) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size() && (bytes[i] || bytes[i + 1]); i += 2) text += char16_t(bytes[i] | bytes[i + 1] << 8);
    if (!text.empty()) return CString(text.c_str());
  }
  for (const UINT format : {UINT(CChartAppImpl::m_cfRTF), UINT(CF_TEXT)}) {
    if (!format || !data.GetData(CLIPFORMAT(format), bytes, kMaxFieldText)) continue;
    CString text;
    MultiByteToWide(std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), BYTE(0))), CP_ACP, text);
    if (!text.IsEmpty()) return text;
  }
  return {};
}

// A date of exactly eight bytes that is a finite number.
bool DateOfData(const COleDataObject& data, double& date) {
  constexpr size_t kDateSize = 8;
  std::vector<BYTE> bytes;
  return CChartAppImpl::m_cfDate && data.GetData(CLIPFORMAT(CChartAppImpl::m_cfDate), bytes, kDateSize + 1) &&
         ChartPayload::ReadDate(bytes, date);
}

}  // namespace

CZTElement* CBaseFieldController::GetDragState() const { return m_pDragField; }

CZTField* CBaseFieldController::GetActiveField() const { return dynamic_cast<CZTField*>(GetActiveElement()); }

bool CBaseFieldController::OnSetCursor(CWnd*, UINT) { return IsCursorInChart(false) && SetCursorAtCursorPart(false); }

bool CBaseFieldController::CanEditText() const {
  CZTField* field = GetActiveField();
  return field && !field->IsPicture() && field->GetFieldType() != eftNone && !field->IsFormula();
}

bool CBaseFieldController::CanEditPicture() const {
  CZTField* field = GetActiveField();
  return field && field->IsPicture() && !IsReadOnlyField(field);
}

bool CBaseFieldController::HasNoPicture() const {
  CZTField* field = GetActiveField();
  if (!field || !field->IsPicture()) return false;
  vlxpu::IPUPicture* picture = field->GetPicture();
  return !picture || IsFieldEmpty(field);
}

void CBaseFieldController::EditText() {
  if (CZTField* field = GetActiveField()) EditElementText(field, CPoint(0, 0), 0, 0, 0);
}

void CBaseFieldController::EditPicture() {
  if (CZTField* field = GetActiveField()) EditFieldPicture(field, CPoint(0, 0));
}

bool CBaseFieldController::CanEditHyperlink() const {
  CZTField* field = GetActiveField();
  return field && field->GetXField() && field->IsLinkField();
}

bool CBaseFieldController::CanOpenHyperlink() const {
  return CanEditHyperlink() && !FieldValueText(GetActiveField()).empty();
}

void CBaseFieldController::OpenHyperlink() {
  if (CanOpenHyperlink()) OpenObjectHyperlink(ValueOfField(GetActiveField()).get(), true);
}

void CBaseFieldController::CopyHyperlink() {
  if (!CanCopyHyperlink()) return;
  const std::u16string link = FieldValueText(GetActiveField());
  auto source = std::make_unique<COleDataSource>();
  if (CopyUtils::CopyText(source.get(), link.c_str(), false)) source->SetClipboard();
}

void CBaseFieldController::EditHyperlink() {
  if (CanEditHyperlink()) EditFieldHyperlink(GetActiveField()->GetXField());
}

bool CBaseFieldController::CanCopy() const {
  CZTSelection* selection = GetSelection();
  auto* field = selection && selection->GetCount() == 1 ? GetActiveField() : nullptr;
  return field && !IsFieldEmpty(field);
}

bool CBaseFieldController::Copy() {
  if (!CanCopy()) return false;
  const std::unique_ptr<COleDataSource> source = NewFieldDataSource(GetActiveField());
  if (!source) return false;
  source->SetClipboard();
  return true;
}

bool CBaseFieldController::CanPaste() const {
  CZTSelection* selection = GetSelection();
  if (!selection || selection->IsEmpty()) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (element && element->GetType() == eztField && IsReadOnlyField(static_cast<CZTField*>(element))) return false;
  COleDataObject data;
  if (!data.AttachClipboard()) return false;
  return (OffersPicture(data) && selection->HasPictureFields()) || (OffersText(data) && selection->HasTextFields()) ||
         (OffersDate(data) && selection->HasDateTimeFields());
}

void CBaseFieldController::Paste() {
  COleDataObject data;
  if (data.AttachClipboard()) OnDrop(&data, nullptr, false);
}

bool CBaseFieldController::CanDelete() const {
  CZTSelection* selection = GetSelection();
  if (!selection) return false;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* field = element && element->GetType() == eztField ? static_cast<CZTField*>(element) : nullptr;
    if (field && !IsReadOnlyField(field) && !IsFieldEmpty(field)) return true;
  }
  return false;
}

void CBaseFieldController::Delete(bool) {
  CZTModel* model = GetModel();
  if (!model || !CanDelete()) return;
  // The elements go when the chart is rebuilt; their data fields stay.
  std::vector<XPtr<XChField>> fields;
  for (CZTElement* element : GetSelection()->GetSelectionList())
    if (auto* field = dynamic_cast<CZTField*>(element); field && field->GetXField()) fields.emplace_back(field->GetXField());
  CZTViewUpdator update(GetView());
  CZTTransaction step(model, ViewString(IDS_STEP_DELETE_FIELDS));
  for (const XPtr<XChField>& data : fields)
    if (CZTField* field = GetZTChart() ? GetZTChart()->FindField(data.get(), kFieldSearchAll) : nullptr) DeleteFieldValue(this, field);
}

bool CBaseFieldController::PasteIntoSelection(UINT stepName, const std::function<bool(CZTField*)>& paste) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  if (!model || !selection || selection->IsEmpty()) return false;
  std::vector<XPtr<XChField>> fields;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* field = dynamic_cast<CZTField*>(element); field && !IsReadOnlyField(field)) fields.emplace_back(field->GetXField());
  CZTViewUpdator update(GetView());
  CZTTransaction step(model, ViewString(stepName));
  bool changed = false;
  for (const XPtr<XChField>& data : fields) {
    CZTField* field = GetZTChart() ? GetZTChart()->FindField(data.get(), kFieldSearchAll) : nullptr;
    if (!field) continue;
    const XVariant before = StoredValue(field);
    // A value the field's type cannot take leaves the field as it was.
    if (!paste(field)) continue;
    field = GetZTChart()->FindField(data.get(), kFieldSearchAll);
    changed |= !field || !SameValue(before, StoredValue(field));
  }
  if (!changed) step.Rollback();
  return changed;
}

bool CBaseFieldController::OnDrop(COleDataObject* data, const CPoint* point, bool drop) {
  if (!data) return false;
  CWaitCursor wait;
  bool pasted = false;
  const bool atPoint = point && drop;
  if (OffersDate(*data)) {
    double date = 0;
    if (atPoint) pasted = DropDate(data);
    else if (DateOfData(*data, date))
      pasted = PasteIntoSelection(IDS_STEP_PASTE_DATE, [&](CZTField* field) {
        return field->GetFieldType() == eftDate && SetFieldDate(field, date);
      });
  } else if (OffersPicture(*data)) {
    if (atPoint) pasted = DropPicture(*data);
    else pasted = PasteIntoSelection(IDS_STEP_PASTE_PICTURE, [&](CZTField* field) { return SetFieldPictureFromData(field, *data); });
  }
  if (!pasted && !OffersDate(*data) && OffersText(*data)) {
    const CString text = TextOfData(*data);
    if (atPoint) pasted = DropText(*data);
    else if (!text.IsEmpty())
      pasted = PasteIntoSelection(IDS_STEP_PASTE_TEXT, [&](CZTField* field) {
        return !field->IsPicture() && field->GetFieldType() != eftDate && SetFieldText(field, text);
      });
  }
  return pasted || CSecondSelController::OnDrop(data, point, drop);
}

bool CBaseFieldController::BeginDrag(CPoint point) {
  CZentaraView* view = GetView();
  CZTField* field = GetFieldAt(point);
  if (!view || !field || !GetSelection() || !GetSelection()->IsSelect(field)) return false;
  // The chart may be built anew by the drop: the source is found again by its data field.
  const XPtr<XChField> data(field->GetXField());
  // A move within this chart is one step: the drop's change and the emptied source.
  CZTTransaction step(GetModel(), u"");
  m_pDragField = field;
  // The views of this chart's hierarchy take the value moved, others copy it.
  g_pDragSourceView = view;
  const DROPEFFECT effect = DragField(field);
  m_pDragField = nullptr;
  // The drag runs the event loop: the view may have gone, or have taken another tool.
  if (g_pDragSourceView != view || view->GetViewport().GetController() != this) return effect != DROPEFFECT_NONE;
  g_pDragSourceView = nullptr;
  CZTField* source = data && GetZTChart() ? GetZTChart()->FindField(data.get(), kFieldSearchAll) : nullptr;
  if ((effect & DROPEFFECT_MOVE) && source) DeleteMovedField(this, source);
  return effect != DROPEFFECT_NONE;
}

bool CBaseFieldController::NextFieldForKey(UINT key, CZTField* current, CZTField*& next) {
  next = nullptr;
  CZTBox* box = current ? current->GetZTBox() : nullptr;
  if (!box) return false;
  const auto asField = [](CZTLabel* label) { return dynamic_cast<CZTField*>(label); };
  const auto lastOfPrevious = [&] {
    CZTBox* previous = box->GetPrevBox(true);
    return previous && previous != box ? previous->GetLastField() : nullptr;
  };
  const auto firstOfNext = [&] {
    CZTBox* following = box->GetNextBox(true);
    return following && following != box ? following->GetFirstField() : nullptr;
  };
  const auto up = [&] {
    CZTField* field = asField(current->GetPrev());
    return field ? field : lastOfPrevious();
  };
  const auto down = [&] {
    CZTField* field = asField(current->GetNext());
    return field ? field : firstOfNext();
  };
  switch (key) {
    case VK_UP: next = up(); return true;
    case VK_DOWN: next = down(); return true;
    case VK_LEFT: next = lastOfPrevious(); return true;
    case VK_RIGHT: next = firstOfNext(); return true;
    case VK_TAB: next = KeyHeld(VK_SHIFT) ? up() : down(); return true;
    case VK_HOME: next = box->GetFirstField(); return true;
    case VK_END: next = box->GetLastField(); return true;
    case VK_RETURN:
      if (!KeyHeld(VK_CONTROL)) EditText();
      return true;
    default: return false;
  }
}

bool CBaseFieldController::SelectionHasOnlyPictureFields() const {
  CZTSelection* selection = GetSelection();
  if (!selection || selection->IsEmpty()) return false;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* field = element && element->GetType() == eztField ? static_cast<CZTField*>(element) : nullptr;
    if (field && !field->IsPicture()) return false;
  }
  return true;
}

void CBaseFieldController::CollectFieldsOfBox(CZTBox* box, CZTElementList& list, bool mainBoxOnly) {
  CZTBoxLayoutInfo* layout = box ? box->GetBoxLayoutInfo() : nullptr;
  if (!layout) return;
  for (const auto& element : layout->GetElements()) {
    if (auto* field = dynamic_cast<CZTField*>(element.get())) list.AddTail(field);
    else if (auto* sub = dynamic_cast<CZTSubBox*>(element.get())) {
      CZTElementList inner(false);
      if (mainBoxOnly) sub->GetMainBoxFieldList(inner);
      else sub->GetFieldList(inner);
      for (CZTElement* field : inner) list.AddTail(field);
    }
  }
}

void CBaseFieldController::CollectAcceptedFields(CZTBox* box, const std::function<bool(XChField*)>& accept,
                                                 CZTElementList& list) {
  CZTElementList all(false);
  CollectFieldsOfBox(box, all, false);
  for (CZTElement* element : all)
    if (auto* field = static_cast<CZTField*>(element); field->GetXField() && accept(field->GetXField())) list.AddTail(field);
}

void CBaseFieldController::CollectLabelsOfBox(CZTBox* box, CZTElementList& list) {
  CZTBoxLayoutInfo* layout = box ? box->GetBoxLayoutInfo() : nullptr;
  if (!layout) return;
  for (const auto& element : layout->GetElements()) {
    if (element->GetType() == eztLabel) list.AddTail(element.get());
    else if (auto* sub = dynamic_cast<CZTSubBox*>(element.get())) {
      CZTElementList inner(false);
      sub->GetLabelList(inner);
      for (CZTElement* label : inner) list.AddTail(label);
    }
  }
}

bool CBaseFieldController::setXProp(XProperty* property, LONG members) { return ApplyPropertyToSelection(property, members); }

bool CBaseFieldController::setStdPropList(CStdPropList* list, EApplyMode mode) {
  switch (mode & eamScopeMask) {
    case eamSelection: return ApplyPropertiesToSelection(list, eamSelection);
    case eamSubChart: return ApplyPictureScope(list, false);
    case eamChart: return ApplyPictureScope(list, true);
    default: return false;
  }
}

std::vector<XPtr<XChPosition>> CBaseFieldController::ScopePositions(bool wholeProject) const {
  std::vector<XPtr<XChPosition>> positions;
  if (wholeProject) {
    if (XProject* project = GetXProject())
      project->ForEachPosition(
          [](XChPosition* position, void* found) {
            static_cast<std::vector<XPtr<XChPosition>>*>(found)->emplace_back(position);
          },
          &positions);
    return positions;
  }
  CZTBoxList boxes(false);
  if (CZTChart* chart = GetZTChart()) chart->GetBoxList(&boxes, kWalkHidden | kWalkInnerBoxes);
  for (CZTBox* box : boxes)
    if (box->GetXPosition()) positions.emplace_back(box->GetXPosition());
  return positions;
}

bool CBaseFieldController::ApplyPictureScope(CStdPropList* list, bool wholeProject) {
  CZTField* active = GetActiveField();
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!list || !model || !project || !GetZTChart() || !active || !active->IsPicture() || !active->GetXField()) return false;
  std::vector<XProperty*> properties;
  for (const EXProperty kind : {XP_IMAGE, XP_IMAGE_SHADOW})
    if (XProperty* property = list->Find(kind)) properties.push_back(property);
  if (properties.empty()) return false;
  const LONG definition = active->GetXField()->GetId();
  const std::vector<XPtr<XChPosition>> positions = ScopePositions(wholeProject);
  CZTTransaction step(model, u"");
  for (const XPtr<XChPosition>& position : positions) {
    XPtr<XChField> field;
    if (!position->GetField(definition, &field) || !field) continue;
    for (XProperty* property : properties) project->ExecuteCommand(XCommand(property, field.get()));
  }
  return true;
}
