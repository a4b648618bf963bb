#include "orgdata/boxes/CPositionProps.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/XChartTree.h"
#include "orgdata/boxes/CPositionCaches.h"
#include "orgdata/boxes/EditPosStyleLayouts.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kAllAsked = -1;
constexpr LONG kNotSet = 0x100;  // a branch style the box does not show as one
constexpr LONG kLineReported = 0x2;
constexpr LONG kLineFromParent = 0x8;
constexpr LONG kIncomingConnector = 1;  // the line from the parent, which a free-form box reroutes

constexpr LONG kCoBoxMember = 0x8000;  // the position layout's member of the co-box bit

// Members of the position layout that stand for bits of the flag word.
struct FlagMember {
  LONG member;
  DWORD bits;
};

constexpr FlagMember kFlagMembers[] = {
    {0x2, 0x8000FF},    {0x8, 0x2000},      {0x10, 0x200},          {0x20, 0x400},
    {0x40, 0x800},      {0x80, 0x1000},     {0x100, 0x100},         {0x2000, 0x200000},
    {0x4000, 0x100000}, {kCoBoxMember, CPosition::kCoBox}, {0x10000, 0x1000000},
};

// The members a filled property offers for editing, by kind.
constexpr LONG kBoxEditable = 0x1F, kShadowEditable = 0x3F, kLineEditable = 0x3D, kLineConnectorWord = 0x80;
constexpr LONG kBranchEditable = 0x7, kSpacingEditable = 0x1F, kPosLayoutEditable = 0x1E7F8;

// Placements of a group node by its group-layout value.
constexpr DWORD kPlacements[] = {0, 0x20000, 0x10000, 0x24000, 0x14000};

LONG AskedOf(XProperty* property) { return property->GetMembers() ? property->GetMembers() : kAllAsked; }

}  // namespace

CPosition* CPositionProps::branchSource() const {
  CPosition* parent = m_box.GetParentBox();
  return m_box.GetKind() == CPosition::kCoManager && parent && parent->m_coManagerGroup ? parent->m_coManagerGroup : &m_box;
}

CPosition* CPositionProps::spacingSource() const {
  CPosition* parent = m_box.GetParentBox();
  if (m_box.GetKind() == CPosition::kGroupNode && parent) return parent;
  return branchSource();
}

LONG CPositionProps::FillParts(const CPosition& from, XProperty* property, std::initializer_list<Part> parts, LONG asked) {
  LONG filled = 0;
  for (const Part& part : parts) filled |= FillFormatPart(from.Format(part.format), property, asked & part.members);
  property->SetMembers(filled);
  return filled;
}

bool CPositionProps::fillLine(XProperty* property, LONG asked) {
  const bool group = m_box.GetKind() == CPosition::kGroupNode;
  const LONG own = group ? 0xF & ~kLineFromParent : 0xF;
  LONG filled = FillParts(m_box, property, {{CPosition::kLine, own}, {CPosition::kArrow1, 0x10}, {CPosition::kArrow2, 0x20}},
                          asked & ~kLineReported);
  CPosition* parent = m_box.GetParentBox();
  if (group && parent) filled |= FillFormatPart(parent->Format(CPosition::kLine), property, asked & kLineFromParent);
  if (asked & CLineStyle::M_FREE_FORM) filled |= fillFreeFormBits(property);
  property->SetMembers(filled | (asked & kLineReported));  // the line's second member always reads as 0
  return true;
}

// The incoming line's free-form bits; a box in the layout has none.
LONG CPositionProps::fillFreeFormBits(XProperty* property) {
  auto* line = XCast<CLineStyle>(property);
  if (!line) return 0;
  const DWORD bits = (m_box.m_flags & CPosLayout::F_FREE_FORM) ? incomingFreeFormBits() : 0;
  line->lineKind = static_cast<int32_t>((static_cast<DWORD>(line->lineKind) & ~CLineStyle::kFreeFormBits) | bits);
  return CLineStyle::M_FREE_FORM;
}

