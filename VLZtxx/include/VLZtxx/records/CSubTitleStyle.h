#pragma once
// The width of a header or footer title (kind XP_SUBTITLE).
#include "VLZtxx/records/CStyleRecord.h"

class CSubTitleStyle : public vlx::CStyleRecord<CSubTitleStyle, 0x1> {
public:
  enum EMember : LONG {
    M_WIDTH = 0x1,
  };

  double width = 0.0;

  explicit CSubTitleStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // The stored form: the mask, then every member in storage order, packed. Reading takes
  // exactly StoredSize() bytes; anything else leaves the record as it was.
  static size_t StoredSize();
  void WriteStored(CByteWriter& out) const;
  bool ReadStored(const BYTE* data, size_t length);

  static std::span<const vlx::CFieldRule<CSubTitleStyle>> Fields();
};
