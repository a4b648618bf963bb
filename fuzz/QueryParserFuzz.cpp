// A link's query is outside input: any text decodes and splits without a crash, and every pair
// found has a name made of the text's own characters.
#include <cstdint>
#include <string>
#include <vector>

#include "ZT5Wizard/StrParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first two bytes choose the separators, the rest is the query as UTF-16 units.
  if (size < 2) return 0;
  const CString nameValue(std::u16string(1, char16_t(data[0] % 4 == 0 ? u'=' : data[0]))),
      pair(std::u16string(1 + data[1] % 2, char16_t(u'&')));
  std::u16string text;
  for (size_t i = 2; i + 1 < size; i += 2) text += char16_t(data[i] | (data[i + 1] << 8));
  CString decoded;
  TranslateURIQuery(CString(text), decoded);
  if (decoded.GetLength() > static_cast<int>(text.size())) __builtin_trap();
  std::vector<tagNameValuePar> pairs;
  SimpleStrParser(decoded, pairs, tagParserSettings{nameValue, pair});
  for (const tagNameValuePar& one : pairs)
    if (one.name.IsEmpty() || one.name.GetLength() + one.value.GetLength() > decoded.GetLength()) __builtin_trap();
  return 0;
}
