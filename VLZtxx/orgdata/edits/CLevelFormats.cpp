#include "orgdata/edits/CLevelFormats.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "vlx/XCast.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {

constexpr LONG kDeepestLevel = 15;
constexpr LONG kAllMembers = -1;
constexpr LONG kNoSpacingMember = ~0x10;
constexpr LONG kL6PosMembers = 0x1;
constexpr LONG kPosLayoutMembers = 0x102F0;
constexpr LONG kLineMembers = 0x7F;
constexpr LONG kLineShadowMembers = 0x3F;
// Names of several record writes made as one, apart from every kind.
constexpr LONG kBoxRecordWrites = -1, kFieldRecordWrites = -2;

// Where a level's design entries are: the list for the key (-1: the box, else a field id) of the
// level's design in a chart, found through the chart's lookup of design items where it has one.
struct DesignAt {
  DesignAt(XChart* chart, LONG level, LONG key) : chart(chart), tree(XCast<XChartTree>(chart)), level(level), key(key) {}

  CDataUnknown* Item(EXProperty kind, XPtr<XChDesignItem>& keep) const {
    return tree ? tree->GetDesignItem(level, key, kind) : FindDesignItem(chart, level, key, kind, keep);
  }

  XChart* chart;
  XChartTree* tree;
  LONG level, key;
};

// A design that names no layout leaves the box its own.
bool NamesNoLayout(XProperty& property) {
  if (property.GetPropId() != XP_L6_POS) return false;
  const auto* layouts = XCast<const CL6PosStyle>(&property);
  return layouts && (layouts->members & kL6PosMembers) && !layouts->layout;
}

// The design's entry of the kind read into the entry, with every member of the mask that it sets:
// the design copies only those. The entry's own type keeps its member calls direct.
template <class Style, EXProperty Kind>
bool ReadEntry(const DesignAt& design, CScopedProp<Style, Kind>& entry, LONG mask = kAllMembers) {
  XPtr<XChDesignItem> keep;
  CDataUnknown* item = design.Item(Kind, keep);
  if (!item) return false;
  entry.SetMembers(mask == kAllMembers ? 0 : mask);
  return item->ReadProp(&entry, 0);
}

// The entry limited to the mask, written to the target when it sets any of those members.
template <class Style, EXProperty Kind>
void WriteMasked(CDataUnknown& target, CScopedProp<Style, Kind>& entry, LONG mask) {
  if (!(entry.GetMembers() & mask)) return;
  entry.SetMembers(entry.GetMembers() & mask);
  if (!NamesNoLayout(entry)) target.CallWriteProp(&entry);
}

// The design's entry of the kind, limited to the mask, written to the target when it sets any of
// its members. The entry lives in this scope: every new box takes a dozen.
template <class Style, EXProperty Kind>
void Put(CDataUnknown& target, const DesignAt& design, LONG mask = kAllMembers) {
  CScopedProp<Style, Kind> entry;
  if (ReadEntry(design, entry, mask)) WriteMasked(target, entry, mask);
}

// What of a box or shown field decides the records a write of a design entry gives it, and the
// records it holds.
XChartTree::EntryWrite HeldBy(CPosition& box) {
  static_assert(CPosition::kFormatCount <= std::size(XChartTree::EntryWrite{}.records));
  XChartTree::EntryWrite held{};
  held.shape = box.GetKind();
  for (int which = 0; which < CPosition::kFormatCount; ++which) held.records[which] = box.Format(CPosition::EFormat(which));
  return held;
}

XChartTree::EntryWrite HeldBy(CFieldFmt& field) {
  constexpr LONG kTextField = 0x100, kPictureField = 0x101;  // apart from every box kind
  static_assert(CFieldFmt::rCount <= std::size(XChartTree::EntryWrite{}.records));
  XChartTree::EntryWrite held{};
  held.shape = field.IsPicture() ? kPictureField : kTextField;
  for (int ref = 0; ref < CFieldFmt::rCount; ++ref) held.records[ref] = field.GetRef(CFieldFmt::ERef(ref));
  return held;
}

bool SameRecords(const XChartTree::EntryWrite& a, const XChartTree::EntryWrite& b) {
  return std::equal(std::begin(a.records), std::end(a.records), std::begin(b.records));
}

// A write runs as the last one of the same entry to a target of the same shape and records only
// outside a read and a replay, and with the target's values loaded.
bool MayRepeat(CDataUnknown& target) {
  XDataFactory* factory = target.GetFactory();
  return factory && !factory->IsSuspended() && !factory->IsReplaying() && !(target.GetOnDemand() & CDataUnknown::kOnDemandValues);
}

