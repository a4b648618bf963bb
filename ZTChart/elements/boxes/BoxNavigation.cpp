// Moving from box to box, finding the fields and labels of a box's content, and what dropping
// a new box at a point of a box would insert.
#include <algorithm>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"

namespace {

constexpr EFieldType kPictureField = EFieldType(5);

// The boxes a user moves through: shown and hidden ones in walk order, without the boxes of
// collapsed branches and the inner boxes of multi-record boxes.
std::vector<CZTBox*> navigationList(IElementChart* chart) {
  CZTBoxList list(false);
  if (chart) chart->GetVisibleAndHiddenPositions(list);
  return {list.begin(), list.end()};
}

bool isCandidate(const CZTBox* box, bool skip) { return box->IsSelectable() && !(skip && box->IsIntermediate()); }

// The box to move from: an inner box moves as its head box.
const CZTBox* movingBox(const CZTBox* box) {
  const auto* inner = dynamic_cast<const CZTMRBInnerBox*>(box);
  return inner && inner->GetMRBHeadBox() ? inner->GetMRBHeadBox() : box;
}

// The first box after start that qualifies; with wrap the list is run once more from its head,
// start included. Null when start is not in the list.
template <class Boxes, class Qualifies>
CZTBox* firstAfter(const Boxes& boxes, const CZTBox* start, bool wrap, Qualifies qualifies) {
  bool met = false;
  for (int run = 0; run < (wrap ? 2 : 1); ++run)
    for (CZTBox* box : boxes) {
      if (met && qualifies(box)) return box;
      if (box == start) met = true;
    }
  return nullptr;
}

template <class Qualifies>
CZTBox* step(const CZTBox* start, IElementChart* chart, bool backwards, bool wrap, Qualifies qualifies) {
  const std::vector<CZTBox*> boxes = navigationList(chart);
  if (backwards) {
    const std::vector<CZTBox*> reversed(boxes.rbegin(), boxes.rend());
    return firstAfter(reversed, start, wrap, qualifies);
  }
  return firstAfter(boxes, start, wrap, qualifies);
}

CZTBox* stepBox(const CZTBox* box, bool skip, bool backwards) {
  return step(movingBox(box), box->GetZTChart(), backwards, true, [skip](const CZTBox* b) { return isCandidate(b, skip); });
}

CZTBox* stepSameLevel(const CZTBox* box, bool skip, bool backwards) {
  const int level = box->GetLevel();
  return step(box, box->GetZTChart(), backwards, false,
              [skip, level](const CZTBox* b) { return isCandidate(b, skip) && b->GetLevel() == level; });
}

}  // namespace

CZTBox* CZTBox::GetNextBox(bool skip) { return stepBox(this, skip, false); }
CZTBox* CZTBox::GetPrevBox(bool skip) { return stepBox(this, skip, true); }
CZTBox* CZTBox::GetNextSameLevel(bool skip) { return stepSameLevel(this, skip, false); }
CZTBox* CZTBox::GetPrevSameLevel(bool skip) { return stepSameLevel(this, skip, true); }

CZTBox* CZTBox::GetFirstChild(bool skip) {
  // Every round either descends or moves from a co-manager to its group's first member and then
  // descends, so the search ends at the leaves.
  CZTGroupBox* node = this;
  while (node) {
    if (node->GetPositionKind() == kCoManager) {
      if (!node->GetParent() || node->GetParent()->GetChildList().IsEmpty()) return nullptr;
      node = node->GetParent()->GetChildList().GetHead();
    }
    const CZTGroupBoxList& children = node->GetChildList();
    if (children.IsEmpty()) return nullptr;
    CZTGroupBox* next = nullptr;
    for (auto it = children.begin(); it != children.end(); ++it) {
      CZTGroupBox* child = *it;
      // A co-box stands for the member after it.
      if (child->GetPositionKind() == kCoBox) {
        if (++it == children.end()) return nullptr;
        child = *it;
      }
      next = child;
      const LONG kind = child->GetPositionKind();
      if (kind < kCoManager || kind > kOrdinary) break;
      auto* box = dynamic_cast<CZTBox*>(child);
      if (box && isCandidate(box, skip)) return box;
    }
    node = next;
  }
  return nullptr;
}

// Content

