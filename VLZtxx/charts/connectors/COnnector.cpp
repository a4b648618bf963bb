#include "charts/connectors/COnnector.h"

#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "VLZtxx/XChartTree.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/chartfields/CSharedFormatStyles.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kLineChanged = 0x800;
constexpr DWORD kExtensionChanged = 0x2000;
constexpr DWORD kBoxIgnoresRules = 0x20;
constexpr DWORD kVisibilityBits = CConnectorState::kVisibilityBits;
constexpr LONG kOwnBoxFields = CLineStyle::M_STYLE | CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW;
constexpr LONG kStyleBoxFields = CLineStyle::M_DIRECTION | CLineStyle::M_COLOR | CLineStyle::M_WIDTH;
constexpr LONG kOfferedFields = 0x3D;
constexpr LONG kRuleFields = kOwnBoxFields;
constexpr LONG kRuledConnector = 1;
constexpr LONG kOlderShadowValue = CConnectorState::kOlderShadowValue;
constexpr LONG kOlderLineValue = CConnectorState::kOlderLineValue;
constexpr LONG kOlderArrow1Value = CConnectorState::kOlderArrow1Value;
constexpr LONG kOlderArrow2Value = CConnectorState::kOlderArrow2Value;

bool ownStyled(LONG id) { return id == 0 || id == 6; }

// Asks the source for the fields and copies those it set into the result; answers them.
LONG takeFields(CDataUnknown& source, XPropT<CLineStyle>& into, LONG fields) {
  if (!fields) return 0;
  CScopedProp<CLineStyle, XP_LINE> part;
  part.members = fields;
  if (!source.ReadProp(&part, 0)) return 0;
  const LONG got = part.members & fields;
  into.CopyMasked(part, got);
  return got;
}

// Connectors 0 and 6 take their look from their own box, the others from the box's parent.
CPosition* StyleBox(CPosition* box, LONG id) {
  if (!box || ownStyled(id)) return box;
  return box->GetParentBox();
}

// Colour and width come from the style box's line record, a group node's width from its parent's;
// no rule sets them, so every box with the same two records shares one answer.
CSharedFormatStyles::Records styleBoxRecords(CPosition& style) {
  CDataUnknown* own = style.Format(CPosition::kLine);
  CPosition* parent = style.GetParentBox();
  return {own, style.GetKind() != CPosition::kGroupNode ? own : parent ? parent->Format(CPosition::kLine) : nullptr};
}

// The answer the boxes of the records share, made when first asked; null when none can be made.
XProperty* sharedAnswer(CPosition& style, const CSharedFormatStyles::Records& records) {
  CSharedFormatStyles& shared = CSharedFormatStyles::ForThread();
  if (XProperty* answer = shared.Find(XP_LINE, records)) return answer;
  XPtr<XProperty> made;
  if (!XCreateProp(&made, XP_LINE)) return nullptr;
  made->SetMembers(kStyleBoxFields);
  if (!style.ReadProp(made.get(), 0)) made->SetMembers(0);
  return shared.Keep(XP_LINE, records, std::move(made));
}

LONG takeStyleBoxFields(CPosition& style, XPropT<CLineStyle>& into, LONG fields) {
  if (!fields) return 0;
  const CSharedFormatStyles::Records records = styleBoxRecords(style);
  if (!records[0] && !records[1]) return takeFields(style, into, fields);  // nothing to share
  XProperty* answer = sharedAnswer(style, records);
  if (!answer) return 0;
  const LONG got = answer->GetMembers() & fields;
  if (got) into.CompleteFrom(*answer, got);
  return got;
}

// The chart's rules that the box meets decide the fields they set, first rule first.
void ApplyRules(CPosition& box, XPropT<CLineStyle>& line) {
  XChart* chart = box.Chart();
  auto* tree = XCast<XChartTree>(chart);
  if ((box.GetFlags(0) & kBoxIgnoresRules) || !chart || (tree && (tree->GetChartFlags() & XChartTree::kNoClampingRules))) return;
  if (box.GetKind() == CPosition::kRoot || box.GetKind() == CPosition::kGroupNode) return;
  XPtr<XChClamping> clamping;
  chart->GetClamping(&clamping);
  XPtr<CPropT<CLineStyle, XP_LINE>> ruled;
  if (!clamping || clamping->IsEmpty() || !CPropT<CLineStyle, XP_LINE>::Create(&ruled)) return;
  ruled->members = 0;
  ApplyClampingRules(ruled.get(), &box, clamping.get(), -1);
  if (const LONG taken = ruled->members & line.members & kRuleFields) line.CopyMasked(*ruled, taken);
}

