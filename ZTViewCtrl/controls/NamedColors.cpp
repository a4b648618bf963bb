#include <cstdio>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ResModule.h"

namespace {

struct NamedColor {
  const WCHAR* key;
  UINT nameId;
  BYTE red, green, blue;
};

// In the order of the names' ids: the first match wins.
constexpr NamedColor kColors[] = {
    {u"black", 12345, 0, 0, 0},
    {u"brown", 12346, 165, 42, 0},
    {u"darkolivegreen", 12347, 0, 64, 64},
    {u"darkgreen", 12348, 0, 85, 0},
    {u"darkteal", 12349, 0, 0, 94},
    {u"darkblue", 12350, 0, 0, 139},
    {u"indigo", 12351, 75, 0, 130},
    {u"darkgrey", 12352, 40, 40, 40},
    {u"darkred", 12353, 139, 0, 0},
    {u"orange", 12354, 255, 104, 32},
    {u"darkyellow", 12355, 139, 139, 0},
    {u"green", 12356, 0, 147, 0},
    {u"teal", 12357, 56, 142, 142},
    {u"blue", 12358, 0, 0, 255},
    {u"blue-grey", 12359, 123, 123, 192},
    {u"grey-40", 12360, 102, 102, 102},
    {u"red", 12361, 255, 0, 0},
    {u"lightorange", 12362, 255, 173, 91},
    {u"lime", 12363, 50, 205, 50},
    {u"seagreen", 12364, 60, 179, 113},
    {u"aqua", 12365, 127, 255, 212},
    {u"lightblue", 12366, 125, 158, 192},
    {u"violet", 12367, 128, 0, 128},
    {u"grey-50", 12368, 127, 127, 127},
    {u"pink", 12369, 255, 192, 203},
    {u"gold", 12370, 255, 215, 0},
    {u"yellow", 12371, 255, 255, 0},
    {u"brightgreen", 12372, 0, 255, 0},
    {u"turquoise", 12373, 64, 224, 208},
    {u"skyblue", 12374, 192, 255, 255},
    {u"plum", 12375, 72, 0, 72},
    {u"lightgrey", 12376, 192, 192, 192},
    {u"rose", 12377, 255, 228, 225},
    {u"tan", 12378, 210, 180, 140},
    {u"lightyellow", 12379, 255, 255, 224},
    {u"palegreen", 12380, 152, 251, 152},
    {u"paleturquoise", 12381, 175, 238, 238},
    {u"paleblue", 12382, 104, 131, 139},
    {u"lavender", 12383, 230, 230, 250},
    {u"white", 12384, 255, 255, 255},
};

constexpr COLORREF Rgb(BYTE red, BYTE green, BYTE blue) {
  return COLORREF(red) | COLORREF(green) << 8 | COLORREF(blue) << 16;
}

// Without spaces, in lower case.
CString Squeezed(CString text) {
  text.Replace(u" ", u"");
  text.MakeLower();
  return text;
}

int HexDigit(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

bool ColorToString(const COLORREF& color, CString& out, bool localised) {
  for (const NamedColor& entry : kColors) {
    if (Rgb(entry.red, entry.green, entry.blue) != color) continue;
    CString name;
    out = localised && AfxLoadString(entry.nameId, name) && !name.IsEmpty() ? name : CString(entry.key);
    return true;
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", unsigned(color & 0xFF), unsigned(color >> 8 & 0xFF),
                unsigned(color >> 16 & 0xFF));
  out = FromUtf8(hex);
  return false;
}

bool StringToColor(CString text, COLORREF& out, bool allowHex) {
  text = Squeezed(text);
  for (const NamedColor& entry : kColors) {
    CString localised;
    AfxLoadString(entry.nameId, localised);
    if (text == entry.key || (!localised.IsEmpty() && text == Squeezed(localised))) {
      out = Rgb(entry.red, entry.green, entry.blue);
      return true;
    }
  }
  if (!allowHex || text.GetLength() != 6) return false;
  int digits[6];
  for (int i = 0; i < 6; ++i)
    if ((digits[i] = HexDigit(text[i])) < 0) return false;
  out = Rgb(BYTE(digits[0] * 16 + digits[1]), BYTE(digits[2] * 16 + digits[3]), BYTE(digits[4] * 16 + digits[5]));
  return true;
}