namespace {

CZTBoxLayoutInfo* subLayoutOf(CZTBoxElement* element) {
  auto* subBox = dynamic_cast<CZTSubBox*>(element);
  return subBox ? subBox->GetSubBoxLayoutInfo() : nullptr;
}

bool isField(const CZTBoxElement* element) { return dynamic_cast<const CZTField*>(element) != nullptr; }
bool isLabel(const CZTBoxElement* element) { return dynamic_cast<const CZTLabel*>(element) != nullptr; }

// The elements of a layout from its head or its tail.
std::vector<CZTBoxElement*> elementsOf(const CZTBoxLayoutInfo& layout, bool fromTail) {
  std::vector<CZTBoxElement*> elements;
  for (const auto& element : layout.GetElements()) elements.push_back(element.get());
  if (fromTail) std::reverse(elements.begin(), elements.end());
  return elements;
}

// The first element the test takes, a sub-box's content searched where the sub-box stands.
template <class Test>
CZTBoxElement* findElement(const CZTBoxLayoutInfo* layout, bool fromTail, const Test& test) {
  if (!layout) return nullptr;
  for (CZTBoxElement* element : elementsOf(*layout, fromTail)) {
    if (CZTBoxLayoutInfo* inner = subLayoutOf(element)) {
      if (CZTBoxElement* hit = findElement(inner, fromTail, test)) return hit;
    } else if (test(element)) {
      return element;
    }
  }
  return nullptr;
}

// The same in the box's content, then in each of its inner boxes' own.
template <class Test>
CZTBoxElement* findInBox(const CZTBox& box, const CZTBoxLayoutInfo* layout, const Test& test) {
  if (CZTBoxElement* hit = findElement(layout ? layout : box.GetBoxLayoutInfo(), false, test)) return hit;
  for (const CZTBox* inner : box.GetMRBChildList())
    if (CZTBoxElement* hit = findElement(inner->GetBoxLayoutInfo(), false, test)) return hit;
  return nullptr;
}

bool anyElement(const CZTBox& box, CZTBoxLayoutInfo* layout, bool (*test)(CZTBoxElement*)) {
  return findElement(layout ? layout : box.GetBoxLayoutInfo(), false, test) != nullptr;
}

}  // namespace

CZTField* CZTBox::GetField(XChField* field, CZTBoxLayoutInfo* layout) const {
  if (!field) return nullptr;
  return static_cast<CZTField*>(findInBox(*this, layout, [field](CZTBoxElement* element) {
    auto* shown = dynamic_cast<CZTField*>(element);
    return shown && shown->GetXField() == field;
  }));
}

CZTLabel* CZTBox::GetLabel(short id, CZTBoxLayoutInfo* layout) const {
  return static_cast<CZTLabel*>(findInBox(*this, layout, [id](CZTBoxElement* element) {
    return element->GetType() == eztLabel && static_cast<CZTLabel*>(element)->GetOrder() == id;
  }));
}

CZTField* CZTBox::GetFirstField(CZTBoxLayoutInfo* layout) const {
  return static_cast<CZTField*>(findElement(layout ? layout : GetBoxLayoutInfo(), false, isField));
}

CZTField* CZTBox::GetLastField(CZTBoxLayoutInfo* layout) const {
  return static_cast<CZTField*>(findElement(layout ? layout : GetBoxLayoutInfo(), true, isField));
}

namespace {

// One tab step through a layout. met tells whether the element to move from has been passed;
// the records of a multi-record box follow its sub-box's content (precede it backwards).
struct CTabStep {
  const CZTLabel* from;
  bool crossRecords;
  bool fieldsOnly;
  bool backwards;

  CZTLabel* run(CZTBox& box, CZTBoxLayoutInfo* layout, bool& met, int stage) const {
    CZTBox* walked = &box;
    auto* inner = dynamic_cast<CZTMRBInnerBox*>(&box);
    if (crossRecords && inner && !inner->IsIntermediate() && inner->GetMRBHeadBox()) {
      walked = inner->GetMRBHeadBox();
      if (!layout) layout = walked->GetBoxLayoutInfo();
    } else if (!layout) {
      layout = box.GetBoxLayoutInfo();
    }
    if (!layout) return nullptr;
    const bool records = crossRecords && stage == 1;
    if (records && backwards)
      if (CZTLabel* hit = runRecords(*walked, met)) return hit;
    for (CZTBoxElement* element : elementsOf(*layout, backwards)) {
      if (CZTBoxLayoutInfo* nested = subLayoutOf(element)) {
        // The records follow the outermost sub-box alone: searched again from a nested sub-box
        // or from a record's own, they would come round again, or without end.
        if (CZTLabel* hit = run(*walked, nested, met, stage == 0 ? 1 : 2)) return hit;
        continue;
      }
      const bool counts = fieldsOnly ? isField(element) : isLabel(element);
      if (met && counts) return static_cast<CZTLabel*>(element);
      if (element == from) met = true;
    }
    if (records && !backwards) return runRecords(*walked, met);
    return nullptr;
  }

