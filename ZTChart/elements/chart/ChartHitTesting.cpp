// Which element of the chart lies under a point or inside a rectangle: the selected lines and
// comments first, then boxes drawn last, connectors, auxiliary lines, free objects, the page
// lines and the titles.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "elements/chart/ChartSettings.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"

namespace {

// The element flags of the filter.
constexpr int kBoxes = eztBox;
constexpr int kFreeObjects = eztFreeObj;
constexpr int kConnectors = eztConnectorSegment;
constexpr int kAuxLines = eztAuxLine;
constexpr int kTitle = eztTitle;
constexpr int kHeaders = eztHeader;
constexpr int kPageLines = eztMargins;
constexpr int kFields = eztField;

// Header and footer parts are tried left, right, centre, each row on its own.
constexpr int kHeaderOrder[] = {1, 3, 2, 4, 6, 5};

using Record = std::unique_ptr<CElHitTestInfo>;

bool strictlyInside(const CDRect& r, const CDPoint& p) { return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom; }

bool overlaps(const CDRect& a, const CDRect& b) {
  return !(a.right < b.left || a.left > b.right || a.bottom < b.top || a.top > b.bottom);
}

bool isHandle(int hot) { return (hot >= ehtTopLeft && hot <= ehtLeft) || hot == ehtAuxLine; }

// What one test asks for, as the record holds it.
struct CProbe {
  const CDPoint& point;
  CViewInfo* vi;
  int levels;

  bool withHandles() const { return levels >= 2; }
  bool withRecord() const { return levels == 2; }
  Record RecordOf(CZTElement& element, int hot) const {
    return Record(withRecord() ? element.CreateElHitTestInfo(point, EHitTestType(hot), vi) : nullptr);
  }
  // The element's hot spot, or its body: whether it is hit.
  bool Hits(CZTElement& element, int& hot) const {
    hot = withHandles() ? element.PtInSelector(point, vi) : 0;
    return hot != 0 || element.PtIn(point, vi);
  }
};

bool hitOne(CZTElement& element, const CProbe& probe, CHitTestInfo& info) {
  int hot = 0;
  if (!probe.Hits(element, hot)) return false;
  info.SetHit(&element, probe.RecordOf(element, hot));
  return true;
}

// A list's members from its tail, so that what was drawn last is tried first.
template <class List>
auto fromTail(const List& list) {
  using Member = std::remove_cv_t<std::remove_reference_t<decltype(*list.rbegin())>>;
  return std::vector<Member>(list.rbegin(), list.rend());
}

// Widens the bound to hold the rectangle.
void takeRect(CZTGroupBox::CBranchBound& bound, const CDRect& r) {
  const CDRect normal(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                      std::max(r.top, r.bottom));
  if (bound.any) bound.rect.UnionRect(bound.rect, normal);
  else bound.rect = normal;
  bound.any = true;
}

void takeBound(CZTGroupBox::CBranchBound& bound, const CZTGroupBox::CBranchBound& part) {
  if (part.any) takeRect(bound, part.rect);
  bound.open = bound.open || part.open;
}

// Measures what each branch holds, the nodes below first, when something in it moved or changed:
// own(node, bound) adds the node's own part.
template <class Own>
void measureBranches(CZTGroupBox& root, CZTGroupBox::CBranchBound& (CZTGroupBox::*member)() const, unsigned stamp,
                     Own own) {
  if ((root.*member)().stamp == stamp) return;
  std::vector<CZTGroupBox*> order{&root};
  for (size_t next = 0; next < order.size(); ++next)
    for (CZTGroupBox* child : order[next]->GetChildList())
      if (child) order.push_back(child);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    CZTGroupBox& node = **it;
    CZTGroupBox::CBranchBound bound;
    bound.stamp = stamp;
    own(node, bound);
    for (const CZTGroupBox* child : node.GetChildList())
      if (child) takeBound(bound, (child->*member)());
    (node.*member)() = bound;
  }
}

// Whether the point lies farther than reach outside the branch's rectangle, where nothing of it is hit.
bool missesBranch(const CZTGroupBox::CBranchBound& bound, const CDPoint& p, double reach) {
  if (!bound.any) return true;
  if (bound.open) return false;
  return p.x < bound.rect.left - reach || p.x > bound.rect.right + reach || p.y < bound.rect.top - reach ||
         p.y > bound.rect.bottom + reach;
}

