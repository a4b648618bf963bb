#include "ZTChart/elements/lines/SegmentAdjuster.h"

#include <cmath>

#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "vlx/XChPosition.h"

namespace {

constexpr double kSame = 1e-6;
constexpr int kStemKind = 0;

bool Holds(const CZTGroupBox& box, const CZTConnectorSegment& segment) {
  const CZTConnector& connector = box.GetConnector();
  for (int i = 0; i < connector.SegmentCount(); ++i)
    if (connector.GetAt(i) == &segment) return true;
  return false;
}

// The box whose layout made the piece: the box of its line or one above it.
const CZTGroupBox* MakerOf(const CZTConnectorSegment& segment) {
  for (const CZTGroupBox* box = segment.GetLineBox(); box; box = box->GetParent())
    if (Holds(*box, segment)) return box;
  return nullptr;
}

// The box's own line from its edge to the bus.
const CZTConnectorSegment* StemOf(const CZTGroupBox& box) {
  const CZTConnector& connector = box.GetConnector();
  for (int i = 0; i < connector.SegmentCount(); ++i) {
    const CZTConnectorSegment* piece = connector.GetAt(i);
    if (piece && piece->GetKind() == kStemKind && piece->GetLineBox() == &box) return piece;
  }
  return nullptr;
}

bool IsVerticalSegment(const CZTConnectorSegment& piece) {
  return std::abs(piece.GetStartPoint().x - piece.GetEndPoint().x) < kSame &&
         std::abs(piece.GetStartPoint().y - piece.GetEndPoint().y) >= kSame;
}
bool IsHorizontal(const CZTConnectorSegment& piece) {
  return std::abs(piece.GetStartPoint().y - piece.GetEndPoint().y) < kSame &&
         std::abs(piece.GetStartPoint().x - piece.GetEndPoint().x) >= kSame;
}

// A piece across the stem at the stem's far end lies on the bus.
bool LiesOnBus(const CZTConnectorSegment& piece, const CZTConnectorSegment& stem) {
  if (IsVerticalSegment(stem)) return IsHorizontal(piece) && std::abs(piece.GetStartPoint().y - stem.GetEndPoint().y) < kSame;
  return IsVerticalSegment(piece) && std::abs(piece.GetStartPoint().x - stem.GetEndPoint().x) < kSame;
}

}  // namespace

std::optional<CSegmentAdjuster> CSegmentAdjuster::Find(const CZTConnectorSegment& segment, EPart part) {
  const CZTGroupBox* maker = part == kStartEnd ? nullptr : MakerOf(segment);
  const CZTConnectorSegment* stem = maker ? StemOf(*maker) : nullptr;
  if (!stem || (!IsVerticalSegment(*stem) && !IsHorizontal(*stem))) return std::nullopt;
  const bool applies = part == kFarEnd ? stem == &segment : stem != &segment && LiesOnBus(segment, *stem);
  XChPosition* position = maker->GetXPosition();
  CBranchLayout branch(CBranchLayout::M_DISPLACEMENT);
  if (!applies || !position || !position->GetBranchLayout(branch)) return std::nullopt;
  CSegmentAdjuster adjuster;
  adjuster.m_position = XPtr<XChPosition>(position);
  adjuster.m_displacement = branch.displacement;
  const double run = IsVerticalSegment(*stem) ? stem->GetEndPoint().y - stem->GetStartPoint().y
                                       : stem->GetEndPoint().x - stem->GetStartPoint().x;
  adjuster.m_direction = run < 0 ? -1.0 : 1.0;
  adjuster.m_stemLength = std::abs(run);
  return adjuster;
}

CBranchLayout CSegmentAdjuster::Adjusted(double delta) const {
  CBranchLayout branch(CBranchLayout::M_DISPLACEMENT);
  branch.displacement = m_displacement;
  branch.displacement.second += std::max(delta * m_direction, -m_stemLength);
  return branch;
}
