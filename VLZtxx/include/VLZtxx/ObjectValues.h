#pragma once
// The name, stored value and display text of engine objects and box fields, as the compare, merge
// and refresh tools read them. Every interface of an object converts to its vlx::XObj base, so
// these take any interface.
#include "platform/CString.h"
#include "vlx/XObj.h"
#include "vlx/XVariant.h"

class XChField;
class XChFieldVal;

// The name of a named object (field definition, field, person, chart, sub-chart); false and
// "--invalid name--" for anything else, null included.
bool XObjectGetName(vlx::XObj* object, CString& name);
// The object's stored value; false and an empty value when the object is no data object.
bool XObjectGetValue(vlx::XObj* object, XVariant& value);
// The stored value of the field's value object; false and an empty value when it has none.
bool XGetItemValue(XChField* field, XVariant& value);
// Whether the field is a link: its definition is marked as one.
bool XHasProperty(XChField* field);
// The link of the field: the value kept in its value object's field-value style; an empty text
// when there is none.
void XGetFieldLinkValue(XChField* field, XVariant& value);
// The value's display form: its stored value formatted by its definition, line breaks removed
// from a text when asked. False when the value cannot be read or formatted.
bool XFormatFieldValue(XChFieldVal* value, XVariant& display, bool removeLineBreaks);
