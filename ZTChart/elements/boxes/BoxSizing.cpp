// Sizing the boxes from their content before the makers place them: each box alone, then the
// passes that bring the peer columns of siblings and the boxes of a level to common sizes.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "elements/content/CItemLooks.h"
#include "platform/gdi/ReferenceDevice.h"
#include "vlx/ILSBoxLayout.h"

namespace {

constexpr double kTiny = 1e-6;
// Position flag of a box that keeps the size it is given.
constexpr DWORD kFixedSize = 0x1000000;
// A control string needs room beside it.
constexpr double kControlStringWidths = 2.5;

// The entry of the per-level tables a box reads and writes.
int levelIndex(const CZTBox& box) { return box.GetLevel() - 1 + box.GetBoxDemote(); }

// Calls f with each node whose children a pass handles: the node, then, depth first, every child
// that is not collapsed. Kept off the call stack, so deep trees cannot overflow it.
template <class F>
void forEachOpenNode(CZTGroupBox* start, F f) {
  std::vector<CZTGroupBox*> pending{start};
  while (!pending.empty()) {
    CZTGroupBox* node = pending.back();
    pending.pop_back();
    f(*node);
    const auto& children = node->GetChildList();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (*it && !(*it)->IsCollapsed()) pending.push_back(*it);
  }
}

template <class F>
void forEachChildBox(CZTGroupBox& node, F f) {
  for (CZTGroupBox* child : node.GetChildList())
    if (auto* box = child->AsBox()) f(*box);
}

// The engine layout FieldsLayout lays the content out with: the override, the request's, or the position's.
vlxl6::ILSBoxLayout* contentLayout(const CZTBox& box, ILayoutInfo* info, vlxl6::ILSBoxLayout* override) {
  if (override) return override;
  if (vlxl6::ILSBoxLayout* requested = info ? info->GetLSBoxLayout() : nullptr) return requested;
  return box.GetPositionLayout();
}

}  // namespace

// --- One box ---

void CZTBox::Layout(CLayoutInfo* info) {
  if (info && info->IsForceFieldsLayout()) m_bFieldsLaidOut = false;
  IElementChart* chart = GetZTChart();
  CSizingWalk* walk = chart ? &chart->GetLayoutCache().GetSizingWalk() : nullptr;
  if (walk && !walk->Marking()) walk = nullptr;
  // Sized by the walk before with the input and content it has now, at its level's width then.
  const bool same = walk && walk->Following() && m_bFieldsLaidOut && isKept(CBoxInput::kSized) &&
                    (!IsAutoWidth() || walk->LevelStands(levelIndex(*this)));
  if (same && isKept(CBoxInput::kSizeStands)) return keepWalkSize(info);
  SetDottedLineAreaSize();
  m_bDownDrill = GetChildSubChart() != nullptr;
  m_extents = CDRect();
  // The margins come from the layout about to be used: the box may have no content layout yet,
  // or one made with another.
  vlxl6::ILSBoxLayout* requested = info ? info->GetLSBoxLayout() : nullptr;
  vlxl6::ILSBoxLayout* layout = requested ? requested : GetPositionLayout();
  computeMargins(layout, !requested);
  const bool inChart = chart != nullptr;
  m_bFixedSize = (GetPositionFlags() & kFixedSize) != 0;
  const CDSize minimum = GetMinSize(inChart);
  const double controlString = GetControlStringSize(false);
  CDSize size = IsAutoWidth() && !IsTemporary() ? CDSize() : minimum;
  if (info && IsAutoWidth()) {
    const double level = info->GetLevelWidth(levelIndex(*this));
    if (level >= kTiny) {
      const CDRect outer(0.0, 0.0, level, level);
      const double inner = std::max(0.0, innerRect(outer, controlString).Width());
      if (inner >= size.cx) size.cx = inner;
    }
  }
  fieldsLayout(info, size, layout, controlString);
  if (m_bFixedSize && size.cx > kTiny && size.cx + kTiny <= m_innerSize.cx) m_innerSize.cx = size.cx;
  takeFullSize(controlString);
  m_adjustedSize = m_fullSize;
  boxesChanged();
  if (info && IsAutoWidth()) info->SetBoxSize(this);
  if (walk) markWalkSize(*walk, same);
}

