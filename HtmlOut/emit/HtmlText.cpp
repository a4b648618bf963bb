#include "HtmlOut/HtmlText.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "VLZtsm/TSysData.h"
#include "platform/gdi/Font.h"

CString FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? size_t(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return FromUtf8(text);
}

int32_t ToVmlUnits(double inches) {
  const double units = inches * 200.0 + 0.5;
  if (std::isnan(units)) return 0;
  if (units >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (units <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(units);
}

CString ColorToHtml(COLORREF colour) {
  return FormatText("#%.2x%.2x%.2x", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                    unsigned((colour >> 16) & 0xFF));
}

CString ColorCss(COLORREF colour) { return u"color:" + ColorToHtml(colour); }

namespace {

bool Contains(CString text, const WCHAR* part) { return text.MakeLower().Find(part) >= 0; }

// The family a browser falls back on when the face is not installed there.
const WCHAR* GenericFamily(const CString& face) {
  if (Contains(face, u"courier") || Contains(face, u"mono") || Contains(face, u"consol")) return u"monospace";
  if (Contains(face, u"sans")) return u"sans-serif";
  if (Contains(face, u"times") || Contains(face, u"roman") || Contains(face, u"serif") || Contains(face, u"georgia") ||
      Contains(face, u"garamond"))
    return u"serif";
  return u"sans-serif";
}

}  // namespace

CString FontFamilyCss(const WCHAR* face) {
  CString name(face ? face : u"");
  const WCHAR* generic = GenericFamily(name);
  name.Replace(u"\\", u"\\\\");
  name.Replace(u"\"", u"\\\"");
  EscapeHtml(name, false);
  if (name.IsEmpty()) return CString(u"FONT-FAMILY: ") + generic;
  return u"FONT-FAMILY: &quot;" + name + u"&quot;, " + generic;
}

CString FontWeightCss(int32_t weight) { return FormatText("font-weight:%d", weight); }

CString FontSizeCss(int32_t height) { return FormatText("font-size:%lldpt", std::llabs(int64_t(height))); }

CString FontStyleCss(const LOGFONTW& font) { return font.lfItalic ? CString(u"font-style:italic") : CString(); }

CString TextDecorationCss(const LOGFONTW& font) {
  if (!font.lfStrikeOut && !font.lfUnderline) return {};
  CString css(u"text-decoration:");
  if (font.lfStrikeOut) css += u" line-through";
  if (font.lfUnderline) css += u" underline";
  return css;
}

CString HorizontalAlignName(uint8_t align) {
  switch (align & 0x06) {
    case 0x02: return u"right";
    case 0x06: return u"center";
    default: return u"left";
  }
}

CString VerticalAlignName(uint8_t align) {
  switch (align & 0x18) {
    case 0x00: return u"top";
    case 0x08: return u"bottom";
    default: return u"middle";
  }
}

CString TextAlignCss(uint8_t align) { return u"text-align:" + HorizontalAlignName(align); }

CString DashStyleAttr(int32_t penStyle, double weight) {
  const int32_t w = std::max(1, ToVmlUnits(weight));
  if (penStyle == LINE_DASHED) return FormatText("stroke-dasharray='%d %d'", 3 * w, w);
  if (penStyle == LINE_DOTTED) return FormatText("stroke-dasharray='%d %d'", w, w);
  return {};
}

bool IsFramedShape(EBoxShape shape) { return shape >= SHAPE_TRIANGLE_IN_RECTANGLE && shape <= SHAPE_INV_TRIANGLE_IN_RECTANGLE; }

CString GradientTypeName(int32_t gradientStyle) {
  switch (gradientStyle) {
    case 0x000: case 0x100: case 0x200: case 0x300: return u"linearGradient";
    case 0x400: case 0x500: return u"radialGradient";
    default: return {};
  }
}

CDPoint ShadowOffset(const CShadowStyle& shadow) {
  const auto [dx, dy] = shadow.GetDisplacement();
  return {dx, dy};
}

namespace {

bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t'; }

}  // namespace

void EscapeHtml(CString& text, bool keepSpaces) {
  if (text.IsEmpty()) return;
  std::u16string in = text.str();
  if (keepSpaces) {
    while (!in.empty() && IsBlank(in.back())) in.pop_back();
  }
  std::u16string out;
  out.reserve(in.size() + in.size() / 8);
  for (size_t i = 0; i < in.size(); ++i) {
    const WCHAR c = in[i];
    switch (c) {
      case u'"': out += u"&quot;"; break;
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'\'': out += u"&#39;"; break;
      case u' ': {
        const bool run = keepSpaces && ((i > 0 && IsBlank(in[i - 1])) || (i + 1 < in.size() && IsBlank(in[i + 1])));
        out += run ? u"&nbsp;" : u" ";
        break;
      }
      default: out += c;
    }
  }
  text = CString(std::u16string_view(out));
}

void MakeSafeFileName(CString& name) {
  std::u16string text = name.str();
  const size_t first = text.find_first_not_of(u'.');
  if (first == std::u16string::npos) {
    name.Empty();
    return;
  }
  text = text.substr(first, text.find_last_not_of(u'.') - first + 1);
  static const std::u16string_view unsafe = u"/\\*?:\"<>|'#%{}[]^~;=@& ";
  for (WCHAR& c : text) {
    if (c < 32 || unsafe.find(c) != std::u16string_view::npos) c = u'_';
  }
  name = CString(std::u16string_view(text));
}

namespace {

CString ParamText(const WCHAR* value) {
  CString text(value);
  text.Replace(u"\r", u" ");
  text.Replace(u"\n", u" ");
  EscapeHtml(text, false);
  return text;
}

}  // namespace

void ParamElement(CString& out, const WCHAR* name, const WCHAR* value, int tabs, const WCHAR* extra) {
  out = CString(u'\t', tabs) + u"<param name=\"" + ParamText(name) + u"\"";
  if (value && *value) out += u" value=\"" + ParamText(value) + u"\"";
  if (extra) out += CString(u" ") + extra + u" ";
  out += u"/>";
}

namespace {

void AddCss(CString& list, const CString& entry) {
  if (!list.IsEmpty()) list += u"; ";
  list += entry;
}

bool SameFace(const LOGFONTW& a, const LOGFONTW& b) {
  return FixedTextView(a.lfFaceName) == FixedTextView(b.lfFaceName);
}

}  // namespace

CString TextStyleCss(const CTextStyle& style, const CTextStyle* base, bool forDrawing) {
  const LOGFONTW& font = style.font;
  CString css;
  if (!base || !SameFace(font, base->font)) css = FontFamilyCss(font.lfFaceName);
  if (!base || std::llabs(int64_t(font.lfHeight)) != std::llabs(int64_t(base->font.lfHeight))) {
    // Points; a drawing's CSS pixels are its units of 1/200 inch.
    AddCss(css, forDrawing ? FormatText("font-size:%.2fpx", std::llabs(int64_t(font.lfHeight)) * 200.0 / 72)
                           : FontSizeCss(font.lfHeight));
  }
  if (!base || font.lfWeight != base->font.lfWeight) AddCss(css, FontWeightCss(font.lfWeight));
  if (!forDrawing && (!base || style.color != base->color)) AddCss(css, ColorCss(style.color));
  if (!base || font.lfItalic != base->font.lfItalic) AddCss(css, FontStyleCss(font));
  if (!base || font.lfUnderline != base->font.lfUnderline || font.lfStrikeOut != base->font.lfStrikeOut) {
    const CString decoration = TextDecorationCss(font);
    if (!decoration.IsEmpty()) AddCss(css, decoration);
  }
  return css;
}

void TextSpan(CString& out, const WCHAR* text, const CTextStyle* style, const CTextStyle* base) {
  out.Empty();
  if (!text || !style || !*text) return;
  const CString css = TextStyleCss(*style, base, false);
  CString escaped(text);
  EscapeHtml(escaped, true);
  out = css.IsEmpty() ? escaped : u"<span style='" + css + u"'>" + escaped + u"</span>";
}

namespace {

std::atomic<int32_t> g_imageCounter{0};

}  // namespace

CString ImageFileName(const WCHAR* base, const WCHAR* extension) {
  CString name = FormatText("Img%d_", ++g_imageCounter) + (base ? base : u"") + (extension ? extension : u"");
  MakeSafeFileName(name);
  return name;
}

CString ImageFileName(EImgType type, const WCHAR* base) {
  const WCHAR* extension = type == IMG_GIF ? u".gif" : type == IMG_PNG ? u".png" : u".jpg";
  return ImageFileName(base, extension);
}

namespace {

// One folder per process that only this user can enter; it goes when the library is unloaded
// and its files are gone.
class CPrivateTempFolder {
public:
  CPrivateTempFolder() {
    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root && *root ? root : "/tmp") + "/zt-html-XXXXXX";
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~CPrivateTempFolder() {
    if (!m_path.empty()) ::rmdir(m_path.c_str());
  }
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

}  // namespace

bool MakeTempFileName(CString& out) {
  static const CPrivateTempFolder folder;
  if (folder.Path().empty()) return false;
  std::string path = folder.Path() + "/~APXXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);  // O_EXCL: never a file someone else made
  if (fd < 0) return false;
  ::close(fd);
  out = FromUtf8(path);
  return true;
}

int32_t FontLineHeight(const LOGFONTW& font) {
  const int dpi = TSysData::GetSigletonSysData().m_pixelsPerInchY;
  const int64_t points = std::llabs(int64_t(font.lfHeight));
  const double pixels = double((points * dpi * 2 + 72) / 144);  // MulDiv's rounding
  int32_t style = Gdiplus::FontStyleRegular;
  if (font.lfWeight >= 700) style |= Gdiplus::FontStyleBold;
  if (font.lfItalic) style |= Gdiplus::FontStyleItalic;
  const Gdiplus::Font face(font.lfFaceName, Gdiplus::REAL(pixels), style, Gdiplus::UnitPixel);
  return int32_t(std::lround(face.GetHeight(Gdiplus::REAL(dpi))));
}

CString FontClassCss(int32_t number, const CTextStyle& style) {
  const LONG mask = style.members;
  const LOGFONTW& font = style.font;
  CString css;
  if (mask & CTextStyle::M_FACE_NAME) {
    CString face(FixedTextView(font.lfFaceName));
    EscapeHtml(face, false);
    css += u"font-family: " + face + u"; ";
  }
  if (mask & CTextStyle::M_HEIGHT) css += FormatText("font-size: %lldpt; ", std::llabs(int64_t(font.lfHeight)));
  if ((mask & CTextStyle::M_WEIGHT) && font.lfWeight >= 700) css += u"font-weight: bold; ";
  if ((mask & CTextStyle::M_ITALIC) && font.lfItalic) css += u"font-style: italic; ";
  if (mask & CTextStyle::M_COLOR) css += u"color: " + ColorToHtml(style.color) + u"; ";
  CString decoration;
  if ((mask & CTextStyle::M_UNDERLINE) && font.lfUnderline) decoration += u"underline ";
  if ((mask & CTextStyle::M_STRIKE_OUT) && font.lfStrikeOut) decoration += u"line-through";
  if (!decoration.IsEmpty()) css += u"text-decoration: " + decoration + u";";
  if (mask & CTextStyle::M_ALIGN) {
    if ((style.align & 0x06) == 0x02) css += u" text-align: right;";
    if ((style.align & 0x06) == 0x06) css += u" text-align: center;";
  }
  return FormatText(".fnt%d {", number) + css + u"}";
}

CString ColorClassCss(int32_t number, COLORREF colour) {
  return FormatText(".clr%d {background-color: ", number) + ColorToHtml(colour) + u";}";
}