// Boxes

struct CBoxSearch {
  const CProbe& probe;
  const CChartStyle* style;  // null when the chart style cannot be read
  double reach;              // how far outside its body a box's handles are hit
  EHitTestType hot = ehtNone;
  CZTField* field = nullptr;

  // The drill button of the side, or one of its labels, strictly inside.
  bool OnDrill(const CZTBox& box, bool up) const {
    if (strictlyInside(box.GetDrillRect(up, probe.vi), probe.point)) return true;
    if (!style || style->drillLabel == CChartStyle::DRILL_NONE) return false;
    return strictlyInside(box.GetDrillLabelRect(up, probe.vi, *style, false), probe.point) ||
           strictlyInside(box.GetDrillLabelRect(up, probe.vi, *style, true), probe.point);
  }
  bool Hits(CZTBox& box) {
    field = nullptr;
    hot = probe.withHandles() ? box.PtInSelector(probe.point, probe.vi, &field) : ehtNone;
    if (hot == ehtNone && box.IsDownDrill() && OnDrill(box, false)) hot = ehtDrillDown;
    if (hot == ehtNone && box.IsUpDrill() && OnDrill(box, true)) hot = ehtDrillUp;
    return hot != ehtNone || box.PtIn(probe.point, probe.vi);
  }
  static int Test(CZTGroupBox* node, void* context) {
    auto* box = node->AsBox();
    return box && static_cast<CBoxSearch*>(context)->Hits(*box);
  }
  // The box's body; its drill marks and inner boxes lie where the branch's rectangle cannot tell.
  static void Own(CZTGroupBox& node, CZTGroupBox::CBranchBound& bound) {
    const CZTBox* box = node.AsBox();
    if (!box) return;
    double width = 0.0, height = 0.0;
    box->AdjustedSize(width, height);
    takeRect(bound, CDRect(box->GetPosition(), CDSize(width, height)));
    bound.open = bound.open || box->IsDownDrill() || box->IsUpDrill() || box->IsMRBInnerBox() ||
                 !box->GetMRBChildList().IsEmpty();
  }
  static int Misses(CZTGroupBox* node, void* context) {
    const auto& search = *static_cast<CBoxSearch*>(context);
    return missesBranch(node->GetBranchBoxes(), search.probe.point, search.reach);
  }
};

// An intermediate box stands back for what lies behind it, except on its marks.
bool countsForIntermediate(const CElHitTestInfo* record) {
  if (!record) return true;
  switch (record->GetHitTestType()) {
    case ehtExpand:
    case ehtCollapse:
    case ehtDrillDown:
    case ehtDrillUp:
    case ehtComment: return true;
    default: return false;
  }
}

bool hitBox(CZTChart& chart, const CProbe& probe, CHitTestInfo& info) {
  CChartStyle style;
  const bool styled = ReadChartStyle(&chart, style);
  // A little more than the boxes' own tests reach, against rounding.
  const double reach = (probe.withHandles() ? CZTBox::GetHandleReach(probe.vi) : 0.0) * (1 + 1e-9) + 1e-9;
  CBoxSearch search{probe, styled ? &style : nullptr, reach};
  // The handles of selected pictures are not held by their boxes' bodies.
  const CZTSelection* selection = probe.vi ? probe.vi->GetSelection() : nullptr;
  const bool fields = selection && selection->GetSelectionType() == eslFields;
  CZTGroupBox* root = chart.GetRootGroupBox();
  const unsigned boxes = chart.GetLayoutCache().GetStamps().Boxes();
  if (root && !fields) measureBranches(*root, &CZTGroupBox::GetBranchBoxes, boxes, CBoxSearch::Own);
  auto* box = dynamic_cast<CZTBox*>(
      chart.FindFirstOfRight(CBoxSearch::Test, kWalkHidden | kWalkInnerBoxes, &search, fields ? nullptr : CBoxSearch::Misses));
  if (!box) return false;
  Record record = probe.RecordOf(*box, search.hot);
  if (fields) {
    auto* named = dynamic_cast<CBoxHitTestInfo*>(record.get());
    CZTElement* inside = search.hot != ehtNone ? search.field : named ? named->GetElement() : nullptr;
    if (!inside) return false;
    info.SetHit(inside, std::move(record));
    return true;
  }
  if (box->IsIntermediate() && !countsForIntermediate(record.get())) return false;
  info.SetHit(box, std::move(record));
  return true;
}