CZTBox::CPlacedAnswers CZTBox::PlacedAnswers() const {
  CPlacedAnswers a{};
  Border(a[0], a[1], a[2], a[3]);
  TopFieldYPos(a[4]);
  BtmFieldYPos(a[5]);
  size_t at = 6;
  for (const bool second : {false, true}) {
    a[at] = IsBelowField(second, a[at + 1]) ? 1.0 : 0.0;
    a[at + 2] = IsAboveField(second, a[at + 3]) ? 1.0 : 0.0;
    at += 4;
  }
  return a;
}

bool CZTBox::AnswersAsBefore(const CPlacedAnswers& before) const {
  const CPlacedAnswers now = PlacedAnswers();
  return std::equal(now.begin(), now.end(), before.begin(),
                    [](double x, double y) { return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y); });
}

bool CZTBox::SizesAlone() const {
  // An auto-width box takes its level's width, peer columns their siblings' widths; drill labels,
  // cell borders, lists of further managers and records measure otherwise.
  if (IsAutoWidth() || IsMultiRecord() || m_bDownDrill || m_bUpDrill || m_bCellBorder ||
      GetDottedLineAreaSize() != CDSize() || !GetParent())
    return false;
  // The sizing walks the boxes below open branches alone.
  for (const CZTGroupBox* above = GetParent(); above->GetParent(); above = above->GetParent())
    if (above->IsCollapsed()) return false;
  return std::none_of(GetParent()->GetChildList().begin(), GetParent()->GetChildList().end(), [](CZTGroupBox* child) {
    const CZTBox* box = child->AsBox();
    CZTBoxLayoutInfo* layout = box ? box->GetBoxLayoutInfo() : nullptr;
    return layout && layout->GetIsPeerColWidth();
  });
}

bool CZTBox::MeasureInPlace(CLayoutInfo& info, CDSize& size) {
  if (!SizesAlone()) return false;
  // The chart cleared the size as it heard of the change.
  const CDSize placed = size;
  m_adjustedSize = placed;
  const CPlacedAnswers before = PlacedAnswers();
  const CDRect extents = m_extents;
  Layout(&info);
  size = m_adjustedSize;
  m_extents = extents;
  m_adjustedSize = placed;
  return SizesAlone() && AnswersAsBefore(before);
}

void CZTBox::keepWalkSize(CLayoutInfo* info) {
  m_extents = CDRect();
  m_adjustedSize = m_fullSize;
  boxesChanged();
  if (info && IsAutoWidth()) info->SetBoxSize(this);
}

void CZTBox::markWalkSize(CSizingWalk& walk, bool same) {
  // The levels that the box raised may have another width now, for the boxes after it.
  if (!same && walk.Following() && IsAutoWidth()) walk.Changed(GetLevel() + (IsDemoteGroup() ? 1 : 0) - 1);
  // A list of further managers shows their text, and a multi-record box its records' content:
  // input that changes with other boxes.
  if (IsMultiRecord() || GetDottedLineAreaSize() != CDSize()) return;
  // A measure that the next sizing would not answer as it stands (drill labels, cell borders on
  // the edge) is made again.
  const bool stands = !m_bDownDrill && !m_bUpDrill && !m_bCellBorder;
  keep(stands ? CBoxInput::kSized | CBoxInput::kSizeStands : CBoxInput::kSized);
}

void CZTBox::takeFullSize(double controlString) {
  unkeep(CBoxInput::kSizeStands);
  const CDRect outer = outerRect(CDRect(CDPoint(), m_innerSize), controlString);
  m_fullSize = CDSize(outer.Width(), outer.Height() + aboveHeight() + belowHeight());
}

