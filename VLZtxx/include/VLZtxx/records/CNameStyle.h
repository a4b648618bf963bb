#pragma once
// How a person's name is shown (kind XP_NAME): a format code 1 to 62; code + 7 shows the surname in capitals.
#include "VLZtxx/records/CStyleRecord.h"

class CNameStyle : public vlx::CStyleRecord<CNameStyle, 0x1> {
public:
  enum EMember : LONG {
    M_NAME_FORMAT = 0x1,
  };

  int32_t nameFormat = 0;

  explicit CNameStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CNameStyle>> Fields();
};
