// A format column holds a box's style text.
#include "FieldFormatText.h"
#include "ZT5Wizard/styletext/StyleTextApply.h"

bool ApplyFormatText(XChPosition* position, const CString& text, const std::map<CString, LONG>* fieldNames) {
  return styletext::ApplyPositionStyleText(fieldNames, position, text);
}