// Connector 1 keeps them, made or kept as a value.
DWORD CPositionProps::incomingFreeFormBits() {
  if (m_box.KeepsConnector(kIncomingConnector))
    return m_box.KeptConnector(kIncomingConnector).word & CConnectorState::kExtensionBits;
  XPtr<XChConnector> connector;
  CScopedProp<CLineStyle, XP_LINE> read;
  read.SetMembers(CLineStyle::M_FREE_FORM);
  if (!m_box.GetConnector(kIncomingConnector, &connector) || !connector || !GetObjectProp(connector.get(), &read) ||
      !(read.members & CLineStyle::M_FREE_FORM))
    return 0;
  return static_cast<DWORD>(read.lineKind) & CLineStyle::kFreeFormBits;
}

// Made for the change, so that it is recorded for undo; the connector takes the bits only while
// the box is free-form.
void CPositionProps::assignFreeFormBits(const CLineStyle& line) {
  XPtr<XChConnector> connector;
  auto* made = m_box.GetConnector(kIncomingConnector, &connector) ? XCast<CDataUnknown>(connector.get()) : nullptr;
  const DWORD bits = static_cast<DWORD>(line.lineKind) & CLineStyle::kFreeFormBits;
  if (made) made->SetValueById(CConnectorState::kExtensionValue, &bits, 0);
}

void CPositionProps::fillBranch(CBranchLayout& style, LONG asked) const {
  const CPosition& source = *branchSource();
  const bool group = m_box.GetKind() == CPosition::kGroupNode;
  LONG filled = 0;
  if ((asked & CBranchLayout::M_BRANCH_OPTION) && !group) style.branchOption = source.m_assistantsStyle, filled |= CBranchLayout::M_BRANCH_OPTION;
  if (asked & CBranchLayout::M_STYLE) {
    const bool grouped = (source.m_flags & CPosition::kHasDepartments) || (source.m_flags & CPosition::kCoBox);
    style.style = grouped ? kNotSet : source.m_branchStyle;
    filled |= CBranchLayout::M_STYLE;
  }
  if (asked & CBranchLayout::M_DISPLACEMENT) style.displacement = source.m_branchPair, filled |= CBranchLayout::M_DISPLACEMENT;
  style.members = filled;
}

void CPositionProps::fillPosLayout(CPosLayout& style, LONG asked) const {
  LONG filled = 0;
  DWORD flags = 0;
  for (const FlagMember& entry : kFlagMembers)
    if (asked & entry.member) flags |= m_box.m_flags & entry.bits, filled |= entry.member;
  style.flags = flags;
  if (asked & CPosLayout::M_POS_CODE) style.posCode = m_box.GetKind(), filled |= CPosLayout::M_POS_CODE;
  if (asked & CPosLayout::M_MIN_SIZE) {
    style.minSize = m_box.IsReal() ? m_box.m_boxSize : std::pair<double, double>{0, 0};
    filled |= CPosLayout::M_MIN_SIZE;
  }
  if (asked & CPosLayout::M_BOX_DISPLACEMENT) style.boxDisplacement = m_box.m_layoutPair, filled |= CPosLayout::M_BOX_DISPLACEMENT;
  if (asked & CPosLayout::M_POS_CODE2) style.posCode2 = m_box.m_slotIndex, filled |= CPosLayout::M_POS_CODE2;
  style.members = filled;
}

bool CPositionProps::fillPosLayout(CPosLayout* style, LONG asked, CPositionCaches* resolved) const {
  if (m_box.GetKind() == CPosition::kGroupNode) return false;
  if (!style) return true;
  fillPosLayout(*style, asked);
  if (resolved && m_box.IsReal()) resolved->FillPosLayout(*style, asked);
  return true;
}