  CZTLabel* runRecords(CZTBox& head, bool& met) const {
    std::vector<CZTBox*> inners(head.GetMRBChildList().begin(), head.GetMRBChildList().end());
    if (backwards) std::reverse(inners.begin(), inners.end());
    for (CZTBox* record : inners) {
      // A record without content of its own would stand for the head box's and search it again.
      if (record->IsIntermediate() || !record->GetBoxLayoutInfo()) continue;
      if (CZTLabel* hit = run(*record, record->GetBoxLayoutInfo(), met, 2)) return hit;
    }
    return nullptr;
  }
};

CZTLabel* tabStep(CZTBox& box, const CTabStep& how, CZTBoxLayoutInfo* layout, bool* found, int stage) {
  bool met = found && *found;
  CZTLabel* hit = how.run(box, layout, met, stage);
  if (found) *found = met;
  return hit;
}

}  // namespace

CZTLabel* CZTBox::GetNextLabelOrField(CZTLabel* from, bool crossRecords, CZTBoxLayoutInfo* layout, bool* found, int stage,
                                      bool fieldsOnly) {
  return tabStep(*this, {from, crossRecords, fieldsOnly, false}, layout, found, stage);
}

CZTLabel* CZTBox::GetPrevLabelOrField(CZTLabel* from, bool crossRecords, CZTBoxLayoutInfo* layout, bool* found, int stage,
                                      bool fieldsOnly) {
  return tabStep(*this, {from, crossRecords, fieldsOnly, true}, layout, found, stage);
}

namespace {

// Where the box's content lies, as its cells see it.
struct CContentPlace {
  CDPoint box, text;
  CDSize boxSize, textSize;
  explicit CContentPlace(const CZTBox& owner) { owner.GetBoxAndTextPosition(box, boxSize, text, textSize); }
  CDPoint CellOrigin(const CZTBoxLayoutInfo& layout, const CZTBoxElement* element) const {
    return layout.GetCellOrigin(element, box, text, boxSize);
  }
};

CZTLabel* labelUnder(const CZTBoxLayoutInfo& layout, const CContentPlace& place, const CDPoint& point, CDRect* rect,
                     bool fieldsOnly) {
  for (CZTBoxElement* element : elementsOf(layout, false)) {
    if (!element->IsHitTestElement()) continue;
    const CDPoint cell = place.CellOrigin(layout, element);
    if (!CDRect(cell, layout.GetCellSize(element, place.boxSize)).PtInRect(point)) continue;
    if (CZTBoxLayoutInfo* nested = subLayoutOf(element)) {
      if (CZTLabel* hit = labelUnder(*nested, place, point, rect, fieldsOnly)) return hit;
      continue;
    }
    if (!(fieldsOnly ? isField(element) : isLabel(element))) continue;
    auto* label = static_cast<CZTLabel*>(element);
    const CDRect own(cell + label->GetOrigin(), label->GetSize());
    if (!own.PtInRect(point)) continue;
    if (rect) *rect = own;
    return label;
  }
  return nullptr;
}

bool isPictureField(CZTBoxElement* element) {
  auto* field = dynamic_cast<CZTField*>(element);
  return field && field->GetFieldType() == kPictureField;
}

bool isTextFieldOrLabel(CZTBoxElement* element) {
  if (element->GetType() == eztLabel) return true;
  auto* field = dynamic_cast<CZTField*>(element);
  return field && field->GetFieldType() != EFieldType(0) && field->GetFieldType() != kPictureField;
}

}  // namespace