// Writes that only swap the target's format records, named by the kind. Most leave the target as
// it was, and writes that did so are not made again while the chart's revision stays: the same
// entries give a target of the same shape and records the same records again.
template <class Target, class Writes>
void WriteRecords(Target& target, const DesignAt& design, LONG kind, Writes&& writes) {
  XChartTree* tree = design.tree;
  if (!tree || !MayRepeat(target)) return writes();
  XChartTree::EntryWrite write = HeldBy(target);
  write.level = design.level, write.key = design.key, write.kind = kind;
  if (tree->WroteNothing(write)) return;
  const std::uint64_t revision = tree->EntryWritesRevision();
  writes();
  if (SameRecords(HeldBy(target), write)) tree->KeepWroteNothing(write, revision);
}

// Put for a kind whose write only swaps the target's format records.
template <class Style, EXProperty Kind, class Target>
void PutRecords(Target& target, const DesignAt& design, LONG mask = kAllMembers) {
  WriteRecords(target, design, Kind, [&] { Put<Style, Kind>(target, design, mask); });
}

// The property of the kind as the box fills it, limited to the members.
XPtr<XProperty> Filled(CPosition* box, EXProperty kind, LONG members) {
  XPtr<XProperty> property;
  if (!box || !XCreateProp(&property, kind)) return {};
  property->SetMembers(members);
  if (!box->ReadProp(property.get(), 0)) return {};
  property->SetMembers(property->GetMembers() & members);
  return property;
}

// The one chart given, else every chart of the box's hierarchy; a call leaves the charts as they are.
class CChartsOf {
public:
  CChartsOf(CPosition* box, XChart* only) : m_only(only), m_hierarchy(only ? nullptr : CTreeEdits::HierarchyOf(box)) {}

  template <class Fn>
  void ForEach(Fn&& call) const {
    if (m_only) return call(m_only);
    if (m_hierarchy) m_hierarchy->ForEachChart([&call](XChart* chart) { call(chart); });
  }

private:
  XChart* const m_only;
  const XPtr<CHierarchy> m_hierarchy;
};

// A field's writes also go as one, as do a box's record writes below.
void ApplyToField(CFieldFmt& field, XChart* chart, LONG level) {
  const DesignAt design(chart, level, field.GetId());
  WriteRecords(field, design, kFieldRecordWrites, [&] {
    if (field.IsPicture()) {
      PutRecords<CZtImageStyle, XP_IMAGE>(field, design);
      PutRecords<CShadowStyle, XP_IMAGE_SHADOW>(field, design);
    } else {
      PutRecords<CShadowStyle, XP_TEXT_SHADOW>(field, design);
      PutRecords<CTextStyle, XP_TEXT>(field, design);
    }
  });
}

// The fields by id, as the box's iterator hands them out, each held while it takes its writes.
void ApplyToFields(CPosition* box, XChart* chart, LONG level) {
  const CChildMap& fields = box->ShownFields();
  CChildMap::Entry entry;
  for (LONG next = std::numeric_limits<LONG>::min(); fields.NextFrom(next, entry); next = entry.first + 1) {
    if (const XPtr<CFieldFmt> field(XCast<CFieldFmt>(entry.second)); field) ApplyToField(*field, chart, level);
    if (entry.first == std::numeric_limits<LONG>::max()) break;
  }
}

// The design a box takes for its level in one chart, and its branch entry read once for the
// co-manager test and the branch write.
struct LevelDesign {
  LevelDesign(XChart* chart, LONG level) : at(chart, level, -1), hasBranch(ReadEntry(at, branch)) {}

  DesignAt at;
  CScopedProp<CBranchLayout, XP_BRANCH_LAYOUT> branch;
  const bool hasBranch;
};

// A design whose branches are in the co-manager layout gives the box that layout in every chart;
// the design's branch style is then left out.
bool TakesCoManagerLayout(CPosition* box, const LevelDesign& design) {
  if (!design.hasBranch || !(design.branch.GetMembers() & CBranchLayout::M_STYLE) ||
      (design.branch.style & 0x1F) != CPosition::kCoManagerStyle)
    return false;
  if (box->GetKind() != CPosition::kCoManager)
    if (const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(box))
      CTreeEdits(*hierarchy).SetBranchStyle(box, CPosition::kCoManagerStyle, -1);
  return true;
}