// A co-manager group draws no box of its own: fixed values, with the frame colour of its format.
void CPositionProps::fillCoManagerGroupLook(const CPosition& group, XProperty* property, LONG asked) {
  if (auto* box = XCast<CBoxStyle>(property)) {
    const LONG colour = FillFormatPart(group.Format(CPosition::kBoxFormat), property, asked & CBoxStyle::M_LINE_COLOR);
    if (asked & CBoxStyle::M_SHAPE) box->shape = SHAPE_RECTANGLE;
    if (asked & CBoxStyle::M_STYLE) box->style = BORDER_NONE;
    if (asked & CBoxStyle::M_LINE_STYLE) box->lineStyle = static_cast<ELineStyle>(0x12000);
    if (asked & CBoxStyle::M_BACKGROUND) box->background.SetStyle(CBackground::STYLE_NONE), box->background.picture = XPtr<vlxpu::IPUPicture>();
    box->members = colour | (asked & 0x17);
  } else if (auto* shadow = XCast<CShadowStyle>(property)) {
    shadow->style = SHADOW_NONE, shadow->offsetHorizontal = 0.0, shadow->offsetVertical = 0.0;
    shadow->direction = SHADOW_RIGHT_DOWN, shadow->shadowColor = 0, shadow->hiliteColor = 0xFFFFFF;
    shadow->members = asked & 0x3F;
  }
}

// A fill without a picture of its own is aligned to the box and takes the project's picture.
void CPositionProps::completeBackground(XProperty* property) const {
  if (auto* style = XCast<CBoxStyle>(property)) completeBackground(*style);
}

void CPositionProps::completeBackground(CBoxStyle& style) const {
  if (!(style.members & CBoxStyle::M_BACKGROUND)) return;
  CBackground& fill = style.background;
  if (fill.style == CBackground::STYLE_NONE || fill.style == CBackground::STYLE_SIMPLE) fill.fillFlags = CBackground::kAlignToBox;
  XProject* project = m_box.m_pFactory ? m_box.m_pFactory->GetProject() : nullptr;
  if (!fill.picture && project) project->GetPictureStore(&fill.picture);
}

// What a typed read through a property gives, without the property: the asked members copied
// from the held style into a record that is otherwise new.
template <class Style, EXProperty Kind>
bool CPositionProps::readHeldLook(Style& style) {
  const auto* held = XCast<const XPropT<Style>>(CPositionCaches(m_box).HeldLook(Kind));
  if (!held) return false;
  const LONG copied = (style.members ? style.members : kAllAsked) & held->members;
  // Asked and held whole, as the chart asks, the record is the held one.
  if (copied == Style::kAllMembers) {
    style = static_cast<const Style&>(*held);
  } else {
    Style read(0);
    if (copied) read.CopyMasked(*held, copied);
    style = static_cast<Style&&>(read);
  }
  style.members = copied & Style::kMaskLimit;
  if constexpr (Kind == XP_BOX) completeBackground(style);
  return true;
}

namespace {

// A typed read as ReadTypedStyle makes it, filled by fill(record, asked members) in place of a
// property's filling; the record read is a property only where records fill it.
template <class Style, class Read = Style, class FillFn>
bool ReadTyped(Style& style, FillFn fill) {
  Read read{};
  const bool answered = fill(read, style.members ? style.members : kAllAsked);
  const LONG filled = answered ? read.members : 0;
  style = static_cast<Style&&>(read);
  style.members = filled;
  return answered;
}

}  // namespace

bool CPositionProps::ReadPosLayout(CPosLayout& style, bool resolved) {
  CPositionCaches caches(m_box);
  resolved = caches.Resolves(XP_POS_LAYOUT, resolved);
  return ReadTyped(style, [&](CPosLayout& read, LONG asked) { return fillPosLayout(&read, asked, resolved ? &caches : nullptr); });
}

bool CPositionProps::ReadSpacing(CSpacingStyle& style, bool resolved) {
  CPositionCaches caches(m_box);
  resolved = caches.Resolves(XP_SPACING, resolved);
  return ReadTyped<CSpacingStyle, CScopedProp<CSpacingStyle, XP_SPACING>>(style, [&](auto& read, LONG asked) {
    return fillSpacing(&read, &read, asked, resolved ? &caches : nullptr), true;
  });
}

bool CPositionProps::ReadBranchLayout(CBranchLayout& style) {
  return ReadTyped(style, [&](CBranchLayout& read, LONG asked) { return fillBranch(read, asked), true; });
}

