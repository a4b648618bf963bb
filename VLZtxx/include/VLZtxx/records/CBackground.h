#pragma once
// The fill of a box, picture frame or table cell: none, solid, gradient, texture or picture.
#include <utility>

#include "platform/Types.h"
#include "vlx/XPtr.h"

namespace vlxpu {
// The picture interface of the chart model's picture objects. Fills only keep a picture alive
// and compare pictures by identity; the operations belong to the picture records.
class IPUPicture : public virtual vlx::XObj {};
}  // namespace vlxpu

// No mask of its own: which members mean something depends on `style`.
class CBackground {
public:
  enum EStyle : int32_t { STYLE_NONE = 0, STYLE_SIMPLE = 1, STYLE_GRADIENT = 2, STYLE_TEXTURE = 3, STYLE_PICTURE = 4 };

  static constexpr COLORREF kNoColor = 0xFF000000;
  static constexpr COLORREF kWhite = 0xFFFFFF;
  // What gradient, texture and picture fills are aligned to; 0 is the chart.
  static constexpr DWORD kAlignToField = 0x40;
  static constexpr DWORD kAlignToBox = 0x80;

  int32_t style = STYLE_NONE;
  DWORD fillFlags = 0;
  COLORREF color = kNoColor;
  int32_t gradStyle = 0;
  int32_t gradType = 0;
  uint8_t gradVar = 0;
  COLORREF gradColor2 = 0;
  DWORD imageFlags = 0;  // alignment byte, 0x100 stretch, 0x200 tile
  std::pair<double, double> imageSize{0.0, 0.0};  // width, height in inches
  XPtr<vlxpu::IPUPicture> picture;

  // Changes the kind of fill and resets the members that belong to the new kind.
  void SetStyle(int32_t kind);

  friend bool operator==(const CBackground& a, const CBackground& b);
};
