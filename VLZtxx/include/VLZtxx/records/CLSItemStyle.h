#pragma once
// An item of a first-generation box-content layout (kind XP_LS_ITEM).
#include <utility>

#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CLSItemStyle : public vlx::CStyleRecord<CLSItemStyle, 0xFF> {
public:
  enum EMember : LONG {
    M_FLAG15 = 0x1,
    M_FLAG14 = 0x2,
    M_FLAG13 = 0x4,
    M_FLAG12 = 0x8,
    M_ITEM_PARAM = 0x10,
    M_ITEM_CODE = 0x20,
    M_ITEM_PAIR = 0x40,
    M_ITEM_VALUE = 0x80,
  };

  DWORD itemFlags = 0;  // bits 15 to 12 and the ten-bit item code own mask bits; the others none
  int32_t itemParam = 0;
  std::pair<double, double> itemPair{0.0, 0.0};
  XVariant itemValue;

  explicit CLSItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static constexpr DWORD kItemCode = 0x3FF;

  static std::span<const vlx::CFieldRule<CLSItemStyle>> Fields();
};