bool ReadLine(CPosition* box, LONG id, const CConnectorState& state, XProperty* property, LONG variant) {
  auto* line = XCast<XPropT<CLineStyle>>(property);
  CPosition* style = StyleBox(box, id);
  const LONG requested = property->GetMembers() ? property->GetMembers() : CLineStyle::kAllMembers;
  property->SetMembers(0);
  property->AllMembers = 0;
  if (!line || !style) return false;
  LONG set = takeFields(*box, *line, requested & kOwnBoxFields);
  set |= takeStyleBoxFields(*style, *line, requested & kStyleBoxFields);
  line->members = set;
  if (requested & CLineStyle::M_STYLE) {
    line->members |= CLineStyle::M_STYLE;
    line->style = static_cast<ELineStyle>(state.pattern);
  }
  if (variant != 0 && (line->members & kRuleFields)) ApplyRules(*box, *line);
  // Arrows the layout did not put on this piece are neither shown nor offered.
  line->AllMembers = kOfferedFields;
  if ((set & CLineStyle::M_START_ARROW) && !(state.word & CConnectorState::kStartArrow)) {
    line->startArrow = CArrowStyle();
    line->AllMembers &= ~CLineStyle::M_START_ARROW;
  }
  if ((set & CLineStyle::M_END_ARROW) && !(state.word & CConnectorState::kEndArrow)) {
    line->endArrow = CArrowStyle();
    line->AllMembers &= ~CLineStyle::M_END_ARROW;
  }
  if (requested & CLineStyle::M_LINE_KIND) {
    line->members |= CLineStyle::M_LINE_KIND;
    line->lineKind = static_cast<int32_t>(state.word & kVisibilityBits);
  }
  // Asked for alone by its box: the free-form bits of the same word.
  if (requested & CLineStyle::M_FREE_FORM) {
    line->members |= CLineStyle::M_FREE_FORM;
    line->lineKind = static_cast<int32_t>((static_cast<DWORD>(line->lineKind) & ~CLineStyle::kFreeFormBits) |
                                          (state.word & CConnectorState::kExtensionBits));
  }
  return true;
}

}  // namespace

CPosition* COnnector::box() const { return XCast<CPosition>(m_pOwner); }

CDataUnknown* COnnector::styleBox() const { return StyleBox(box(), m_key); }

bool COnnector::GetPosition(XChPosition** out) {
  CPosition* own = box();
  return own ? XObjCopyRef(static_cast<XChPosition*>(own), out) : XNoInterface(out);
}

void COnnector::SetHidden(bool hidden) { m_word = CConnectorState::HiddenWord(m_word, hidden); }

LONG COnnector::GetPropIds(const EXProperty** ids) { return XGetConnectorPropIds(ids, 0); }

bool COnnector::ReadProp(XProperty* property, LONG variant) {
  return ReadPropOf(box(), m_key, CConnectorState{m_word, m_pattern}, property, variant);
}

bool COnnector::WidthOf(CPosition* box, LONG id, double& width) {
  CPosition* style = StyleBox(box, id);
  if (!style) return false;
  const CSharedFormatStyles::Records records = styleBoxRecords(*style);
  if (!records[0] && !records[1]) {
    CScopedProp<CLineStyle, XP_LINE> read;
    if (!takeFields(*style, read, CLineStyle::M_WIDTH)) return false;
    width = read.width;
    return true;
  }
  XProperty* answer = sharedAnswer(*style, records);
  if (!answer || !(answer->GetMembers() & CLineStyle::M_WIDTH)) return false;
  const auto* line = XCast<const LineProp>(answer);
  width = line ? line->width : CLineStyle().width;
  return true;
}

bool COnnector::ReadPropOf(CPosition* box, LONG id, const CConnectorState& state, XProperty* property, LONG variant) {
  if (!property) return false;
  if (property->GetPropId() == XP_LINE) return ReadLine(box, id, state, property, id == kRuledConnector ? variant : 0);
  CDataUnknown* style = property->GetPropId() == XP_LINE_SHADOW ? StyleBox(box, id) : nullptr;
  if (!style) {
    property->SetMembers(0);
    return false;
  }
  style->ReadProp(property, variant);
  return true;
}

void COnnector::WriteProp(XProperty* property) {
  if (!property) return;
  if (property->GetPropId() == XP_LINE) return writeLine(property);
  CDataUnknown* style = styleBox();
  if (property->GetPropId() == XP_LINE_SHADOW && property->GetMembers() && style) style->CallWriteProp(property);
}

