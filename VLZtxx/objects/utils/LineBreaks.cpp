#include "VLZtxx/TextHelpers.h"

namespace {

template <class Char>
void CollapseLineBreaks(Char* text) {
  if (!text) return;
  bool afterBreak = true;  // the start of the text counts as a break
  Char* out = text;
  for (const Char* in = text; *in; ++in) {
    if (*in == '\r' || *in == '\n') {
      if (!afterBreak) *out++ = ' ';
      afterBreak = true;
    } else {
      *out++ = *in;
      afterBreak = false;
    }
  }
  *out = 0;
}

}  // namespace

void RemoveCRLF(WCHAR* text) { CollapseLineBreaks(text); }
void RemoveCRLF(char* text) { CollapseLineBreaks(text); }

void RemoveNL(WCHAR* text) {
  if (!text) return;
  WCHAR* out = text;
  for (const WCHAR* in = text; *in; ++in)
    if (*in != u'\n') *out++ = *in;
  *out = 0;
}
