#include "orgdata/boxes/CPositionCaches.h"

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "orgdata/boxes/CPositionProps.h"
#include "orgdata/chartfields/CSharedFormatStyles.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

constexpr DWORD kPlainStyles = 0x2000;  // the chart's flag: its rules are not applied

// Members of the position layout that the conditional formats may set, with their flag bits.
struct RuleFlag {
  LONG member;
  DWORD bit;
};
constexpr RuleFlag kRuleFlags[] = {{CPosLayout::M_AUTO_HEIGHT, 0x1000}, {CPosLayout::M_AUTO_WIDTH, 0x800},
                                   {CPosLayout::M_FIXED_SIZE, 0x1000000}, {CPosLayout::M_HIDDEN, 0x200},
                                   {CPosLayout::M_PICTURE_HIDDEN, 0x400}};

// What the rules alone set of a style of the box.
template <class Style, EXProperty Kind>
struct CEvaluated : CScopedProp<Style, Kind> {
  CEvaluated(XChPosition* box, XChClamping* rules) { ApplyClampingRules(this, box, rules, -1); }
};

}  // namespace

XChClamping* CPositionCaches::clamping() {
  if (m_rulesRead) return m_rules;
  m_rulesRead = true;
  // Every resolved read asks: a chart tree lends its rules for the read; another chart's are
  // held.
  if (XChartTree* tree = m_box.tree()) return m_rules = tree->GetClampingRules();
  if (m_box.m_chart) m_box.m_chart->GetClamping(&m_heldRules);
  return m_rules = m_heldRules.get();
}

bool CPositionCaches::hasEnabledRule() {
  if (m_enabled < 0) m_enabled = HasEnabledRule(clamping()) ? 1 : 0;
  return m_enabled != 0;
}

bool CPositionCaches::plainStyles() const {
  XChartTree* chart = m_box.tree();
  return (m_box.m_flags & CPosition::kIntermediate) || (chart && (chart->GetChartFlags() & kPlainStyles));
}

bool CPositionCaches::Resolves(LONG kind, bool asked) {
  if (!asked) return false;
  if (kind == XP_SPACING) return true;
  if (plainStyles()) return false;
  if (!m_box.IsReal()) return true;
  if (XChClamping* rules = clamping(); rules && !rules->IsEmpty()) return true;
  ensureBuilt();
  return false;
}

void CPositionCaches::ensureBuilt() {
  if (m_box.m_styleCacheIndex != -1) return;
  build();
  m_box.LayoutCacheFilled();
}

void CPositionCaches::build() {
  CDataUnknown* own = m_box.Format(CPosition::kLayoutRoot);
  const XPtr<XObj> ownLayout(own ? static_cast<XObj*>(static_cast<XDataUnknown*>(own)) : nullptr);
  // Without an enabled rule the box's own layout, flags and size hold.
  if (!hasEnabledRule()) {
    m_box.m_styleCacheSource = ownLayout, m_box.m_styleCacheIndex = 0;
    m_box.m_resolvedFlags = m_box.GetFlags(0), m_box.m_resolvedSize = m_box.m_boxSize;
    return;
  }
  auto* self = static_cast<XChPosition*>(&m_box);
  XChClamping* rules = clamping();
  const CEvaluated<CL6PosStyle, XP_L6_POS> layoutStyle(self, rules);
  const bool ruled = (layoutStyle.members & CL6PosStyle::M_LAYOUT) && layoutStyle.layout;
  m_box.m_styleCacheSource = ruled ? layoutStyle.layout : ownLayout;
  m_box.m_styleCacheIndex = ruled ? 1 : 0;

  const CEvaluated<CPosLayout, XP_POS_LAYOUT> positionStyle(self, rules);
  const LONG set = positionStyle.members;
  DWORD flags = m_box.GetFlags(0);
  for (const RuleFlag& entry : kRuleFlags)
    if (set & entry.member) flags = (flags & ~entry.bit) | (positionStyle.flags & entry.bit);
  m_box.m_resolvedFlags = flags;
  m_box.m_resolvedSize = (set & CPosLayout::M_MIN_SIZE) ? positionStyle.minSize : m_box.m_boxSize;
}

