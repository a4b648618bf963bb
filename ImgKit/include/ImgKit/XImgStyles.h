#pragma once
// What the image library reads of the engine's picture style records. The engine's records live
// above this library, so their owners hand over these fields when they ask for sizes or drawing.
#include "platform/Types.h"

// The placement of a picture in a box (the engine's picture style).
struct XImgPictureStyle {
  enum : uint32_t {
    kAlignHorizontal = 0x6,  // 2 right, 6 centre, else left
    kAlignVertical = 0x18,   // 8 bottom, 0x18 centre, else top
    kStretch = 0x100,
    kPercent = 0x200,        // width and height are percentages of the natural size
  };
  enum : int32_t { kColorSet = 0x10 };

  int32_t members = 0;
  uint32_t flags = 0;
  double width = 0;
  double height = 0;
  COLORREF color = 0xFF000000;  // 0xFF000000: none
};

// The sizing of a picture object (the engine's image style).
struct XImgImageStyle {
  int32_t sizeMode = 0;  // 1 (and for the extended rule 2): percentages of the natural size
  double scale[2] = {0, 0};
  double rect[4] = {0, 0, 0, 0};  // left, top, right, bottom in inches
};
