#pragma once
// What a box shows after the chart's conditional formats: the clamping cache (the layout root,
// flags and size in effect) and the resolved box and shadow styles, each found on demand and
// kept until a change drops it; without an enabled rule the boxes that hold the same records hold
// one style. One helper serves one read: it asks the chart for its rules once.
#include "orgdata/boxes/CPosition.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"

class CLineStyle;
class CPosLayout;
class CSpacingStyle;

namespace vlx {

class CPositionCaches {
public:
  explicit CPositionCaches(CPosition& box) : m_box(box) {}

  // Whether a read of the kind that asks for resolved values gets them. A chart without rules
  // gives none, but the box's clamping cache is made then all the same.
  bool Resolves(LONG kind, bool asked);
  // Fills the members asked of a box (0) or shadow (1) style from the resolved style.
  void FillLook(XProperty* property, LONG asked);
  // The style a resolved read of a real box's look (XP_BOX, XP_BOX_SHADOW) takes its members
  // from, as FillLook finds it; null where the read takes the box's records or none instead.
  const XProperty* HeldLook(LONG kind);
  // The flag, size and layout members that the conditional formats set for the box.
  void FillPosLayout(CPosLayout& style, LONG asked);
  XObj* LayoutSource();
  // The style and arrows of the line to the parent that the conditional formats set; empty on
  // an intermediate box, a root box or group node, and while the chart applies no rules.
  void FillClampingLine(CLineStyle& style);
  // A box grouped into departments or heading co-boxes has no bottom spacing of its own, a box
  // whose children are assistants no top spacing.
  void AdjustSpacing(CSpacingStyle& style, LONG asked) const;

private:
  XChClamping* clamping();
  bool hasEnabledRule();
  XPtr<XProperty> resolvedLook(LONG kind);
  const XProperty* heldLook(LONG kind);
  bool plainStyles() const;
  void build();
  void ensureBuilt();

  CPosition& m_box;
  XChClamping* m_rules = nullptr;
  XPtr<XChClamping> m_heldRules;  // the rules of a chart that lends none
  bool m_rulesRead = false;
  signed char m_enabled = -1;  // whether a rule is enabled, once asked
};

}  // namespace vlx
