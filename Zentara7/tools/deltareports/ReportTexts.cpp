#include "tools/deltareports/ReportTexts.h"

#include "VLZtxx/ObjectValues.h"
#include "vlx/XVariant.h"

namespace DeltaReports {

void GetFieldValueText(XChFieldVal* value, CString& text, bool removeLineBreaks) {
  XVariant display;
  text = CString();
  if (XFormatFieldValue(value, display, removeLineBreaks) && display.Tag() == XVariant::kText) text = display.GetText();
}

bool GetFieldLinkText(XChField* field, CString& text) {
  text = CString();
  if (!XHasProperty(field)) return false;
  XVariant link;
  XGetFieldLinkValue(field, link);
  if (link.Tag() == XVariant::kText) text = link.GetText();
  return true;
}

}  // namespace DeltaReports
