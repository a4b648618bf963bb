#pragma once
// An item of a second-generation box-content layout (kind XP_L6_ITEM).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XPtr.h"

class CL6ItemStyle : public vlx::CStyleRecord<CL6ItemStyle, 0x7F> {
public:
  enum EMember : LONG {
    M_LABEL_SHOWN = 0x1,
    M_FLAG13 = 0x2,
    M_FLAG12 = 0x4,
    M_ITEM_REF = 0x8,
    M_ITEM_OBJECT = 0x10,
    M_TRUNCATED = 0x20,
    M_FLAG16 = 0x40,
  };

  DWORD itemFlags = 0;  // bits 12 to 16 own mask bits
  XPtr<vlx::XObj> itemRef;
  XPtr<vlx::XObj> itemObject;

  explicit CL6ItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  enum EFlags : DWORD {
    F_LABEL_SHOWN = 0x4000,
    F_TRUNCATED = 0x8000,  // the text is cut when the box has a fixed size
    F_FLAG16_CLEAR = 0x10000,  // stored inverted: the flag is true while this bit is clear
  };

  static std::span<const vlx::CFieldRule<CL6ItemStyle>> Fields();
};
