// Settings files are edited by hand and can be damaged: a file either reads or gives no values,
// and no lookup reads past what the buffer holds.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CIniFile file;
  const bool parsed = file.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char16_t* section : {u"Application Data", u"Request Codes", u""}) {
    for (const char16_t* key : {u"Main Title", u"NewInstanceTimeout", u"LinkManagerURL"}) {
      const std::u16string* value = file.Find(section, key);
      FuzzCheck(parsed || !value, "a damaged file gave a value");
      WCHAR buffer[8];
      const DWORD length = file.GetString(section, key, u"default text", buffer, 8);
      FuzzCheck(length < 8 && buffer[length] == 0, "a value ran past its buffer");
      file.GetInt(section, key, -1);
    }
  }
  return 0;
}
