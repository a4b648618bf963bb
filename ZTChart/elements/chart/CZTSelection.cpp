#include "ZTChart/elements/chart/CZTSelection.h"

#include <algorithm>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace {

CZTBox* multiRecordBox(CZTElement* element) {
  auto* box = dynamic_cast<CZTBox*>(element);
  return box && box->IsMultiRecord() ? box : nullptr;
}

template <class Test>
bool anyOf(const CZTElementList& list, Test test) {
  return std::any_of(list.begin(), list.end(), [&](CZTElement* e) { return e && test(e); });
}

// The data type of a selected field's data; none for anything else.
int FieldTypeOf(CZTElement* e) {
  auto* field = e->GetType() == eztField ? dynamic_cast<CZTField*>(e) : nullptr;
  XChField* data = field ? field->GetXField() : nullptr;
  return data ? data->GetType() : eftNone;
}

bool isHidden(CZTElement* element) {
  if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox) return box->IsHiddenBox();
  if (auto* line = dynamic_cast<CZTConnectorSegment*>(element)) return line->IsHidden();
  return false;
}

bool isBoxOrLine(CZTElement* element) {
  return (element->GetType() == eztBox && dynamic_cast<CZTBox*>(element)) ||
         dynamic_cast<CZTConnectorSegment*>(element);
}