void COnnector::writeLine(XProperty* property) {
  auto* line = XCast<LineProp>(property);
  CDataUnknown* style = styleBox();
  if (!line || !style) return;
  const LONG mask = line->members;
  auto applyTo = [&](CDataUnknown& target, LONG fields) {
    line->members = fields;
    target.CallWriteProp(line);
  };
  if ((mask & CLineStyle::M_START_ARROW) && (m_word & kStartArrow)) applyTo(*box(), CLineStyle::M_START_ARROW);
  if ((mask & CLineStyle::M_END_ARROW) && (m_word & kEndArrow)) applyTo(*box(), CLineStyle::M_END_ARROW);
  if (mask & CLineStyle::M_STYLE) setPattern(line->style);
  if (mask & kStyleBoxFields) applyTo(*style, mask & kStyleBoxFields);
  if (mask & CLineStyle::M_LINE_KIND) setVisibility(static_cast<DWORD>(line->lineKind));
  line->members = mask;
}

LONG COnnector::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!data) return 0;
  const bool loading = m_pFactory && m_pFactory->IsSuspended();
  switch (valueId) {
    case kVisibilityValue: setVisibility(StoredValue<DWORD>(data)); break;
    case kPatternValue: setPattern(StoredValue<LONG>(data)); break;
    case kExtensionValue: setExtension(StoredValue<DWORD>(data)); break;
    case CConnectorState::kKeptStateValue: {
      const auto* kept = static_cast<const CConnectorState*>(data);
      m_word = kept->word;
      m_pattern = kept->pattern;
      break;
    }
    case kOlderShadowValue:
      if (loading && m_key == 0) handToBox(CPosition::kFormatRefs[CPosition::kLineShadow].valueId, data, length);
      break;
    case kOlderArrow1Value:
      if (loading && m_key == 0) handToBox(CPosition::kFormatRefs[CPosition::kArrow1].valueId, data, length);
      break;
    case kOlderArrow2Value:
      if (loading && m_key == 1) handToBox(CPosition::kFormatRefs[CPosition::kArrow2].valueId, data, length);
      break;
    case kOlderLineValue:
      if (loading) takeOlderLineFormat(StoredValue<LONG>(data));
      break;
    default: break;
  }
  return 0;
}

void COnnector::setVisibility(DWORD value) {
  const DWORD next = CConnectorState::VisibilityWord(box(), m_word, value);
  if (next == m_word) return;
  const DWORD old = std::exchange(m_word, next);
  record(kVisibilityValue, &old, &m_word);
  notifyLineChanged();
}

void COnnector::setPattern(LONG value) {
  if (value == m_pattern) return;
  const LONG old = m_pattern;
  m_pattern = value;
  record(kPatternValue, &old, &m_pattern);
  notifyLineChanged();
}

void COnnector::setExtension(DWORD value) {
  CPosition* own = box();
  const DWORD next = CConnectorState::ExtensionWord(own, m_word, value);
  if (next == m_word) return;
  const DWORD old = std::exchange(m_word, next);
  record(kExtensionValue, &old, &m_word);
  if (m_pFactory && !IsNotAttached()) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(own), kExtensionChanged);
}

void COnnector::takeOlderLineFormat(LONG recordId) {
  CPosition* own = box();
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XObj* found = project && own ? project->FindObject(recordId, kLineFmtClass) : nullptr;
  auto* format = found ? XCast<CDataUnknown>(found->QueryData()) : nullptr;
  XPtr<CPropT<CLineStyle, XP_LINE>> line;
  if (!format || !CPropT<CLineStyle, XP_LINE>::Create(&line)) return;
  line->members = CLineStyle::kAllMembers;
  if (!format->ReadProp(line.get(), 0)) return;
  if (m_key == 0) return own->CallWriteProp(line.get());
  if (line->members & CLineStyle::M_LINE_KIND) setVisibility(static_cast<DWORD>(line->lineKind));
  if (line->members & CLineStyle::M_STYLE) setPattern(line->style);
}

void COnnector::handToBox(LONG boxValueId, const void* data, LONG length) {
  if (CPosition* own = box()) own->SetValueById(boxValueId, data, length);
}

void COnnector::record(LONG valueId, const void* old, const void* next) {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId, old, next, 0, 0);
}

// Connectors 0 and 6 are drawn with their box, the others with the parent's branch, which a
// root box has not.
void COnnector::notifyLineChanged() {
  CPosition* own = box();
  if (!own || !m_pFactory || IsNotAttached()) return;
  if (!ownStyled(m_key) && own->GetKind() == CPosition::kRoot) return;
  CDataUnknown* target = ownStyled(m_key) ? own : own->GetOwner();
  if (target) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(target), kLineChanged);
}

bool COnnector::Attach() {
  DataUseGuard guard(this);
  return CDataHolded::Attach();
}

void COnnector::DropKey() {
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

void COnnector::EnumValues(XAction* visitor) { CConnectorState{m_word, m_pattern}.WriteValues(visitor, m_key); }

}  // namespace vlx

namespace {

vlx::TCreator<vlx::COnnector, vlx::kConnectorClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kConnectorClass));

}  // namespace