void CPositionProps::takeResolvedLayout(CL6PosStyle& style, CPositionCaches& caches) {
  style.layout = XPtr<XObj>(caches.LayoutSource());
  style.members |= CL6PosStyle::M_LAYOUT;
}

bool CPositionProps::ReadResolvedLayout(CL6PosStyle& style) {
  CPositionCaches caches(m_box);
  if (style.members != CL6PosStyle::M_LAYOUT || !m_box.IsReal() || !caches.Resolves(XP_L6_POS, true)) return false;
  return ReadTyped(style, [&](CL6PosStyle& read, LONG) { return takeResolvedLayout(read, caches), true; });
}

bool CPositionProps::ReadHeldLook(CBoxStyle& style) { return readHeldLook<CBoxStyle, XP_BOX>(style); }
bool CPositionProps::ReadHeldLook(CShadowStyle& style) { return readHeldLook<CShadowStyle, XP_BOX_SHADOW>(style); }

bool CPositionProps::fillLook(XProperty* property, LONG asked, CPositionCaches* resolved) {
  const bool box = property->GetPropId() == XP_BOX;
  if (m_box.GetKind() == CPosition::kCoManagerGroup) fillCoManagerGroupLook(m_box, property, asked);
  else if (!m_box.IsReal()) return false;
  else if (resolved) resolved->FillLook(property, asked);
  else if (box) FillParts(m_box, property, {{CPosition::kBackground, 0x2}, {CPosition::kBoxFormat, 0x1D}}, asked);
  else FillParts(m_box, property, {{CPosition::kShadow, 0x3F}}, asked);
  if (box) completeBackground(property);
  return true;
}

// The chart-wide group distance lives in the chart's default spacing design, which the chart's
// lookup keeps for every box.
XChartTree::DesignFormats CPositionProps::groupDistanceItem(XPtr<XChDesignItem>& keep) const {
  return m_box.DesignItem(-1, -1, XP_SPACING, keep);
}

void CPositionProps::fillGroupDistance(CSpacingStyle& style) const {
  XPtr<XChDesignItem> keep;
  const XChartTree::DesignFormats found = groupDistanceItem(keep);
  // Every box asks for it: the record a design item answers from is read in place, as its read
  // would copy it.
  const XProperty* held = found.formats ? found.formats->HeldStyle() : nullptr;
  if (const auto* spacing = held && held->GetPropId() == XP_SPACING ? XCast<const XPropT<CSpacingStyle>>(held) : nullptr) {
    if (!(spacing->GetMembers() & CSpacingStyle::M_GRP_DISTANCE)) return;
    style.grpDistance = spacing->grpDistance;
    style.members |= CSpacingStyle::M_GRP_DISTANCE;
    return;
  }
  CSpacingStyle distance(CSpacingStyle::M_GRP_DISTANCE);
  if (!found.item || !ReadTypedStyle<CSpacingStyle, XP_SPACING>(*found.item, distance, 0) ||
      !(distance.members & CSpacingStyle::M_GRP_DISTANCE))
    return;
  style.grpDistance = distance.grpDistance;
  style.members |= CSpacingStyle::M_GRP_DISTANCE;
}

void CPositionProps::fillSpacing(XProperty* property, CSpacingStyle* style, LONG asked, const CPositionCaches* resolved) const {
  FillParts(*spacingSource(), property, {{CPosition::kSpacing, 0xF}}, asked);
  if (!style) return;
  if (asked & CSpacingStyle::M_GRP_DISTANCE) fillGroupDistance(*style);
  if (resolved) resolved->AdjustSpacing(*style, asked);
}

void CPositionProps::assignGroupDistance(const CSpacingStyle& style) {
  XPtr<XChDesignItem> keep;
  CDataUnknown* item = groupDistanceItem(keep).item;
  XPtr<CPropT<CSpacingStyle, XP_SPACING>> distance;
  if (!item || !CPropT<CSpacingStyle, XP_SPACING>::Create(&distance)) return;
  distance->grpDistance = style.grpDistance;
  distance->members = CSpacingStyle::M_GRP_DISTANCE;
  item->CallWriteProp(distance.get());
}

