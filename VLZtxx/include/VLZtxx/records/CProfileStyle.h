#pragma once
// The kind and options of a profile (kind XP_PROFILE). Its type governs how two records meet.
#include <set>

#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CProfileStyle : public vlx::CStyleRecord<CProfileStyle, 0x7FF> {
public:
  enum EMember : LONG {
    M_SHOW_GRID = 0x1,
    M_EXCLUDE_FROM_SELECTOR = 0x2,
    M_COMPOSITE_ROWS = 0x4,
    M_FIXED_WIDTH_COLUMNS = 0x8,
    M_TOP_BOX_PROFILE = 0x10,
    M_PROFILE_TYPE = 0x20,
    M_HTML_PROFILE = 0x40,
    M_AUX_VALUE = 0x80,
    M_COMPOSITE_OPTION = 0x100,
    M_PROFILE_OPTION = 0x200,
    M_PROFILE_IDS = 0x400,
  };

  DWORD profileType = PROFILE_STANDARD;
  DWORD flags = 0;       // each flag under a mask bit of its own
  XVariant htmlProfile;  // the HTML page of an HTML profile
  DWORD auxValue = 0;
  std::set<int32_t> profileIds;

  explicit CProfileStyle(LONG requested = 0) : CStyleRecord(requested) {}

  enum EType : DWORD { PROFILE_HTML = 1, PROFILE_STANDARD = 2, PROFILE_COMPOSITE = 3 };
  // What each kind of profile sets.
  static constexpr LONG kStandardMembers = 0x073;
  static constexpr LONG kHtmlMembers = 0x060;
  static constexpr LONG kCompositeMembers = 0x16C;

  // Profiles of different types, or without one, have nothing in common.
  void Intersect(const CProfileStyle& other);
  bool IsEqual(const CProfileStyle& other) const;
  void CompleteFrom(const CProfileStyle& other);

  static std::span<const vlx::CFieldRule<CProfileStyle>> Fields();
};
