#pragma once
// Four lengths of a record in the order left, top, right, bottom (a rectangle or four margins).
class CDoubleRect {
public:
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};
