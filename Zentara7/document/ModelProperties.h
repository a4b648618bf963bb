#pragma once
// Properties of one kind made from a record, or read from an object, for the model's changes.
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

// The record as a property of the kind, with the record's set fields.
template <class Style>
XPtr<XProperty> MakeProperty(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

// The whole record of the object's property of the kind; null when the object has none.
inline XPtr<XProperty> ReadProperty(vlx::XObj* object, EXProperty kind) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  property->SetMembers(property->AllMembers);
  if (!object || !GetObjectProp(object, property.get())) property.Release();
  return property;
}