// Connectors, the first hit segment of the first node in tree order.

struct CSegmentSearch {
  const CProbe& probe;
  double reach;  // how far beside its line a piece or its handles are hit
  CZTConnectorSegment* found = nullptr;
  static int Test(CZTGroupBox* node, void* context) {
    auto& search = *static_cast<CSegmentSearch*>(context);
    const CZTConnector& connector = node->GetConnector();
    for (int i = 0; i < connector.SegmentCount(); ++i) {
      int hot = 0;
      if (search.probe.Hits(*connector.GetAt(i), hot)) {
        search.found = connector.GetAt(i);
        return 1;
      }
    }
    return 0;
  }
  static int Misses(CZTGroupBox* node, void* context) {
    const auto& search = *static_cast<CSegmentSearch*>(context);
    return missesBranch(node->GetBranchLines(), search.probe.point, search.reach);
  }
};

bool hitConnector(CZTChart& chart, const CProbe& probe, CHitTestInfo& info) {
  CZTGroupBox* root = chart.GetRootGroupBox();
  if (!root) return false;
  const unsigned lines = chart.GetLayoutCache().GetStamps().Lines();
  measureBranches(*root, &CZTGroupBox::GetBranchLines, lines, [](CZTGroupBox& node, auto& bound) {
    const CZTConnector& connector = node.GetConnector();
    for (int i = 0; i < connector.SegmentCount(); ++i)
      if (const CZTConnectorSegment* segment = connector.GetAt(i))
        takeRect(bound, segment->GetDrawRect(std::max(segment->GetLineWidth() / 2, 0.0)));
  });
  const CDSize handle = probe.vi ? probe.vi->GetABSSize(3, 3) : CDSize();
  // A little more than the pieces' own tests reach, against rounding.
  CSegmentSearch search{probe, std::max(handle.cx, handle.cy) * (1 + 1e-9) + 1e-9};
  if (!chart.FindFirstOf(CSegmentSearch::Test, kWalkHidden, &search, CSegmentSearch::Misses)) return false;
  return hitOne(*search.found, probe, info);
}

bool hitFreeObjects(CZTChart& chart, const CProbe& probe, CHitTestInfo& info, bool masterPageOnly) {
  if (!masterPageOnly)
    for (CZTFreeObj* object : fromTail(chart.GetFreeObjList()))
      if (object && object->GetXDrawing() && hitOne(*object, probe, info)) return true;
  for (CZTFreeObj* object : fromTail(chart.GetFreeMPObjList())) {
    if (!object || !object->GetXDrawing()) continue;
    // Seen from the chart, a master-page object is there only for its link.
    if (!masterPageOnly && !object->IsHyperLink()) continue;
    if (!hitOne(*object, probe, info)) continue;
    if (!masterPageOnly) {
      info.SetRunLinkOnly(true);
      if (probe.withRecord()) {
        Record record(info.GetElHitTestInfo() ? info.GetElHitTestInfo()->Clone() : std::make_unique<CElHitTestInfo>());
        record->SetHitTestType(ehtLink);
        info.SetHit(object, std::move(record));
      }
    }
    return true;
  }
  return false;
}

bool hitTitles(CZTChart& chart, const CProbe& probe, CHitTestInfo& info, int flags) {
  if (chart.IsLockTitleHitTest()) return false;
  const auto titled = [&](CZTTitle* title, EHitTestType hot) {
    if (!title || !title->PtIn(probe.point, probe.vi)) return false;
    info.SetHit(title, probe.RecordOf(*title, hot));
    return true;
  };
  if ((flags & kTitle) && titled(chart.GetTitle(0), ehtText)) return true;
  if (flags & kHeaders)
    for (const int part : kHeaderOrder)
      if (titled(chart.GetTitle(part), ehtNone)) return true;
  return false;
}

// Rectangle tests

struct CRectCollect {
  const CDRect& rect;
  CViewInfo* vi;
  std::vector<CZTGroupBox*> nodes;
  static void Take(CZTGroupBox* node, void* context) { static_cast<CRectCollect*>(context)->nodes.push_back(node); }
};