LONG CPositionProps::editableMembers(EXProperty kind) const {
  const bool real = m_box.IsReal(), group = m_box.GetKind() == CPosition::kCoManagerGroup;
  switch (kind) {
    case XP_BOX: return group ? 0 : kBoxEditable;
    case XP_BOX_SHADOW: return group ? 0 : kShadowEditable;
    case XP_LINE: return kLineEditable | ((m_box.m_flags & CPosLayout::F_FREE_FORM) ? kLineConnectorWord : 0);
    case XP_BRANCH_LAYOUT: return kBranchEditable;
    case XP_SPACING: return kSpacingEditable;
    case XP_POS_LAYOUT:
      if (!real) return CPosLayout::M_BOX_DISPLACEMENT;
      return (m_box.m_flags & CPosition::kClone) ? kPosLayoutEditable & ~kCoBoxMember : kPosLayoutEditable;
    case XP_L6_POS:
      if (!real) return 0;
      return (m_box.m_flags & CPosition::kCoBox) ? CL6PosStyle::M_LAYOUT2 : CL6PosStyle::M_LAYOUT;
    default: return 0;
  }
}

bool CPositionProps::Fill(XProperty* property, bool resolved) {
  if (!property) return false;
  const bool filled = fill(property, resolved);
  if (filled) property->AllMembers = editableMembers(property->GetPropId());
  return filled;
}

bool CPositionProps::fill(XProperty* property, bool resolved) {
  const LONG asked = AskedOf(property);
  property->SetMembers(0);
  CPositionCaches caches(m_box);
  resolved = caches.Resolves(property->GetPropId(), resolved);
  switch (property->GetPropId()) {
    case XP_BOX:
    case XP_BOX_SHADOW: return fillLook(property, asked, resolved ? &caches : nullptr);
    case XP_LINE: return fillLine(property, asked);
    case XP_LINE_SHADOW: FillParts(m_box, property, {{CPosition::kLineShadow, 0x3F}}, asked); return true;
    case XP_SPACING: fillSpacing(property, XCast<CSpacingStyle>(property), asked, resolved ? &caches : nullptr); return true;
    case XP_BRANCH_LAYOUT:
      if (auto* style = XCast<CBranchLayout>(property)) fillBranch(*style, asked);
      return true;
    case XP_POS_LAYOUT: return fillPosLayout(XCast<CPosLayout>(property), asked, resolved ? &caches : nullptr);
    case XP_L6_POS:
      if (!m_box.IsReal()) return false;
      // A resolved read takes its main layout from the clamping cache, whatever the own record gives.
      FillParts(m_box, property, {{CPosition::kLayoutRoot, CL6PosStyle::M_LAYOUT}, {CPosition::kAltLayoutRoot, CL6PosStyle::M_LAYOUT2}},
                resolved ? asked & ~CL6PosStyle::M_LAYOUT : asked);
      if (auto* style = XCast<CL6PosStyle>(property)) {
        if (resolved && (asked & CL6PosStyle::M_LAYOUT)) takeResolvedLayout(*style, caches);
        if ((asked & CL6PosStyle::M_LAYOUT2) && !(style->members & CL6PosStyle::M_LAYOUT2)) deriveSecondLayout(*style);
      }
      return true;
    default: return false;
  }
}

// A co-box without a second layout of its own shows its records in one its main layout derives.
void CPositionProps::deriveSecondLayout(CL6PosStyle& style) const {
  auto* main = XCast<vlxl6::ILSBoxLayout>(m_box.Format(CPosition::kLayoutRoot));
  XPtr<vlxl6::ILSBoxLayout> derived;
  if (!(m_box.m_flags & CPosition::kCoBox) || !main || !main->CreateMultiRecord(&derived, false) || !derived) return;
  style.layout2 = XPtr<XObj>(static_cast<XObj*>(derived.get()));
  style.members |= CL6PosStyle::M_LAYOUT2;
}

