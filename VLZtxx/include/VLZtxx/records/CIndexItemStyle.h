#pragma once
// One item (column) of a directory (kind XP_INDEX_ITEM).
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CStyleRecord.h"

class CIndexItemStyle : public vlx::CStyleRecord<CIndexItemStyle, 0x7> {
public:
  enum EMember : LONG {
    M_PARAM = 0x1,
    M_FILL1 = 0x2,
    M_FILL2 = 0x4,
  };

  DWORD param = 0;
  CBackground fill1;
  CBackground fill2;

  explicit CIndexItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CIndexItemStyle>> Fields();
};