// Without the group distance a spacing write only swaps the box's own record, unless the box
// hands it on: a co-manager's goes to its group, a co-manager group's to its members and a
// linked box's to its link, whatever the box held.
bool SpacingStaysOwn(CPosition& box) {
  const LONG kind = box.GetKind();
  return kind != CPosition::kCoManager && kind != CPosition::kCoManagerGroup && !box.LinkBox();
}

void ApplyToBox(CPosition* box, LevelDesign& design, bool keepStyle) {
  const LONG kind = box->GetKind();
  const DesignAt& at = design.at;
  if (kind != CPosition::kCoManager && design.hasBranch)
    WriteMasked(*box, design.branch, keepStyle ? ~CBranchLayout::M_STYLE : kAllMembers);
  if (SpacingStaysOwn(*box)) PutRecords<CSpacingStyle, XP_SPACING>(*box, at, kNoSpacingMember);
  else Put<CSpacingStyle, XP_SPACING>(*box, at, kNoSpacingMember);
  if (kind != CPosition::kCoManagerGroup) {
    PutRecords<CL6PosStyle, XP_L6_POS>(*box, at, kL6PosMembers);  // the box's layout only
    Put<CPosLayout, XP_POS_LAYOUT>(*box, at, kPosLayoutMembers);
  }
  const auto records = [&] {
    if (kind != CPosition::kCoManagerGroup) {
      PutRecords<CShadowStyle, XP_BOX_SHADOW>(*box, at);
      PutRecords<CBoxStyle, XP_BOX>(*box, at);
    }
    PutRecords<CLineStyle, XP_LINE>(*box, at);
    PutRecords<CShadowStyle, XP_LINE_SHADOW>(*box, at);
  };
  // The kind the box came with decides which it takes: they go as one while the box keeps it.
  if (box->GetKind() == kind) WriteRecords(*box, at, kBoxRecordWrites, records);
  else records();
}

}  // namespace

LONG CLevelFormats::LevelOf(CPosition* box) {
  switch (box ? box->GetKind() : -1) {
    case CPosition::kCoManagerGroup:
    case CPosition::kCoManager:
    case CPosition::kOrdinary: return vlxutils::GetPositionLevel(box, kDeepestLevel);
    case CPosition::kAssistant: return 0;
    default: return -1;
  }
}

bool CLevelFormats::Apply(CPosition* box, XChart* chart) {
  CPosition* own = box ? box->FindCounterpartLink(nullptr) : nullptr;
  if (!own) return true;
  const LONG level = LevelOf(own);
  const CChartsOf charts(own, chart);
  charts.ForEach([&](XChart* each) {
    if (CPosition* at = own->FindCounterpart(each)) ApplyToFields(at, each, level);
  });
  LevelDesign ownDesign(own->Chart(), level);
  const bool keepStyle = TakesCoManagerLayout(own, ownDesign);
  charts.ForEach([&](XChart* each) {
    CPosition* at = own->FindCounterpart(each);
    if (!at) return;
    if (each == own->Chart()) ApplyToBox(at, ownDesign, keepStyle);
    else {
      LevelDesign design(each, level);
      ApplyToBox(at, design, keepStyle);
    }
  });
  return true;
}

bool CLevelFormats::ApplyToGroupNode(CPosition* node, XChart* chart) {
  CPosition* own = node ? node->FindCounterpart(nullptr) : nullptr;
  if (!own) return true;
  const bool assistants = own->BranchStyle() == CPosition::kAssistantsStyle;
  constexpr LONG kStyles = CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_STYLE;
  CChartsOf(own, chart).ForEach([&](XChart* each) {
    CPosition* at = own->FindCounterpart(each);
    CPosition* above = at ? at->GetParentBox() : nullptr;  // the parent's counterpart in that chart
    const XPtr<XProperty> branch = Filled(above, XP_BRANCH_LAYOUT, kStyles);
    auto* layout = branch ? XCast<CBranchLayout>(branch.get()) : nullptr;
    if (!at || !layout) return;
    if (assistants) layout->style = layout->branchOption;
    if ((layout->style & 0x1F) == CPosition::kCoManagerStyle) layout->style = 0;
    branch->SetMembers(CBranchLayout::M_STYLE);
    at->CallWriteProp(branch.get());
    for (auto [kind, members] : {std::pair{XP_LINE, kLineMembers}, {XP_LINE_SHADOW, kLineShadowMembers}})
      if (const XPtr<XProperty> line = Filled(above, kind, members)) at->CallWriteProp(line.get());
  });
  return true;
}

}  // namespace vlx
