#include "tools/refresh/RefreshTexts.h"

#include <string>

#include "VLZtxx/ObjectValues.h"
#include "tools/deltareports/ReportTexts.h"
#include "tools/merge/MergeHelpers.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XVariant.h"

namespace Refresh {

void FieldValueText(XProject* project, XChFieldVal* value, CString& text) {
  text = CString();
  if (!value) return;
  switch (value->GetType()) {
    case eftText:
    case eftMoney:
    case eftAmount:
    case eftDate: DeltaReports::GetFieldValueText(value, text, false); return;
    case eftName: {
      XVariant name;
      XObjectGetValue(value, name);
      XLocaleInfo* locale = MergeCharts::ProjectLocale(project);
      if (name.Tag() != XVariant::kText) return;
      if (!locale) return void(text = name.GetText());
      std::u16string formatted;
      locale->FormatName(formatted, name.GetText(), 0);
      text = CString(std::u16string_view(formatted));
      return;
    }
    case eftPicture: {
      XVariant held;
      XObjectGetValue(value, held);
      auto* picture = dynamic_cast<vlxpu::IPUPicture*>(held.GetObject());
      const BYTE kind = picture ? picture->GetKind() : 0;
      if (kind == 3) text = u"embedded picture";
      else if (kind == 1 || kind == 2) text = u"picture: " + picture->GetSourceText();
      return;
    }
    default: return;
  }
}

}  // namespace Refresh