CDRect normalised(CDRect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

bool CZTSelection::Restart() {
  m_position = m_elements.begin();
  m_bIterating = !m_elements.IsEmpty();
  return m_bIterating;
}

bool CZTSelection::GetNext(vlx::XObj** out) {
  *out = nullptr;
  if (!m_bIterating || m_position == m_elements.end()) return m_bIterating = false;
  vlx::XObj* object = *m_position ? (*m_position)->GetXObj() : nullptr;
  if (!object) return m_bIterating = false;
  ++m_position;
  object->AddRef();
  *out = object;
  return true;
}

void CZTSelection::Init() {
  m_elements.RemoveAll();
  m_bIterating = false;
}

void CZTSelection::Clear() {
  for (CZTElement* element : m_elements)
    if (element) element->SetSelect(false);
  Init();
  m_pMRBInnerBox = nullptr;
}

void CZTSelection::AddElement(CZTElement* element, bool withGroup) {
  if (!element || !element->IsSelectable()) return;
  element->SetSelect(true);
  if (CZTBox* box = withGroup ? multiRecordBox(element) : nullptr)
    for (CZTBox* inner : box->GetMRBChildList()) AddElement(inner, false);
  m_elements.AddHead(element);
  m_bIterating = false;
}

void CZTSelection::AddElements(const CZTElementList& elements, bool withGroup) {
  for (CZTElement* element : elements) AddElement(element, withGroup);
}

void CZTSelection::RemoveElement(CZTElement* element, bool withGroup) {
  auto found = m_elements.Find(element);
  if (!element || found == m_elements.end()) return;
  if (CZTBox* box = withGroup ? multiRecordBox(element) : nullptr)
    for (CZTBox* inner : box->GetMRBChildList()) RemoveElement(inner, false);
  element->SetSelect(false);
  m_elements.RemoveAt(m_elements.Find(element));
  m_bIterating = false;
}

void CZTSelection::SetActiveElement(CZTElement* element, bool withGroup) {
  RemoveElement(element, withGroup);
  AddElement(element, withGroup);
}

bool CZTSelection::IsSelect(const vlx::XObj* object) const {
  return object && anyOf(m_elements, [&](CZTElement* e) { return e->GetXObj() == object; });
}

bool CZTSelection::IsSelect(XIterator* objects) const {
  if (!objects || !objects->Restart()) return false;
  bool all = true, any = false;
  XPtr<vlx::XObj> object;
  while (all && objects->GetNext(&object)) {
    any = true;
    all = IsSelect(object.get());
    object = nullptr;
  }
  return any && all;
}

void CZTSelection::SetSelectMode(int mode) {
  m_mode = mode;
  switch (mode) {
    case kPersonsMode: m_type = eslBoxes; break;
    case kFieldsMode: m_type = eslBoxField; break;
    case kPictureFieldsMode: m_type = eslFields; break;
    default: m_type = eslElements; break;
  }
}

CZTBox* CZTSelection::GetActiveBox() const {
  CZTElement* active = GetActiveElement();
  switch (m_type) {
    case eslElements:
    case eslBoxes:
    case eslInnerBoxes:
      return active && active->GetType() == eztBox ? dynamic_cast<CZTBox*>(active) : nullptr;
    case eslBoxField: {
      auto* field = dynamic_cast<CZTField*>(active);
      return field ? field->GetZTBox() : nullptr;
    }
    default:
      return nullptr;
  }
}

CZTBox* CZTSelection::GetHotBox() const {
  if (CZTBox* active = GetActiveBox()) return active;
  CZTBox* only = nullptr;
  for (CZTElement* element : m_elements) {
    auto* box = element && element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
    if (!box) continue;
    if (only) return nullptr;
    only = box;
  }
  return only;
}

void CZTSelection::GetSelList(CZTElementList& list) const {
  for (CZTElement* element : m_elements) list.AddTail(element);
}

bool CZTSelection::IsElementSelected(int type) const {
  return anyOf(m_elements, [&](CZTElement* e) { return e->GetType() == type; });
}

bool CZTSelection::IsGroupSelectedForBox(CZTBox* box) const {
  CZTElementList group(false);
  if (!box || !box->GetGroupBoxList(group) || group.IsEmpty()) return false;
  for (CZTElement* element : group) {
    if (!IsSelect(element)) return false;
    int flags = 0;
    if (auto* member = dynamic_cast<CZTBox*>(element); member && member->IsFreeForm(flags)) return false;
  }
  return true;
}

void CZTSelection::SelectGroupForBox(CZTBox* box) {
  if (box) box->GetGroupBoxList(m_elements);
}

bool CZTSelection::GetInnerMRB(XChPosition* position, CXObjList& list) const {
  for (CZTElement* element : m_elements) {
    auto* box = dynamic_cast<CZTBox*>(element);
    if (!box || !position || box->GetXObj() != static_cast<vlx::XObj*>(position)) continue;
    for (CZTBox* inner : box->GetMRBChildList()) list.AddTail(inner->GetXObj());
    return true;
  }
  return false;
}

bool CZTSelection::IsNeedSave(CViewUpdateInfo* info) const {
  if (!info) return false;
  if (info->IsNeedInit()) return true;
  if (!info->IsNeedLayout()) return false;
  return IsElementSelected(eztConnectorSegment) || IsElementSelected(eztField);
}

bool CZTSelection::IsPositions(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztBox; });
}
bool CZTSelection::IsConnectors(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztConnectorSegment; });
}
bool CZTSelection::IsAuxLines(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztAuxLine; });
}
bool CZTSelection::IsDrawing(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztFreeObj; });
}
bool CZTSelection::IsFreeLines(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztFreeObj && dynamic_cast<CZTFreeObjLine*>(e); });
}
bool CZTSelection::IsFreeBoxes(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztFreeObj && dynamic_cast<CZTFreeObjBox*>(e); });
}
bool CZTSelection::IsComments(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType() == eztComment && dynamic_cast<CZTComment*>(e); });
}
bool CZTSelection::IsOnlyComments(const CZTElementList& list) {
  bool any = false;
  for (CZTElement* e : list) {
    if (!e) continue;
    if (e->GetType() != eztComment) return false;
    any = true;
  }
  return any;
}
bool CZTSelection::IsLegend(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return e->GetType6() == eztLegend; });
}
bool CZTSelection::IsLegendItems(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) { return dynamic_cast<CZTLegendItem*>(e) != nullptr; });
}
bool CZTSelection::AreAllItmsLegends(const CZTElementList& list) {
  return !list.IsEmpty() && std::all_of(list.begin(), list.end(), [](CZTElement* e) { return e && e->GetType6() == eztLegend; });
}

bool CZTSelection::IsMRB(const CZTElementList& list) {
  return anyOf(list, [](CZTElement* e) {
    auto* position = dynamic_cast<XChPosition*>(e->GetXObj());
    return position && (position->GetFlags(1) & CZTGroupBox::kMultiRecord);
  });
}

