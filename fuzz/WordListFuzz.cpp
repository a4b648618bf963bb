// The user's word list is a file anyone may edit: it reads as far as it is sound, and every word
// it gives is one bounded line of text.
#include <cstdint>
#include <vector>

#include "Dictionary.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> words = CSpellDictionary::ParseWordList(std::vector<uint8_t>(data, data + size));
  for (const std::string& word : words) {
    FuzzCheck(!word.empty() && word.size() <= CSpellDictionary::kMaxWordBytes, "a word out of bounds");
    for (unsigned char c : word) FuzzCheck(c >= 0x20 && c != 0x7f, "a control character in a word");
  }
  return 0;
}
