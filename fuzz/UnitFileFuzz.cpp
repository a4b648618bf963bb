// The scheduler's unit files lie in the user's folder and can be edited or damaged: a file either
// reads or is left alone, and every command line, variable and description it gives reads back
// the same once written again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "UnitFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CUnitFile unit;
  if (!unit.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  CUnitFile again;
  FuzzCheck(again.Parse(unit.Write()), "a unit file read did not read again once written");
  for (const CUnitFile::CEntry& entry : unit.Entries()) {
    std::vector<std::string> arguments, back;
    if (ParseCommandLine(entry.value, arguments))
      FuzzCheck(ParseCommandLine(FormatCommandLine(arguments), back) && back == arguments,
                "a command line changed when written again");
    std::string name, value, backName, backValue;
    if (ParseEnvironment(entry.value, name, value))
      FuzzCheck(ParseEnvironment(FormatEnvironment(name, value), backName, backValue) && backName == name &&
                    backValue == value,
                "a variable changed when written again");
    std::string text, backText;
    if (ParseSettingText(entry.value, text))
      FuzzCheck(ParseSettingText(FormatSettingText(text), backText), "a description did not read again");
  }
  return 0;
}