void CZTBox::CalcSizeAfterAdjustment(CLayoutInfo* info) {
  const double controlString = GetControlStringSize(false);
  const CDRect inner = innerRect(GetBorderRect(false), controlString);
  CDSize size = inner.Size();
  fieldsLayout(info, size, nullptr, controlString);
  takeFullSize(controlString);
  m_adjustedSize.cy = m_fullSize.cy;
  boxesChanged();
}

bool CZTBox::reuseLayoutInfo(double width) {
  for (CZTBoxLayoutInfo* cached : {m_pFirstLayoutInfo.get(), m_pSecondLayoutInfo.get()}) {
    if (cached && std::abs(cached->GetGivenWidth() - width) <= kTiny) {
      setCurrent(cached);
      return true;
    }
  }
  return false;
}

void CZTBox::deleteLayoutInfos() {
  setCurrent(nullptr);
  m_pFirstLayoutInfo.reset();
  m_pSecondLayoutInfo.reset();
}

CZTBoxLayoutInfo::CMeasuredFor CZTBox::measuredRequest(const ILayoutInfo& info, vlxl6::ILSBoxLayout* layout,
                                                      const CDSize& given) const {
  CZTBoxLayoutInfo::CMeasuredFor request;
  request.content = m_iContentVersion;
  request.layout = layout;
  request.given = given;
  request.showNames = info.IsShowNames();
  request.reserveSpace = info.IsReserveSpace();
  request.dpi = CReferenceDevice::Dpi();
  const IElementChart* chart = GetZTChart();
  request.extText = chart && chart->IsExtTextMode();
  request.valid = true;
  return request;
}

bool CZTBox::reuseMeasured(const CZTBoxLayoutInfo::CMeasuredFor& request, CDSize& size) {
  for (CZTBoxLayoutInfo* cached : {m_pFirstLayoutInfo.get(), m_pSecondLayoutInfo.get()}) {
    if (!cached) continue;
    const CZTBoxLayoutInfo::CMeasuredFor& m = cached->GetMeasuredFor();
    // The size asked for comes out of the box's place, so it may differ in its last digits.
    if (m.IsSameRequest(request) && std::abs(m.given.cx - request.given.cx) <= kTiny &&
        std::abs(m.given.cy - request.given.cy) <= kTiny) {
      setCurrent(cached);
      size = m.answered;
      return true;
    }
  }
  return false;
}

CZTBoxLayoutInfo* CZTBox::staleLayoutInfo(const CZTBoxLayoutInfo::CMeasuredFor& request) const {
  for (CZTBoxLayoutInfo* cached : {GetBoxLayoutInfo(), m_pFirstLayoutInfo.get(), m_pSecondLayoutInfo.get()}) {
    if (!cached) continue;
    const CZTBoxLayoutInfo::CMeasuredFor& m = cached->GetMeasuredFor();
    if (m.valid && !m.IsSameRequest(request)) return cached;
  }
  return nullptr;
}

void CZTBox::takeContentSize(const CDSize& content, double controlString) {
  m_innerSize = content;
  m_innerSize.cy += controlString;
  m_innerSize.cx = std::max(m_innerSize.cx, kControlStringWidths * controlString);
}

void CZTBox::FieldsLayout(ILayoutInfo* info, CDSize& size, vlxl6::ILSBoxLayout* layout) {
  fieldsLayout(info, size, layout, GetControlStringSize(false));
}