// Without an enabled rule a box's look is what its records give, the same for every box that
// holds them.
XPtr<XProperty> CPositionCaches::resolvedLook(LONG kind) {
  const bool box = kind == XP_BOX;
  const CSharedFormatStyles::Records records =
      box ? CSharedFormatStyles::Records{m_box.Format(CPosition::kBackground), m_box.Format(CPosition::kBoxFormat)}
          : CSharedFormatStyles::Records{m_box.Format(CPosition::kShadow), nullptr};
  const bool shared = !hasEnabledRule();
  CSharedFormatStyles& table = CSharedFormatStyles::ForThread();
  if (XProperty* found = shared ? table.Find(kind, records) : nullptr) return XPtr<XProperty>(found);
  XPtr<XProperty> made;
  if (!XCreateProp(&made, static_cast<EXProperty>(kind))) return made;
  if (box) CPositionProps::FillParts(m_box, made.get(), {{CPosition::kBackground, 0x2}, {CPosition::kBoxFormat, 0x1D}}, 0x1F);
  else CPositionProps::FillParts(m_box, made.get(), {{CPosition::kShadow, 0x3F}}, 0x3F);
  if (!shared) ApplyClampingRules(made.get(), static_cast<XChPosition*>(&m_box), clamping(), -1);
  else table.Keep(kind, records, made);
  return made;
}

const XProperty* CPositionCaches::heldLook(LONG kind) {
  XPtr<XProperty>& held = kind == XP_BOX ? m_box.m_resolvedBoxStyle : m_box.m_resolvedShadowStyle;
  // Found when first asked: most boxes of a project just opened are not drawn yet.
  if (!held) held = resolvedLook(kind);
  if (held) m_box.LayoutCacheFilled();
  return held.get();
}

void CPositionCaches::FillLook(XProperty* property, LONG asked) {
  const XProperty* held = heldLook(property->GetPropId());
  if (!held) return;
  if (const LONG copied = asked & held->GetMembers()) property->CompleteFrom(*held, copied);
}

const XProperty* CPositionCaches::HeldLook(LONG kind) {
  return m_box.IsReal() && Resolves(kind, true) ? heldLook(kind) : nullptr;
}

void CPositionCaches::FillPosLayout(CPosLayout& style, LONG asked) {
  ensureBuilt();
  constexpr LONG kRuled = CPosLayout::M_HIDDEN | CPosLayout::M_PICTURE_HIDDEN | CPosLayout::M_AUTO_WIDTH |
                          CPosLayout::M_AUTO_HEIGHT | CPosLayout::M_FIXED_SIZE;
  for (const RuleFlag& entry : kRuleFlags)
    if (asked & entry.member) style.flags = (style.flags & ~entry.bit) | (m_box.m_resolvedFlags & entry.bit);
  style.members |= asked & kRuled;
  if (asked & CPosLayout::M_MIN_SIZE) style.minSize = m_box.m_resolvedSize, style.members |= CPosLayout::M_MIN_SIZE;
}

XObj* CPositionCaches::LayoutSource() {
  ensureBuilt();
  return m_box.m_styleCacheSource.get();
}

void CPositionCaches::FillClampingLine(CLineStyle& style) {
  style.members = 0;
  const LONG kind = m_box.GetKind();
  if (plainStyles() || kind == CPosition::kRoot || kind == CPosition::kGroupNode) return;
  XChClamping* rules = clamping();
  if (!rules || rules->IsEmpty()) return;
  // Without an enabled rule the evaluation sets nothing: the answer is the record it starts from.
  if (!hasEnabledRule()) {
    style = CLineStyle();
    return;
  }
  const CEvaluated<CLineStyle, XP_LINE> ruled(static_cast<XChPosition*>(&m_box), rules);
  style = ruled;
  style.members = ruled.members & (CLineStyle::M_STYLE | CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW);
}

void CPositionCaches::AdjustSpacing(CSpacingStyle& style, LONG asked) const {
  if (!(asked & CSpacingStyle::M_BOTTOM_SPACING)) return;
  if (m_box.m_flags & (CPosition::kHasDepartments | CPosition::kCoBox)) style.bottomSpacing = 0.0;
  else if (m_box.BranchStyle() == CPosition::kAssistantsStyle) style.topSpacing = 0.0;
}

}  // namespace vlx