// A layout record answers for one layout at a time: each member is applied on its own.
void CPositionProps::assignLayouts(const CL6PosStyle& style) {
  const std::pair<CPosition::EFormat, LONG> parts[] = {{CPosition::kLayoutRoot, CL6PosStyle::M_LAYOUT},
                                                       {CPosition::kAltLayoutRoot, CL6PosStyle::M_LAYOUT2}};
  for (const auto& [format, member] : parts) {
    XPtr<XProperty> single;
    if (!(style.members & member) || !XCreateProp(&single, XP_L6_POS)) continue;
    auto& one = dynamic_cast<CL6PosStyle&>(*single);
    one.layout = style.layout;
    one.layout2 = style.layout2;
    one.members = member;
    if (!(member == CL6PosStyle::M_LAYOUT ? style.layout : style.layout2)) {
      set(CPosition::kFormatRefs[format].valueId, static_cast<LONG>(-1));
      continue;
    }
    // As applyParts does, with the record a pass over many boxes already found for this copy.
    const CPosition::FormatRef& ref = CPosition::kFormatRefs[format];
    XObj* const pattern = member == CL6PosStyle::M_LAYOUT ? style.layout.get() : style.layout2.get();
    XPtr<XDataUnknown> record;
    if (!CSharedLayoutEdits::FindRecord(pattern, record)) {
      m_box.FindInOwner(single.get(), ref.classId, &record);
      CSharedLayoutEdits::KeepRecord(pattern, record.get());
    }
    m_box.SetRecordById(ref.valueId, record.get());
  }
}

bool CPositionProps::EditLayouts(XDataUnknown* object, bool add) {
  const LONG classId = object ? object->GetClassId() : 0;
  if (!m_box.IsReal() || (classId != kFieldDefClass && classId != kProfileClass)) return false;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_L6_POS)) return false;
  const bool coBox = m_box.m_flags & CPosition::kCoBox;
  const bool second = m_box.Format(CPosition::kAltLayoutRoot) || (coBox && add);
  property->SetMembers(CL6PosStyle::M_LAYOUT | (second ? CL6PosStyle::M_LAYOUT2 : 0));
  Fill(property.get());
  auto& style = dynamic_cast<CL6PosStyle&>(*property);
  LONG placedAt = -1;
  if (!EditPosStyleLayouts(style, static_cast<XObj*>(object), add, &placedAt, nullptr)) return false;
  assignLayouts(style);
  auto* first = XCast<vlxl6::ILSBoxLayout>(style.layout.get());
  if (placedAt != -1 && first) takeLookFromAbove(first->FindFieldAbove(placedAt), object);
  return true;
}

// A field placed under another shows its text as that one does; a link look stays its own.
void CPositionProps::takeLookFromAbove(LONG above, XDataUnknown* field) {
  XProject* project = m_box.m_pFactory ? m_box.m_pFactory->GetProject() : nullptr;
  XPtr<XChFieldDef> aboveDef, placedDef(static_cast<XObj*>(field));
  if (above == -1 || above == field->GetKey() || !project || !project->GetFieldDef(above, &aboveDef) || !placedDef) return;
  CDataUnknown* from = m_box.m_shownFields.Find(above);
  CDataUnknown* into = m_box.m_shownFields.Find(field->GetKey());
  const auto linked = [](XChFieldDef* def) {
    CFieldDefStyle flags(CFieldDefStyle::M_HYPERLINKED);
    return def->GetFieldDefStyle(flags) && (flags.flags & 0x8);
  };
  for (LONG kind : {XP_TEXT, XP_TEXT_SHADOW}) {
    XPtr<XProperty> look;
    if (!from || !into || !XCreateProp(&look, EXProperty(kind)) || !from->ReadProp(look.get(), 0)) continue;
    if (kind == XP_TEXT && linked(aboveDef.get()) != linked(placedDef.get())) look->SetMembers(look->GetMembers() & ~0x98);
    into->CallWriteProp(look.get());
  }
}

// ---- applying

template <class T>
void CPositionProps::set(LONG id, const T& value, LONG count) {
  m_box.SetValueById(id, &value, count);
}

