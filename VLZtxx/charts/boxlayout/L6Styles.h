#pragma once
// An element of a layout gives and takes style records through its property of the record's kind.
#include "objects/core/CDataUnknown.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace vlx {

// Fills the record when it is a Style; the record's mask asks for fields and says which came back.
template <class Style>
bool GetL6Style(CDataUnknown& element, EXProperty kind, CStyle* record) {
  auto* style = dynamic_cast<Style*>(record);
  XPtr<XProperty> property;
  if (!style || !XCreateProp(&property, kind)) return false;
  property->SetMembers(style->members);
  if (!element.ReadProp(property.get(), 0)) property->SetMembers(0);
  *style = dynamic_cast<const Style&>(*property);
  return true;
}

// Applies the record's set fields when it is a Style.
template <class Style>
bool SetL6Style(CDataUnknown& element, EXProperty kind, CStyle* record) {
  auto* style = dynamic_cast<Style*>(record);
  XPtr<XProperty> property;
  if (!style || !XCreateProp(&property, kind)) return false;
  dynamic_cast<Style&>(*property) = *style;
  element.WriteProp(property.get());
  return true;
}

}  // namespace vlx
