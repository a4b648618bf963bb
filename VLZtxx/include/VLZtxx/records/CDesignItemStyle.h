#pragma once
// The two codes of a design item (kind XP_DESIGN_ITEM): the property kind it carries and a parameter.
#include "VLZtxx/records/CStyleRecord.h"

class CDesignItemStyle : public vlx::CStyleRecord<CDesignItemStyle, 0x3> {
public:
  enum EMember : LONG {
    M_DESIGN_CODE = 0x1,
    M_DESIGN_PARAM = 0x2,
  };

  int32_t designCode = 0;  // the kind (EXProperty) of the item's property
  int32_t designParam = 0;

  explicit CDesignItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // Completion and equality take the two codes as one value governed by bit 0; intersection
  // keeps them apart.
  void CompleteFrom(const CDesignItemStyle& other);
  bool IsEqual(const CDesignItemStyle& other) const;
  void CopyMasked(const CDesignItemStyle& other, LONG mask);

  // The stored form: the mask, then every member in storage order, packed. Reading takes
  // exactly StoredSize() bytes; anything else leaves the record as it was.
  static size_t StoredSize();
  void WriteStored(CByteWriter& out) const;
  bool ReadStored(const BYTE* data, size_t length);

  static std::span<const vlx::CFieldRule<CDesignItemStyle>> Fields();
};
