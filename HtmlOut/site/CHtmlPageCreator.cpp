#include "site/CHtmlPageCreator.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "platform/FixedText.h"
#include "site/SiteFiles.h"

namespace {

CString Colour(COLORREF colour) {
  return FormatText("#%.2x%.2x%.2x", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                    unsigned((colour >> 16) & 0xFF));
}

// The face name where it goes into a style sheet and a script string: nothing in it may end either.
CString FaceName(const LOGFONTW& font) {
  static const std::u16string_view unsafe = u"<>\"'\\;{}\r\n";
  CString face;
  for (const WCHAR c : FixedTextView(font.lfFaceName))
    if (unsafe.find(c) == std::u16string_view::npos) face += c;
  return face;
}

int Points(const LOGFONTW& font) { return std::abs(int(font.lfHeight)); }

}  // namespace

CHtmlPageCreator::CHtmlPageCreator(const CString& folder, const CTextStyle* font, int32_t encoding, bool markOfTheWeb,
                                   IGlobalProgress* progress)
    : m_font(font), m_folder(folder), m_encoding(encoding), m_markOfTheWeb(markOfTheWeb), m_progress(progress) {}

CString CHtmlPageCreator::GetPageFileName() const {
  const CString script = GetScriptFile();
  const int dot = script.ReverseFind(u'.');
  return (dot > 0 ? script.Left(dot) : script) + u".html";
}

CString CHtmlPageCreator::GetTextCss() const {
  const LOGFONTW& font = m_font->font;
  CString decoration;
  if (font.lfStrikeOut || font.lfUnderline) {
    decoration = u" text-decoration:";
    if (font.lfStrikeOut) decoration += u" line-through";
    if (font.lfUnderline) decoration += u" underline";
    decoration += u";";
  }
  return u"left: 10; color:" + Colour(m_font->color) + u"; FONT-FAMILY: " + FaceName(font) + u";" + decoration +
         (font.lfItalic ? CString(u" font-style:italic;") : CString()) +
         FormatText(" font-weight:%d; font-size:%dpt;", int(font.lfWeight), Points(font));
}

CString CHtmlPageCreator::GetPageScript() const {
  const LOGFONTW& font = m_font->font;
  CString decoration;
  if (font.lfStrikeOut) decoration = u"line-through";
  if (font.lfUnderline) decoration += decoration.IsEmpty() ? u"underline" : u" underline";
  if (decoration.IsEmpty()) decoration = u"none";
  return u"<script>\nvar ListObject = null;\n//ListObject.AddColumn(\"<center><b>Field</b></center>\");\n"
         u"//ListObject.AddColumn(\"<center><b>Value</b></center>\");\n//ListObject.setFont(\"" +
         FaceName(font) + FormatText("\", %d, \"", Points(font)) + Colour(m_font->color) + u"\", \"" +
         (font.lfItalic ? u"italic" : u"normal") + FormatText("\", \"%d\", \"", int(font.lfWeight)) + decoration +
         u"\");\n//ListObject.m_bgColor = '#eeeeee';\n//ListObject.m_highlightColor = 'blue';\n</script>\n";
}

bool CHtmlPageCreator::CreatePage() {
  if (!m_font || m_folder.IsEmpty()) {
    ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  const bool list = UsesListControl();
  const CString page =
      (m_markOfTheWeb ? MarkOfTheWebComment(u"\n") : CString()) +
      u"<html xmlns:v='urn:schemas-microsoft-com:vml'\nxmlns:o='urn:schemas-microsoft-com:office:office'\n"
      u"xmlns='http://www.w3.org/TR/REC-html40' >\n<head>\n<meta http-equiv='pragma' content='no-cache'> \n"
      u"<title></title>\n\n<style>\n.1 {position: absolute; text-align: left; " +
      GetTextCss() + u"}\n" +
      (list ? CString(u".ColumnDivider { pixelLeft:expression(RelocateDivider(this)); }\n") : CString()) +
      u"</style>\n\n<link rel=\"stylesheet\" href=\"css.css\" />\n"
      // A script element closes with its end tag: one that closes itself swallows what follows.
      u"<script language='JavaScript' src='commonFunc.js'  type=\"text/javascript\"></script>\n"
      u"<script language='JavaScript' type=\"text/javascript\">\n" +
      FormatText("var nFontSize = %d\n", int(FontLineHeight(m_font->font))) + u"</script>\n" +
      (list ? CString(u"<script language=\"javascript\" src=\"listCtrl.js\"></script>\n") : CString()) +
      u"<script language='JavaScript' type=\"text/javascript\" src='" + GetScriptFile() + u"'></script>\n" +
      GetPageScript() + u"\n</head>\n<body style='margin:1pt' bgcolor='#EBEBEB'>\n</body>\n</html>\n";
  return WriteHtmlFile(m_folder + GetPageFileName(), page, m_encoding, m_progress);
}

CHtmlProfilePageCreator::CHtmlProfilePageCreator(const CString& folder, const CTextStyle* font, double imageSize,
                                                 int32_t encoding, bool markOfTheWeb, int32_t browserLevel,
                                                 IGlobalProgress* progress)
    : CHtmlPageCreator(folder, font, encoding, markOfTheWeb, progress),
      m_imageSize(imageSize),
      m_browserLevel(browserLevel) {}

CString CHtmlProfilePageCreator::GetPageScript() const {
  const int size = std::max(200, int(m_imageSize * 580.0));
  const int version = m_browserLevel == 0 ? 60 : m_browserLevel == 1 ? 70 : 50;
  return CHtmlPageCreator::GetPageScript() +
         FormatText("<script>\nvar nImageSize = %d\nvar g_gIEVer = %d;</script>\n", size, version);
}

CHtmlIndexPageCreator::CHtmlIndexPageCreator(const CString& folder, const CTextStyle* font, int32_t encoding,
                                             bool markOfTheWeb, int32_t primaryField, int32_t sortBy, bool ascending,
                                             IGlobalProgress* progress)
    : CHtmlPageCreator(folder, font, encoding, markOfTheWeb, progress),
      m_primaryField(primaryField),
      m_sortBy(sortBy),
      m_ascending(ascending) {}

CString CHtmlIndexPageCreator::GetPageScript() const {
  return FormatText("<script language='javascript'>\n  function GetPrimaryFld()\n  {\n    return %d;\n  }\n"
                    "  function SortBy()\n  {\n    return %d;\n  }\n  function IsAsc()\n  {\n    return %d;\n  }\n"
                    "</script>\n",
                    int(m_primaryField), int(m_sortBy), m_ascending ? 1 : 0);
}
