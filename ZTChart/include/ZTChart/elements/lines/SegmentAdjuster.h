#pragma once
// What dragging a connector piece changes in the project. Of the lines below a box only the bus
// of a branch with several subordinates lies where a stored value puts it: the branch drop (the
// second member of the branch layout's displacement) adds to the spacing between the box and
// the bus. So the pieces of the bus move it across, and the far end of the stem that reaches
// the bus moves it along the stem; no other piece or end has an adjuster.
#include <optional>

#include "VLZtxx/records/CBranchLayout.h"
#include "ZTChart/ZTChartApi.h"
#include "vlx/XPtr.h"

class CZTConnectorSegment;
class XChPosition;

class ZTCHART_API CSegmentAdjuster {
public:
  enum EPart { kBody, kStartEnd, kFarEnd };
  // The adjuster of that part of the piece; none when moving it changes nothing stored.
  static std::optional<CSegmentAdjuster> Find(const CZTConnectorSegment& segment, EPart part);

  // The box whose branch layout changes.
  XChPosition* GetPosition() const { return m_position.get(); }
  // Its branch layout (the displacement alone) with the bus moved by delta, in chart units along
  // the stem's axis; the bus never comes nearer the box than the box's edge.
  CBranchLayout Adjusted(double delta) const;

private:
  XPtr<XChPosition> m_position;
  std::pair<double, double> m_displacement;
  // +1 when the stem runs towards growing coordinates, -1 otherwise; its length.
  double m_direction = 1.0;
  double m_stemLength = 0.0;
};
