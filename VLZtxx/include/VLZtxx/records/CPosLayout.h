#pragma once
// The layout flags, size and displacement of one box (kind XP_POS_LAYOUT).
#include <utility>

#include "VLZtxx/records/CStyleRecord.h"

class CPosLayout : public vlx::CStyleRecord<CPosLayout, 0x1F7FF> {
public:
  enum EMember : LONG {
    M_POS_CODE = 0x1,
    M_BOX_FLAGS = 0x2,
    M_RESERVED = 0x4,
    M_LAYOUT_FLAG = 0x8,
    M_HIDDEN = 0x10,
    M_PICTURE_HIDDEN = 0x20,
    M_AUTO_WIDTH = 0x40,
    M_AUTO_HEIGHT = 0x80,
    M_COLLAPSED = 0x100,
    M_LOCKED = 0x2000,
    M_FREE_FORM = 0x4000,
    M_MULTI_RECORD = 0x8000,
    M_FIXED_SIZE = 0x10000,
    M_MIN_SIZE = 0x200,
    M_BOX_DISPLACEMENT = 0x400,
    M_POS_CODE2 = 0x1000,
  };

  int32_t posCode = -1;  // -1: none
  DWORD flags = 0;       // its parts own mask bits of their own
  std::pair<double, double> minSize{0.0, 0.0};          // width, height in inches
  std::pair<double, double> boxDisplacement{0.0, 0.0};  // from the laid-out place
  int32_t posCode2 = -1;

  explicit CPosLayout(LONG requested = 0) : CStyleRecord(requested) {}

  // The flag bits of each part. Bit 2 of the mask owns no field: it travels in masks only.
  static constexpr DWORD kBoxFlags = 0x8000FF;  // bit 2 a clone box, bit 5 an intermediate box, bit 7 a dotted-line report
  enum EFlags : DWORD {
    F_BOX_FLAGS = kBoxFlags,
    F_LAYOUT_FLAG = 0x2000,
    F_HIDDEN = 0x200,
    F_PICTURE_HIDDEN = 0x400,
    F_AUTO_WIDTH = 0x800,
    F_AUTO_HEIGHT = 0x1000,
    F_COLLAPSED = 0x100,
    F_LOCKED = 0x200000,
    F_FREE_FORM = 0x100000,
    F_MULTI_RECORD = 0x400000,
    F_FIXED_SIZE = 0x1000000,
  };

  static std::span<const vlx::CFieldRule<CPosLayout>> Fields();
};
