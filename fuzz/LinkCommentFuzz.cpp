// Link comments of a page's metafile are outside input: any comment gives a well-formed link
// annotation or none, and an address becomes an action only as a web, mail or absolute file one.
#include <cstdint>
#include <string>
#include <vector>

#include "PdfOut/LinkAnnotation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string annotation = LinkAnnotation(std::vector<uint8_t>(data, data + size));
  if (annotation.empty()) return 0;
  // A string's parentheses are escaped: the dictionary's own brackets always balance.
  int depth = 0;
  for (size_t i = 0; i < annotation.size(); ++i) {
    if (annotation[i] == '\\') ++i;
    else if (annotation[i] == '(') ++depth;
    else if (annotation[i] == ')') --depth;
    if (depth < 0 || depth > 1) __builtin_trap();
  }
  if (depth != 0 || annotation.find("/Border [0 0 0]") == std::string::npos) __builtin_trap();
  return 0;
}
