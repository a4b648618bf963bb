#pragma once
// The placement of a picture in an area (kind XP_PICTURE).
#include <utility>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CStyleRecord.h"

class CPictureStyle : public vlx::CStyleRecord<CPictureStyle, 0xF> {
public:
  enum EMember : LONG {
    M_STRETCHED = 0x1,
    M_PERCENT = 0x2,
    M_ALIGNMENT = 0x4,
    M_TARGET_SIZE = 0x8,
    M_COLOR = 0x10,
  };

  DWORD placement = 0;  // 0x100 stretched, 0x200 size in percent, the low byte the alignment
  std::pair<double, double> targetSize{0.0, 0.0};  // inches, or percent of the natural size
  COLORREF color = CBackground::kNoColor;  // under the picture; outside the record's fields

  explicit CPictureStyle(LONG requested = 0) : CStyleRecord(requested) {}

  enum EPlacement : DWORD { F_STRETCHED = 0x100, F_PERCENT = 0x200 };
  static constexpr DWORD kAlignment = 0xFF;

  // The placement of a texture or picture fill; the colour is marked with its bit.
  static CPictureStyle FromFill(const CBackground& fill);

  static std::span<const vlx::CFieldRule<CPictureStyle>> Fields();
};