bool CZTSelection::HasTextFields() const {
  return anyOf(m_elements, [](CZTElement* e) {
    const int type = FieldTypeOf(e);
    return type >= eftText && type <= eftAmount;
  });
}

bool CZTSelection::HasDateTimeFields() const {
  return anyOf(m_elements, [](CZTElement* e) { return FieldTypeOf(e) == eftDate; });
}

bool CZTSelection::HasPictureFields() const {
  return anyOf(m_elements, [](CZTElement* e) { return FieldTypeOf(e) == eftPicture; });
}

bool CZTSelection::HasTextAnywhere() const {
  for (CZTElement* e : m_elements) {
    if (!e || FieldTypeOf(e) == eftPicture) continue;
    switch (e->GetType()) {
      case eztBox:
      case eztTitle:
      case eztHeader:
      case eztField:
        return true;
      case eztFreeObj:
        if (auto* box = dynamic_cast<CZTFreeObjBox*>(e); box && box->IsTextKind()) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

bool CZTSelection::HasHiddenObjects() const {
  return anyOf(m_elements, [](CZTElement* e) { return isBoxOrLine(e) && isHidden(e); });
}

bool CZTSelection::HasShownObjects() const {
  return anyOf(m_elements, [](CZTElement* e) { return isBoxOrLine(e) && !isHidden(e); });
}

bool CZTSelection::GetFreeObjects(CZTElementList& list) const {
  for (CZTElement* e : m_elements)
    if (e && e->GetType() == eztFreeObj && dynamic_cast<CZTFreeObj*>(e)) list.AddTail(e);
  return !list.IsEmpty();
}

bool CZTSelection::GetSelected(CZTElementList& list, int type) const {
  for (CZTElement* e : m_elements)
    if (e && e->GetType() == type) list.AddTail(e);
  return !list.IsEmpty();
}

bool CZTSelection::GetBoxList(CZTBoxList& list) const {
  for (CZTElement* e : m_elements)
    if (auto* box = e && e->GetType() == eztBox ? dynamic_cast<CZTBox*>(e) : nullptr) list.AddTail(box);
  return !list.IsEmpty();
}

bool CZTSelection::GetBoxList(CXObjList& list) const {
  CZTBoxList boxes(false);
  GetBoxList(boxes);
  for (CZTBox* box : boxes)
    if (vlx::XObj* object = box->GetXObj()) list.AddTail(object);
  return list.GetCount() > 0;
}

bool CZTSelection::GetBoundRect(CDRect& rect, bool freeObjectsOnly, bool drawRects) const {
  bool any = false;
  for (CZTElement* e : m_elements) {
    if (!e || (freeObjectsOnly && !dynamic_cast<CZTFreeObj*>(e))) continue;
    CDRect part;
    if (drawRects) {
      part = e->GetDrawRect();
    } else {
      // An element without selection information would join the union at the origin.
      CSelectionInfo info(const_cast<CZTSelection*>(this));
      if (!e->GetSelInfo(info)) continue;
      part = info.GetRect();
    }
    part = normalised(part);
    if (any) {
      rect.UnionRect(rect, part);
    } else {
      rect = part;
      any = true;
    }
  }
  if (!any) rect = CDRect();
  return any;
}

bool CZTSelection::RemoveComments() {
  CZTElementList comments(false);
  GetSelected(comments, eztComment);
  for (CZTElement* comment : comments) RemoveElement(comment, false);
  return !comments.IsEmpty();
}

void CZTSelection::Render(Gdiplus::Graphics* g, CViewInfo* vi, const CZTChart* chart) {
  if (!chart || !g || (vi && vi->IsPanMode()) || !IsScreenDrawing(*g, vi)) return;
  bool first = true;
  for (CZTElement* element : m_elements) {
    if (!element || element->GetType() == eztComment) continue;
    CSelectionInfo info(this);
    info.SetActive(first);
    first = false;
    if (element->GetSelInfo(info)) chart->DrawSelRect(g, vi, info, element);
  }
}

bool CZTElement::IsSelect(CZTSelection* selection) const { return selection ? selection->IsSelect(this) : IsSelect(); }