void CZTBox::fieldsLayout(ILayoutInfo* info, CDSize& size, vlxl6::ILSBoxLayout* layout, double controlString) {
  unkeep(CBoxInput::kSizeStands);
  size.cy = std::max(0.0, size.cy - controlString);
  const bool editing = info && info->GetEditableField();
  // Sizes measured before belong to the content as it was.
  if (!m_bFieldsLaidOut) {
    ++m_iContentVersion;
    unkeep(CBoxInput::kSized);
  }
  if (m_bFieldsLaidOut) {
    if (IsMultiRecord() && info && info->IsClearBoxElements()) {
      deleteLayoutInfos();
      for (CZTBox* inner : GetMRBChildList()) inner->ForceFieldsLayout();
    } else if (IsMultiRecord()) {
      for (CZTBoxLayoutInfo* cached : {m_pFirstLayoutInfo.get(), m_pSecondLayoutInfo.get()})
        if (cached) cached->ClearInitCellOrigin();
    }
    if (info && info->IsBoxWidthOrExternal() && !editing && !info->IsPeerColumnSet() && !info->IsClearBoxElements() &&
        reuseLayoutInfo(size.cx)) {
      m_innerSize = GetBoxLayoutInfo()->GetSize();
      m_innerSize.cy += controlString;
      return;
    }
  }
  if (editing && GetBoxLayoutInfo()) {
    // The field being edited keeps its elements: only the current layout info stays.
    if (m_current == kFirstInfo) {
      m_pSecondLayoutInfo.reset();
    } else {
      m_pFirstLayoutInfo = std::move(m_pSecondLayoutInfo);
      m_current = kFirstInfo;
    }
  }
  layout = contentLayout(*this, info, layout);
  // Unchanged content asked for the same size answers as it did; a multi-record box's records
  // lay themselves out anew, and a drill label sets the box's label height for the size.
  const bool plain = info && !editing && !info->IsPeerColumnSet() && !IsMultiRecord() && !m_bDownDrill && !m_bUpDrill;
  CZTBoxLayoutInfo::CMeasuredFor request;
  if (plain) request = measuredRequest(*info, layout, size);
  if (plain && reuseMeasured(request, size)) {
    takeContentSize(GetBoxLayoutInfo()->GetSize(), controlString);
    return;
  }
  CDSize content;
  if (layout) {
    // Elements built anew may go where a measure for another request was kept, which no layout
    // would take again; the measures of this request stay.
    CZTBoxLayoutInfo* stale = plain && info->IsClearBoxElements() ? staleLayoutInfo(request) : nullptr;
    if (stale) {
      setCurrent(stale);
    } else if (!GetBoxLayoutInfo()) {
      m_pFirstLayoutInfo = std::make_unique<CZTBoxLayoutInfo>();
      setCurrent(m_pFirstLayoutInfo.get());
    } else if (m_pFirstLayoutInfo && !m_pSecondLayoutInfo && info && !editing && !info->IsPeerColumnSet() &&
               !info->IsShowNames()) {
      m_pSecondLayoutInfo = std::move(m_pFirstLayoutInfo);
      m_pFirstLayoutInfo = std::make_unique<CZTBoxLayoutInfo>();
      setCurrent(m_pFirstLayoutInfo.get());
    }
    GetBoxLayoutInfo()->Init6(info, this, layout, size);
    // Cell borders on the box's edge take their room from the margins in the pass itself.
    if (plain && !m_bCellBorder) {
      request.answered = size;
      GetBoxLayoutInfo()->SetMeasuredFor(request);
    } else {
      // A measure kept in the info may no longer be its content's: the next sizing walk cannot
      // count on answering as the last one did.
      unkeep(CBoxInput::kSized);
    }
    content = GetBoxLayoutInfo()->GetSize();
  }
  takeContentSize(content, controlString);
  m_bFieldsLaidOut = true;
}

// --- The passes over the tree ---

int CZTGroupBox::CountChildsBox(int& deepest, bool skipCollapsed, int depth) const {
  int count = 0;
  std::vector<std::pair<const CZTGroupBox*, int>> pending{{this, depth}};
  while (!pending.empty()) {
    const auto [node, nodeDepth] = pending.back();
    pending.pop_back();
    const auto& children = node->GetChildList();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      const CZTGroupBox* child = *it;
      int childDepth = nodeDepth;
      if (!child->IsGroup()) {
        ++count;
        childDepth = nodeDepth + 1;
        deepest = std::max(deepest, childDepth);
      }
      if (!skipCollapsed || !child->IsCollapsed()) pending.emplace_back(child, childDepth);
    }
  }
  return count;
}

