#pragma once
// Tiling patterns: GDI's six hatches as uncoloured patterns, painted in the fill colour that
// selects them.
#include <cstdint>
#include <string>

#include "pdf/PdfObj.h"

class CPdfHatchPattern : public CPdfStreamedObj {
public:
  // 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross, 5 diagonal cross.
  CPdfHatchPattern(CPdfHolder* holder, CPdfObj* extGState, uint32_t style, int32_t originX, int32_t originY,
                   bool compress);
  // The brush origin's place in the 8-unit hatch: origin mod 8, a negative one 8 - (-origin mod 8).
  static int Offset(int32_t origin);
  // The pattern cache's key: the style (mod 6), then the x and y offsets.
  static uint32_t Key(uint32_t style, int32_t originX, int32_t originY);

protected:
  void WriteEntries(std::string& out) override;
  void WriteData() override;

private:
  CPdfObj* m_extGState;
  uint32_t m_style;
  int m_x, m_y;
};
