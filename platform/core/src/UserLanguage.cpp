#include "platform/UserLanguage.h"

#include <cstdlib>
#include <string_view>

std::string GetUserLanguageCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string_view locale(value);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    std::string code;
    for (char c : locale.substr(0, locale.find_first_of("_.@"))) code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return code;
  }
  return "en";
}