bool CZTGroupBox::CalcChildrenSizes(CLayoutInfo* info, bool* autoSized) {
  const CItemLooks::CScope looks;
  IElementChart* chart = info ? GetZTChart() : nullptr;
  CSizingWalk* walk = chart ? &chart->GetLayoutCache().GetSizingWalk() : nullptr;
  if (walk) walk->Begin(*info, IsRoot() && chart->Stamps().InOutermostLayout(), chart->IsExtTextMode());
  bool peers = false, automatic = false;
  forEachOpenNode(this, [info, &peers, &automatic](CZTGroupBox& node) {
    forEachChildBox(node, [info, &peers, &automatic](CZTBox& box) {
      // A demoted group sizes its boxes as levels deeper than the tree counted. A box reads and
      // raises only its own level and those above, so each box covers its levels as it comes.
      if (info) info->CoverLevel(std::max(levelIndex(box), box.GetLevel() - 1 + (box.IsDemoteGroup() ? 1 : 0)));
      box.Layout(info);
      CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
      peers = peers || (layout && layout->GetIsPeerColWidth());
      automatic = automatic || box.IsAutoWidth();
    });
  });
  if (walk) walk->End();
  if (autoSized) *autoSized = automatic;
  return peers;
}

void CZTGroupBox::PeerColumnSize(CLayoutInfo* info) {
  const CItemLooks::CScope looks;
  forEachOpenNode(this, [info](CZTGroupBox& node) {
    forEachChildBox(node, [&](CZTBox& box) {
      CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
      if (!layout || !layout->GetIsPeerColWidth()) return;
      // Under the root the widths of earlier passes stay.
      if (node.GetParent()) layout->GetPeerColWidths().clear();
      forEachChildBox(node, [&](CZTBox& sibling) {
        if (const CZTBoxLayoutInfo* columns = sibling.GetBoxLayoutInfo()) layout->WidenPeerColWidths(*columns);
      });
      if (info) info->SetPeerColumnSet(true);
      box.Layout(info);
      if (info) info->SetPeerColumnSet(false);
    });
  });
}

namespace {

// Whether boxes of the box's level show a control string, so that one without it is centred as
// if it had one.
bool levelShowsControlString(const CZTBox& box, const CLayoutInfo& info) {
  if (info.GetControlStrings().empty()) {
    const IElementChart* chart = box.GetZTChart();
    return chart && box.GetLevel() + box.GetBoxDemote() < chart->GetLevelCount();
  }
  return info.IsLevelControlString(levelIndex(box));
}

void widenToLevel(CZTBox& box, CLayoutInfo& info) {
  if (!box.IsAutoWidth()) return;
  const int k = levelIndex(box);
  CDSize adjusted = box.GetAdjustedSize();
  if (adjusted.cx + kTiny < info.GetLevelWidth(k)) {
    box.SetAdjustedSize(info.GetLevelWidth(k), adjusted.cy);
    box.CalcSizeAfterAdjustment(&info);
    adjusted = box.GetAdjustedSize();
  }
  if (box.IsAutoHeight() && !box.IsMultiRecord()) info.RaiseLevelHeight(k, adjusted.cy);
}

void centreInLevel(CZTBox& box, CLayoutInfo& info) {
  if (!box.IsAutoHeight() || !box.IsAutoWidth()) return;
  CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
  const double level = info.GetLevelHeight(levelIndex(box));
  const CDSize adjusted = box.GetAdjustedSize();
  if (adjusted.cy + kTiny >= level) {
    if (layout) layout->SetContentOffset(0.0);
    return;
  }
  double content = adjusted.cy;
  if (!box.IsControlString(true) && levelShowsControlString(box, info)) content += box.GetControlStringSize(true);
  if (layout) layout->SetContentOffset(std::max(0.0, (level - content) / 2));
  box.SetAdjustedSize(adjusted.cx, level);
}

}  // namespace

void CZTGroupBox::AutoAdjustSize(CLayoutInfo* info, bool secondPass) {
  if (!info) return;
  forEachOpenNode(this, [&](CZTGroupBox& node) {
    forEachChildBox(node, [&](CZTBox& box) {
      if (secondPass) centreInLevel(box, *info);
      else widenToLevel(box, *info);
    });
  });
}
