#pragma once
// The display texts of field values and links that the reports show.
#include "platform/CString.h"

class XChField;
class XChFieldVal;

namespace DeltaReports {

// The value's display text, line breaks kept unless asked; empty when the value gives no text.
void GetFieldValueText(XChFieldVal* value, CString& text, bool removeLineBreaks);
// The link text of a field marked as a link, with true; empty and false for any other field.
bool GetFieldLinkText(XChField* field, CString& text);

}  // namespace DeltaReports
