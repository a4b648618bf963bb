#include "VLZtxx/ObjectValues.h"

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"

bool XObjectGetName(vlx::XObj* object, CString& name) {
  if (auto* named = dynamic_cast<XObject*>(object); named && named->HasName()) {
    name = named->GetName();
    return true;
  }
  // A box's field is named by its definition.
  if (auto* field = dynamic_cast<XChField*>(object)) {
    XPtr<XChFieldDef> definition;
    if (field->GetFieldDef(&definition) && definition && dynamic_cast<XObject*>(definition.get()))
      return XObjectGetName(definition.get(), name);
  }
  name = u"--invalid name--";
  return false;
}

bool XObjectGetValue(vlx::XObj* object, XVariant& value) {
  value.Reset();
  auto* data = dynamic_cast<XObject*>(object);
  return data && data->GetValue(&value);
}

bool XGetItemValue(XChField* field, XVariant& value) {
  value.Reset();
  XPtr<XChFieldVal> stored;
  if (!field || !field->GetFieldVal(&stored) || !stored) return false;
  return XObjectGetValue(stored.get(), value);
}

bool XHasProperty(XChField* field) {
  XPtr<XChFieldDef> definition;
  if (!field || !field->GetFieldDef(&definition) || !definition) return false;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return definition->GetFieldDefStyle(style) && (style.members & CFieldDefStyle::M_HYPERLINKED) &&
         (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

void XGetFieldLinkValue(XChField* field, XVariant& value) {
  value.SetString(u"");
  XPtr<XChFieldVal> stored;
  if (!field || !field->GetFieldVal(&stored) || !stored) return;
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (stored->GetFieldValStyle(style) && (style.members & CFieldValStyle::M_VALUE)) value = style.value;
}

bool XFormatFieldValue(XChFieldVal* value, XVariant& display, bool removeLineBreaks) {
  display.Reset();
  XPtr<XChFieldDef> definition;
  if (!value || !XObjectGetValue(value, display) || !value->GetFieldDef(&definition) || !definition) return false;
  if (!definition->FormatValue(display)) return false;
  if (removeLineBreaks && display.Tag() == XVariant::kText) {
    std::u16string text = display.GetText();
    RemoveCRLF(text.data());
    display.SetString(text.c_str());
  }
  return true;
}