CZTLabel* CZTBox::GetFieldOrLabel(const CDPoint& point, CDRect* rect, bool fieldsOnly, CZTBoxLayoutInfo* layout) const {
  if (!layout) layout = GetBoxLayoutInfo();
  if (!layout) return nullptr;
  if (CZTLabel* hit = labelUnder(*layout, CContentPlace(*this), point, rect, fieldsOnly)) return hit;
  for (const CZTBox* inner : GetMRBChildList())
    if (CZTLabel* hit = inner->GetFieldOrLabel(point, rect, fieldsOnly, nullptr)) return hit;
  return nullptr;
}

CZTField* CZTBox::GetField(const CDPoint& point, CDRect* rect) const {
  return dynamic_cast<CZTField*>(GetFieldOrLabel(point, rect, true, nullptr));
}

CDRect CZTBox::GetFieldRect(const CZTLabel* element) const {
  if (!element) return {};
  const CZTBoxLayoutInfo* layout = element->GetBoxLayoutInfo();
  const CDPoint cell = layout ? CContentPlace(*this).CellOrigin(*layout, element) : CDPoint();
  return {cell + element->GetOrigin(), element->GetSize()};
}

bool CZTBox::HasPictureField(CZTBoxLayoutInfo* layout) const { return anyElement(*this, layout, isPictureField); }

bool CZTBox::HasTextFieldOrLabel(CZTBoxLayoutInfo* layout) const { return anyElement(*this, layout, isTextFieldOrLabel); }

CZTField* CZTBox::getSinglePictureField() const {
  if (!GetBoxLayoutInfo()) return nullptr;
  CZTField* single = nullptr;
  for (const auto& element : GetBoxLayoutInfo()->GetElements()) {
    if (!isPictureField(element.get())) continue;
    if (single) return nullptr;
    single = static_cast<CZTField*>(element.get());
  }
  return single;
}

// What may be done at the box

bool CZTBox::IsInsertAfterEnable() const { return IsSelectable() && !IsClone(); }

bool CZTBox::IsInsertMRBChildEnable() const { return !IsMRBInnerBox() && IsMultiRecord() && IsSelectable() && !IsClone(); }

// A co-manager's subordinates go to its co-manager group, which must not have been split off.
bool CZTBox::IsInsertAsChildEnable() const {
  if (!IsSelectable() || GetChildSubChart()) return false;
  XPtr<XChPosition> group;
  return !GetXPosition()->GetCoManagerGroup(&group) || !group || !group->HasSubChart();
}

namespace {

// Upper half (at the middle included) inserts a record before, lower half after.
EDropAction recordHalf(const CDRect& rect, const CDPoint& point) {
  return point.y <= rect.top + rect.Height() / 2 ? edaRecordBefore : edaRecordAfter;
}

// Along the axis the parent sets its children on: from and to are the box's extent, at the
// point's coordinate; side picks the side-by-side codes.
EDropAction peerDrop(double at, double from, double to, bool side, bool child, bool peers) {
  const double length = to - from;
  const EDropAction before = side ? edaBeforeSide : edaBeforeAbove;
  const EDropAction after = side ? edaAfterSide : edaAfterBelow;
  if (child) {
    if (peers && at < from + length / 4) return before;
    if (!peers) return edaChild;
    return at > to - length / 4 ? after : edaChild;
  }
  if (!peers) return edaNone;
  if (at <= from + length / 2) return before;
  return at > to - length / 2 ? after : edaNone;
}

}  // namespace

EDropAction CZTBox::GetDropAction(const CDPoint& point, bool recordsOff) const {
  const CDRect rect = GetRect(false);
  if (!rect.PtInRect(point)) return edaNone;
  const double w = rect.Width(), h = rect.Height();
  if (!recordsOff) {
    if (IsInsertMRBChildEnable()) {
      if (IsSubboxMode()) return recordHalf(GetFirstSubBoxRect(), point);
      if (CDRect(rect.left + w / 4, rect.top, rect.right - w / 4, rect.bottom - h / 4).PtInRect(point)) return edaAddRecord;
    }
    if (IsMRBInnerBox()) return recordHalf(rect, point);
  }
  const bool peers = IsInsertAfterEnable();
  const bool child = IsInsertAsChildEnable();
  if (GetParent() && IsHorizontalBeforeAfter()) return peerDrop(point.x, rect.left, rect.right, true, child, peers);
  return peerDrop(point.y, rect.top, rect.bottom, false, child, peers);
}