void CPositionProps::applyParts(CPosition& to, XProperty* property, std::initializer_list<Part> parts) {
  for (const Part& part : parts) {
    const CPosition::FormatRef& ref = CPosition::kFormatRefs[part.format];
    to.ApplyProp(property, to.Format(part.format), ref.valueId, ref.classId, part.members);
  }
}

// The line's second member is never applied; a group node's line width is its parent's. Each
// record sees only its own members, since the two arrow records tell by the members which arrow
// they take. The pattern and the visibility are each connector's.
void CPositionProps::assignLine(XProperty* property) {
  const LONG given = property->GetMembers();
  LONG kept = given & ~kLineReported;
  if (m_box.GetKind() == CPosition::kGroupNode) kept &= ~kLineFromParent;
  for (const Part& part : {Part{CPosition::kLine, 0xF}, Part{CPosition::kArrow1, CLineStyle::M_START_ARROW},
                           Part{CPosition::kArrow2, CLineStyle::M_END_ARROW}}) {
    property->SetMembers(kept & part.members);
    applyParts(m_box, property, {part});
  }
  if (const LONG pieces = kept & (CLineStyle::M_STYLE | CLineStyle::M_LINE_KIND)) {
    property->SetMembers(pieces);
    XPtr<XIterator> connectors;
    m_box.EnumConnectors(&connectors);
    if (connectors) connectors->Restart();
    for (XPtr<XObj> item; connectors && connectors->GetNext(&item) && item;)
      if (auto* connector = XCast<CDataUnknown>(item.get())) connector->CallWriteProp(property);
  }
  property->SetMembers(given);
  if (auto* line = XCast<CLineStyle>(property); line && (given & CLineStyle::M_FREE_FORM)) assignFreeFormBits(*line);
}

// A co-manager's branch is its group's; a box that opens a sub-chart takes none. Members that
// hold 0x100 are not set.
void CPositionProps::assignBranch(const CBranchLayout& style) {
  CPosition& target = *branchSource();
  if (target.m_flags & CPosition::kOpensSubChart) return;
  const LONG kind = m_box.GetKind();
  XChartTree* chart = m_box.tree();
  const bool otherRoot = kind == CPosition::kRoot && (!chart || chart->GetRootPosition() != static_cast<XChPosition*>(&m_box));
  if ((style.members & CBranchLayout::M_BRANCH_OPTION) && style.branchOption != kNotSet && kind != CPosition::kGroupNode)
    target.SetValueById(CPosition::kAssistantsStyleValue, &style.branchOption, 0);
  if ((style.members & CBranchLayout::M_STYLE) && style.style != kNotSet && !otherRoot) assignBranchStyle(target, style.style);
  if (style.members & CBranchLayout::M_DISPLACEMENT) {
    const double pair[2] = {style.displacement.first, style.displacement.second};
    m_box.SetValueById(CPosition::kBranchPairValue, pair, 2);
  }
}

// The assistants style is only a group node's, for the assistants group it is or can become. A
// box with department groups gives up its groups for the style; a co-box gathers its children
// again. An assistants group that turns into a department group has its siblings gathered first.
void CPositionProps::assignBranchStyle(CPosition& target, LONG style) {
  const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(&target);
  if (!hierarchy) return;
  CTreeEdits edits(*hierarchy);
  CPosition* parent = target.GetParentBox();
  const bool group = target.GetKind() == CPosition::kGroupNode;
  const bool assistantsGroup = group && parent && parent->m_assistantsGroup == &target;
  if ((style & 0x1F) == CPosition::kAssistantsStyle) {
    if (group && parent && (!parent->m_assistantsGroup || assistantsGroup)) edits.SetBranchStyle(&target, style, -1);
    return;
  }
  const bool coBox = CChartBoxOps::HasDepartments(&target) && (target.m_flags & CPosition::kCoBox);
  if (coBox) edits.SetCoBox(&target, false);
  if (CChartBoxOps::HasDepartments(&target)) {
    edits.GroupDepartments(&target, false, style, -1);
  } else {
    if (assistantsGroup) edits.GroupDepartments(parent, true, CTreeEdits::kNoStyleChange, -1);
    edits.SetBranchStyle(&target, style, -1);
  }
  if (coBox) edits.SetCoBox(&target, true);
}

