#pragma once
// Tiling patterns: GDI's six hatches as uncoloured patterns, painted in the fill colour that
// selects them, and bitmap brushes as coloured patterns that repeat their bitmap.
#include <cstdint>
#include <string>

#include "pdf/PdfObj.h"

class CPdfImage;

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

// A bitmap repeated at its own size, one pixel a unit of the page, from the brush origin.
class CPdfImagePattern : public CPdfStreamedObj {
public:
  // `image` is drawn into each tile, upright: `topDown` tells whether its rows start at the top;
  // `extGState` is the document's shared state.
  CPdfImagePattern(CPdfHolder* holder, CPdfObj* extGState, CPdfImage* image, int32_t width, int32_t height,
                   bool topDown, int32_t originX, int32_t originY, bool compress);
  // The brush origin's place in a tile `size` wide: origin mod size, a negative one
  // size - (-origin mod size).
  static int Phase(int32_t origin, int32_t size);

protected:
  void WriteEntries(std::string& out) override;
  void WriteData() override;

private:
  std::string m_state, m_image;
  int32_t m_width, m_height;
  bool m_topDown;
  int m_x, m_y;
};
