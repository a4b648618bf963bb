#pragma once
// One item (row) of a profile, with an icon before and after its field (kind XP_PROFILE_ITEM).
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CNestedProp.h"
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CProfileItemStyle : public vlx::CStyleRecord<CProfileItemStyle, 0xFFF> {
public:
  enum EMember : LONG {
    M_MERGE_COLUMNS = 0x1,
    M_PARAM = 0x2,
    M_LABEL_FILL = 0x4,
    M_VALUE_FILL = 0x8,
    M_VALUE = 0x10,
    M_ICON_BEFORE = 0x20,
    M_ICON_AFTER = 0x40,
    M_HIDE_FIELD = 0x80,
    M_ICON_BEFORE_STYLE = 0x100,
    M_ICON_BEFORE_SHADOW = 0x200,
    M_ICON_AFTER_STYLE = 0x400,
    M_ICON_AFTER_SHADOW = 0x800,
  };

  BYTE mergeColumns = 0;
  DWORD param = 0;
  CBackground labelFill;
  CBackground valueFill;
  XVariant value;  // shown when the item has no field
  XPtr<vlx::XObj> iconBefore;  // a picture field or a picture object; shared
  // Owned for the record's whole life: copies go into them, they are never replaced.
  CNestedProp iconBeforeStyle{XP_IMAGE};
  CNestedProp iconBeforeShadow{XP_IMAGE_SHADOW};
  XPtr<vlx::XObj> iconAfter;
  CNestedProp iconAfterStyle{XP_IMAGE};
  CNestedProp iconAfterShadow{XP_IMAGE_SHADOW};
  BYTE hideField = 0;

  explicit CProfileItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static constexpr LONG kNestedMembers = 0xF00;

  // The nested properties meet their counterparts whatever the bits say: intersection narrows
  // them (a bit goes when its property keeps nothing), completion completes each of them.
  void Intersect(const CProfileItemStyle& other);
  void CompleteFrom(const CProfileItemStyle& other);

  static std::span<const vlx::CFieldRule<CProfileItemStyle>> Fields();
};
