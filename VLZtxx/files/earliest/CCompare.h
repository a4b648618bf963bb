#pragma once
// Orders the drawings of a chart by their type, as the earliest files left them: pictures
// first, then shapes, lines, texts and the rest.
#include <utility>
#include <vector>

#include "vlx/XCompare.h"
#include "vlx/XPtr.h"

namespace ZTX {

class CCompare final : public XCompare, public vlx::CObj {
public:
  static constexpr LONG kClassId = -36;

  // A text frame of the file is a shape there; the engine holds it as a text drawing.
  explicit CCompare(std::vector<XPtr<vlx::XObj>> textFrames = {}) : m_textFrames(std::move(textFrames)) {}

  LONG GetClassId() override { return kClassId; }
  int Compare(vlx::XObj* a, vlx::XObj* b) override;

  static int Rank(int drawingType);

private:
  int rankOf(vlx::XObj* drawing) const;

  std::vector<XPtr<vlx::XObj>> m_textFrames;
};

}  // namespace ZTX
