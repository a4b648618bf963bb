#pragma once
// The schema of a field definition, whose value it is, and seven flags (kind XP_FIELD_DEF).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XChFieldDef.h"

class CFieldDefStyle : public vlx::CStyleRecord<CFieldDefStyle, 0x1FF> {
public:
  enum EMember : LONG {
    M_SCHEMA = 0x1,
    M_OWNER = 0x2,
    M_FLAG0 = 0x4,
    M_FLAG1 = 0x8,
    M_FLAG2 = 0x10,
    M_HYPERLINKED = 0x20,
    M_FLAG4 = 0x40,
    M_MULTI_RECORDS_FIELD = 0x80,
    M_PRIMARY_EMAIL = 0x100,
  };

  EFieldSchema schema = efsGeneral;
  EFieldOwner owner = efoPerson;
  DWORD flags = 0;  // flag k is bit k; bits 7 to 31 are carried along

  explicit CFieldDefStyle(LONG requested = 0) : CStyleRecord(requested) {}

  enum EFlags : DWORD { F_HYPERLINKED = 0x8, F_MULTI_RECORDS_FIELD = 0x20, F_PRIMARY_EMAIL = 0x40 };
  // The mask bit of flag k.
  static constexpr LONG FlagMember(int k) { return LONG(1) << (k + 2); }

  static std::span<const vlx::CFieldRule<CFieldDefStyle>> Fields();
};
