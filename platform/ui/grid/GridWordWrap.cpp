#include "platform/ui/grid/GridWordWrap.h"

#include "platform/gdi/CDC.h"

namespace {

// The text's own lines, a carriage return before a line feed dropped.
std::vector<CString> OwnLines(const CString& value) {
  std::vector<CString> out;
  int start = 0;
  for (int i = 0; i <= value.GetLength(); ++i) {
    if (i < value.GetLength() && value[i] != u'\n') continue;
    int end = i;
    if (end > start && value[end - 1] == u'\r') --end;
    out.push_back(value.Mid(start, end - start));
    start = i + 1;
  }
  return out;
}

int WidthOf(CDC* dc, const CString& text) { return dc->GetTextExtent(text.GetString(), text.GetLength()).cx; }

void BreakLine(CDC* dc, const CString& line, int width, std::vector<CString>& out) {
  CString current;
  int start = 0;
  while (start <= line.GetLength()) {
    int end = line.Find(u' ', start);
    if (end < 0) end = line.GetLength();
    const CString word = line.Mid(start, end - start);
    const CString joined = current.IsEmpty() ? word : current + u" " + word;
    if (!current.IsEmpty() && WidthOf(dc, joined) > width) {
      out.push_back(current);
      current = word;
    } else {
      current = joined;
    }
    start = end + 1;
  }
  out.push_back(current);
}

}  // namespace

std::vector<CString> GridTextLines(CDC* dc, const CString& value, bool wrap, int width) {
  std::vector<CString> own = OwnLines(value);
  if (!wrap || !dc) return own;
  std::vector<CString> out;
  for (const CString& line : own) BreakLine(dc, line, width, out);
  return out;
}

bool IsGridTextOneLine(const CString& value, bool wrap) {
  return !wrap && value.Find(u'\n') < 0 && (value.IsEmpty() || value[value.GetLength() - 1] != u'\r');
}
