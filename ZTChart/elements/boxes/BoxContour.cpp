// What a drawn box answers the layout makers beyond a grouping node: its drill label, where its
// shape meets a connector, its border and field lines, growing, free form and lock.
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "elements/chart/ChartSettings.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace {

// The shape where the position's box style has one, a rectangle otherwise.
EBoxShape shapeOf(const CZTBox& box) {
  const CBoxStyle& style = box.GetPositionBoxStyle();
  return box.GetXPosition() && (style.members & CBoxStyle::M_SHAPE) ? style.shape : SHAPE_RECTANGLE;
}

}  // namespace

bool CZTBox::IsLockedBox() const {
  if (!GetXPosition()) return false;
  CPosLayout layout(CPosLayout::M_LOCKED);
  return GetXPosition()->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_LOCKED) != 0;
}

bool CZTBox::IsDrillLabel(double& height, int& placement) const {
  CChartStyle style(CChartStyle::M_DRILL_LABEL | CChartStyle::M_LABEL_RIGHT);
  if (!ReadChartStyle(GetZTChart(), style) || style.drillLabel == CChartStyle::DRILL_NONE) return false;
  // Name and number together take two lines across the whole box.
  const bool twoLines = style.drillLabel == CChartStyle::DRILL_NAME_NUMBER || style.drillLabel == CChartStyle::DRILL_NUMBER_NAME;
  placement = twoLines ? 2 : style.labelRight;
  height = GetDrillLabelHeight();
  return true;
}

void CZTBox::HConnectPoints(double height, double y, double& leftX, double& rightX) const {
  const CDRect rect(leftX, 0.0, rightX, height);
  CZTShape::GetHorzBoundIntersect(shapeOf(*this), rect, y, leftX, rightX);
}

void CZTBox::VConnectPoints(double width, double x, double& topY, double& bottomY) const {
  const CDRect rect(0.0, topY, width, bottomY);
  CZTShape::GetVertBoundIntersect(shapeOf(*this), rect, x, topY, bottomY);
}

void CZTBox::Border(double& l, double& t, double& r, double& b) const {
  const CDRect border = GetBorderRect(false);
  l = border.left;
  t = border.top;
  r = border.right;
  b = border.bottom;
}

bool CZTBox::IsFreeForm(int& flags) const {
  // Asked by the makers and the walks up a branch: the flags kept for the layout answer.
  if (!GetXPosition() || !HasPositionFlag(kFreeForm)) return false;
  // The side the incoming line enters by and its flip come with the position's line.
  flags = 0;
  auto* proped = dynamic_cast<XProped*>(GetXPosition());
  XPtr<XProperty> property;
  if (proped && XCreateProp(&property, XP_LINE)) {
    property->SetMembers(CLineStyle::M_FREE_FORM);
    if (proped->GetProp(0, property) && (property->GetMembers() & CLineStyle::M_FREE_FORM))
      flags = dynamic_cast<CLineStyle&>(*property).lineKind & CLineStyle::kFreeFormBits;
  }
  return true;
}

void CZTBox::TopFieldYPos(double& y) const { y = GetTopFieldPosition().y - GetPosition().y; }

void CZTBox::BtmFieldYPos(double& y) const { y = GetBottomFieldPosition().y - GetPosition().y; }

// The layout widens a box beside a list it heads; the content follows the new size.
void CZTBox::GrowWidth(double width) {
  m_adjustedSize.cx = width;
  boxesChanged();
  CalcSizeAfterAdjustment(nullptr);
}

void CZTBox::GrowHeight(double height) {
  m_adjustedSize.cy = height;
  boxesChanged();
  CalcSizeAfterAdjustment(nullptr);
}

bool CZTBox::IsBelowField(bool second, double& offset) const {
  offset = GetBelowExtraDisplacement(second);
  return belowHeight() == offset;
}

bool CZTBox::IsAboveField(bool second, double& offset) const {
  offset = GetAboveExtraDisplacement(second);
  return aboveHeight() == offset;
}