void collectFields(CZTBox& box, CRectCollect& collect, CHitTestGroupInfo& info) {
  const CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
  if (!layout || !overlaps(box.GetRect(false), collect.rect)) return;
  for (const auto& element : layout->GetElements())
    if (dynamic_cast<CZTField*>(element.get()) && element->InRect(collect.rect, collect.vi)) info.AddElement(element.get());
}

}  // namespace

bool CZTChart::VerifyHit(CZTElement* element, const CDPoint& point, CHitTestInfo& info, bool acceptBody, CViewInfo* vi) {
  if (!element) return false;
  info.SetHit(info.GetHitElement(), nullptr);
  const int hot = info.GetLevel() == 2 ? element->PtInSelector(point, vi) : 0;
  if (hot == 0 && !element->PtIn(point, vi)) return false;
  const CProbe probe{point, vi, info.GetLevel()};
  info.SetHit(element, probe.RecordOf(*element, hot));
  return acceptBody || isHandle(hot);
}

bool CZTChart::HitTest(const CDPoint& point, CHitTestInfo& info, CViewInfo* vi, CHitTestFilter* filter) {
  if (!IsValid()) return false;
  info.Clear();
  info.SetRunLinkOnly(false);
  info.SetPt(point);
  if (filter) {
    info.SetLevels(filter->GetTypeMask());
    info.SetElFlags(filter->GetSecond());
  }
  const int flags = info.GetElFlags();
  const bool masterPageOnly = vi && vi->IsMasterPageOnly();
  const CProbe probe{point, vi, info.GetLevel()};
  if (CZTSelection* selection = vi ? vi->GetSelection() : nullptr; selection && (flags & kFreeObjects))
    for (CZTElement* element : fromTail(selection->GetSelectionList())) {
      const int type = element ? element->GetType() : eztElement;
      if ((type == eztAuxLine || type == eztFreeObj || type == eztComment) &&
          VerifyHit(element, point, info, type == eztComment, vi))
        return true;
    }
  if (!masterPageOnly) {
    if ((flags & kBoxes) && hitBox(*this, probe, info)) return true;
    if ((flags & kConnectors) && hitConnector(*this, probe, info)) return true;
    if (flags & kAuxLines)
      for (CZTAuxLine* line : fromTail(m_auxLines))
        if (line && hitOne(*line, probe, info)) return true;
  }
  if ((flags & kFreeObjects) && hitFreeObjects(*this, probe, info, masterPageOnly)) return true;
  if ((flags & kPageLines) && IsShowPageLines() && m_margins.PtIn(point, vi)) {
    info.SetHit(&m_margins, Record(probe.withRecord() ? new CElHitTestInfo(EHitTestType(vi ? vi->GetMarginHit() : 0)) : nullptr));
    return true;
  }
  if (hitTitles(*this, probe, info, flags)) return true;
  info.Clear();
  return false;
}

bool CZTChart::HitTest(const CDRect& rect, CHitTestGroupInfo& info, CViewInfo* vi, CHitTestFilter* filter) {
  if (!IsValid()) return false;
  info.Clear();
  info.SetRect(rect);
  info.SetViewInfo(vi);
  if (filter) info.SetFlags(filter->GetSecond());
  const int flags = info.GetFlags();
  CRectCollect collect{rect, vi, {}};
  ForEachBox(CRectCollect::Take, kWalkHidden, &collect);
  if (flags & kFields)
    for (CZTGroupBox* node : collect.nodes)
      if (auto* box = dynamic_cast<CZTBox*>(node)) collectFields(*box, collect, info);
  if (flags & kBoxes)
    for (CZTGroupBox* node : collect.nodes)
      if (auto* box = dynamic_cast<CZTBox*>(node); box && !box->IsIntermediate() && box->InRect(rect, vi)) info.AddElement(box);
  if (flags & kConnectors)
    for (CZTGroupBox* node : collect.nodes)
      for (int i = 0; i < node->GetConnector().SegmentCount(); ++i)
        if (CZTConnectorSegment* segment = node->GetConnector().GetAt(i); segment->InRect(rect, vi)) info.AddElement(segment);
  if (flags & kFreeObjects)
    for (CZTFreeObj* object : vi && vi->IsMasterPageOnly() ? m_mpFreeObjects : m_freeObjects)
      if (object && object->InRect(rect, vi)) info.AddElement(object);
  if (flags & kAuxLines)
    for (CZTAuxLine* line : m_auxLines)
      if (line && line->InRect(rect, vi)) info.AddElement(line);
  return !info.IsEmpty();
}
