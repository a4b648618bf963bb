#pragma once
// The shadow of a box, a line, a text or a picture (kinds XP_BOX_SHADOW, XP_LINE_SHADOW,
// XP_TEXT_SHADOW, XP_IMAGE_SHADOW, XP_LABEL_SHADOW).
#include <utility>

#include "VLZtxx/records/CStyleRecord.h"

enum EShadowStyle : int32_t {
  SHADOW_NONE = 0,
  SHADOW_DROP = 1,
  SHADOW_CONTINUOUS_DROP = 2,
  SHADOW_DIFFUSE_LIGHT_DROP = 3,
  SHADOW_POINT_LIGHT_DROP = 4,
  SHADOW_RAISED_LINE = 5,
  SHADOW_SUNKEN_LINE = 6,
  SHADOW_RAISED = 7,
  SHADOW_SUNKEN = 8,
  SHADOW_LINE = 9,
};

// The quadrant into which the shadow falls (y grows downwards).
enum EShadowDir : int32_t {
  SHADOW_RIGHT_DOWN = 0,
  SHADOW_LEFT_DOWN = 1,
  SHADOW_LEFT_UP = 2,
  SHADOW_RIGHT_UP = 3,
};

class CShadowStyle : public vlx::CStyleRecord<CShadowStyle, 0x3F> {
public:
  enum EMember : LONG {
    M_STYLE = 0x1,
    M_OFFSET_HORIZONTAL = 0x2,
    M_OFFSET_VERTICAL = 0x4,
    M_DIRECTION = 0x8,
    M_SHADOW_COLOR = 0x10,
    M_HILITE_COLOR = 0x20,
  };

  EShadowStyle style = SHADOW_NONE;
  double offsetHorizontal = 0.0;     // inches, a magnitude
  double offsetVertical = 0.0;       // inches, a magnitude
  EShadowDir direction = SHADOW_RIGHT_DOWN;
  COLORREF shadowColor = 0;
  COLORREF hiliteColor = 0;  // raised and sunken shadows only

  explicit CShadowStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // Which fields mean something for the current style; the all-members mask stays 0x3F.
  LONG GetActiveMembers() const override;

  // Signed offsets are held as magnitudes and the quadrant of their signs.
  void SetDisplacement(double x, double y);
  std::pair<double, double> GetDisplacement() const;

  static std::span<const vlx::CFieldRule<CShadowStyle>> Fields();
};
