// The default page of an HTML profile: one table row per named field, its value as a placeholder.
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/HtmlProfileText.h"
#include "panels/GridHtmlWriter.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

bool IsHyperlinked(XChFieldDef* field) {
  constexpr DWORD kHyperlinked = 0x08;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return field->GetFieldDefStyle(style) && (style.flags & kHyperlinked) != 0;
}

CString ValueCell(XChFieldDef* field, const CString& name) {
  const CString placeholder = u"[@" + name + u"@]";
  const CString picture = u"<img src=\"" + placeholder + u"\" align=\"left\" height=\"200\">";
  const bool link = IsHyperlinked(field), isPicture = field->GetType() == eftPicture;
  if (link && isPicture) return u"<a href=\"" + placeholder + u"\" target=\"_blank\" >" + picture + u"</a>";
  if (link) return u"<STRONG><a href=\"" + placeholder + u"\" target=\"_blank\">" + placeholder + u"</a></STRONG>";
  if (isPicture) return picture;
  return u"\n<P><B>" + placeholder + u"</B></P>\n";
}

}  // namespace

bool g_fnGenerateHtmlProfileText(XProject* project, CString& text) {
  text.Empty();
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  if (!fields || fields->GetSize() == 0) return false;
  text = u"<html>\n<head>\n<title>Profile</title>\n</head>\n<body>\n"
         u"<TABLE id=\"Tbl1\" cellSpacing=\"1\" cellPadding=\"1\" width=\"400\" border=\"0\" height=\"70\">\n";
  for (XPtr<vlx::XObj> next; fields->GetNext(&next);) {
    auto* field = dynamic_cast<XChFieldDef*>(next.get());
    auto* named = dynamic_cast<XObject*>(next.get());
    const CString name = named && named->GetName() ? CString(named->GetName()) : CString();
    if (!field || name.IsEmpty()) continue;
    text += u"<TR>\n<TD width=\"100\"><i>" + name + u":</i>\n</TD>\n<TD>" + ValueCell(field, name) + u"</TD>\n</TR>\n";
  }
  text += u"</TABLE>\n</body>\n</html>\n";
  return true;
}
