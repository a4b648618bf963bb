#pragma once
// An element of a layout gives and takes style records through its property of the record's kind.
#include "VLZtxx/properties/CPropT.h"
#include "objects/core/CDataUnknown.h"
#include "vlx/XCast.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace vlx {

// Fills the record when it is a Style; the record's mask asks for fields and says which came back.
template <class Style, EXProperty Kind>
bool GetL6Style(CDataUnknown& element, CStyle* record) {
  auto* style = XCast<Style>(record);
  if (!style) return false;
  CScopedProp<Style, Kind> read;
  read.SetMembers(style->members);
  if (!element.ReadProp(&read, 0)) read.SetMembers(0);
  *style = read;
  return true;
}

// Applies the record's set fields when it is a Style.
template <class Style>
bool SetL6Style(CDataUnknown& element, EXProperty kind, CStyle* record) {
  auto* style = XCast<Style>(record);
  XPtr<XProperty> property;
  if (!style || !XCreateProp(&property, kind)) return false;
  dynamic_cast<Style&>(*property) = *style;
  element.WriteProp(property.get());
  return true;
}

// The looks an item hands out one by one: a kind and the fields of it that the look covers.
struct L6Look {
  EXProperty kind;
  LONG members;
};
inline constexpr L6Look kL6PictureShadowLook{XP_IMAGE_SHADOW, 0x3F}, kL6ImageLook{XP_IMAGE, 0xFE},
    kL6BackgroundLook{XP_BOX, 0x02}, kL6ShadowLook{XP_BOX_SHADOW, 0x3F};

// One look of an element's property of the kind, limited to `look`: the record's asked fields
// within it, or all of it when the record asks for none of them.
template <const L6Look& Look, class Style>
bool GetL6Look(CDataUnknown& element, Style& style) {
  const LONG asked = style.members & Look.members ? style.members & Look.members : Look.members;
  CScopedProp<Style, Look.kind> read;
  read.SetMembers(asked);
  if (!element.ReadProp(&read, 0)) return style.members = 0, false;
  style = read;
  style.members &= asked;
  return true;
}

// Applies the record's set fields within `look`.
template <class Style>
void SetL6Look(CDataUnknown& element, const L6Look& look, const Style& style) {
  XPtr<XProperty> property;
  if (!(style.members & look.members) || !XCreateProp(&property, look.kind)) return;
  auto& given = dynamic_cast<Style&>(*property);
  given = style;
  given.members = style.members & look.members;
  element.WriteProp(property.get());
}

}  // namespace vlx