void CPositionProps::assignPosLayout(const CPosLayout& style) {
  const LONG given = style.members;
  if (m_box.IsReal()) {
    // The co-box state is the hierarchy's edit: it groups the box's reports as it turns on.
    DWORD word = m_box.m_flags;
    for (const FlagMember& entry : kFlagMembers)
      if ((given & entry.member) && entry.member != kCoBoxMember)
        word = (word & ~entry.bits) | (style.flags & entry.bits);
    if (word != m_box.m_flags) set(CPosition::kWholeFlagsValue, static_cast<LONG>(word));
    const bool coBox = style.flags & CPosition::kCoBox;
    if ((given & kCoBoxMember) && coBox != bool(m_box.m_flags & CPosition::kCoBox) && !(m_box.m_flags & CPosition::kClone))
      if (const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(&m_box)) CTreeEdits(*hierarchy).SetCoBox(&m_box, coBox);
    if (given & CPosLayout::M_MIN_SIZE) {
      const double size[2] = {style.minSize.first, style.minSize.second};
      m_box.SetValueById(CPosition::kBoxSizeValue, size, 2);
    }
  }
  if (given & CPosLayout::M_BOX_DISPLACEMENT) {
    const double pair[2] = {style.boxDisplacement.first, style.boxDisplacement.second};
    m_box.SetValueById(CPosition::kLayoutPairValue, pair, 2);
  }
  if (given & CPosLayout::M_POS_CODE2) set(CPosition::kSlotIndexValue, static_cast<LONG>(style.posCode2));
}

void CPositionProps::assignGroupLayout(const CGroupLayout& style) {
  if (m_box.GetKind() != CPosition::kGroupNode) return;
  if (style.members & CGroupLayout::M_GROUP_PARAM1) {
    const LONG placement = style.groupParam1;
    const DWORD bits = placement >= 1 && placement <= 4 ? kPlacements[placement] : 0;
    set(CPosition::kWholeFlagsValue, static_cast<LONG>((m_box.m_flags & ~CPosition::kSideMask) | bits));
  }
  if (style.members & CGroupLayout::M_GROUP_PARAM2) set(CPosition::kGroupIndexValue, static_cast<LONG>(style.groupParam2));
}

void CPositionProps::Assign(XProperty* property) {
  if (!property) return;
  const bool group = m_box.GetKind() == CPosition::kGroupNode;
  switch (property->GetPropId()) {
    case XP_BOX: if (m_box.IsReal()) applyParts(m_box, property, {{CPosition::kBackground, 0x2}, {CPosition::kBoxFormat, 0x1D}}); break;
    case XP_BOX_SHADOW: if (m_box.IsReal()) applyParts(m_box, property, {{CPosition::kShadow, 0x3F}}); break;
    case XP_LINE: assignLine(property); break;
    case XP_LINE_SHADOW: applyParts(m_box, property, {{CPosition::kLineShadow, 0x3F}}); break;
    case XP_SPACING:
      if (auto* style = XCast<CSpacingStyle>(property); style && (style->members & CSpacingStyle::M_GRP_DISTANCE))
        assignGroupDistance(*style);
      if (!group) applyParts(*spacingSource(), property, {{CPosition::kSpacing, 0xF}});
      break;
    case XP_BRANCH_LAYOUT: if (auto* style = XCast<CBranchLayout>(property)) assignBranch(*style); break;
    case XP_POS_LAYOUT: if (auto* style = XCast<CPosLayout>(property)) assignPosLayout(*style); break;
    case XP_GROUP_LAYOUT: if (auto* style = XCast<CGroupLayout>(property)) assignGroupLayout(*style); break;
    case XP_L6_POS: if (auto* style = XCast<CL6PosStyle>(property); style && m_box.IsReal()) assignLayouts(*style); break;
    default: break;
  }
}

}  // namespace vlx
