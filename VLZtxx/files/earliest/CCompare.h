#pragma once
// Orders the drawings of a chart by their type, as the earliest files left them: pictures
// first, then shapes, lines, texts and the rest.
#include "vlx/XCompare.h"

namespace ZTX {

class CCompare final : public XCompare, public vlx::CObj {
public:
  static constexpr LONG kClassId = -36;

  LONG GetClassId() override { return kClassId; }
  int Compare(vlx::XObj* a, vlx::XObj* b) override;

  static int Rank(int drawingType);
};

}  // namespace ZTX
