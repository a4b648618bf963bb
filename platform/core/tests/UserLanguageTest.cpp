// The user's language from the environment, as the locale variables rank it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/UserLanguage.h"

TEST(UserLanguage, TheFirstSetVariableNamesTheLanguage) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "en"},       {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, "fr_CA", "de_DE.UTF-8", "fr"}, {"C", "fr_CA", "de_DE", "en"},
      {"C.UTF-8", nullptr, nullptr, "en"},     {"", "", "PT_br@euro", "pt"},
      {nullptr, nullptr, "POSIX", "en"},
  };
  std::optional<std::string> saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (int i = 0; i < 3; ++i)
    if (const char* value = getenv(names[i])) saved[i] = value;
  for (const Case& c : cases) {
    const auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    put("LC_ALL", c.all);
    put("LC_MESSAGES", c.messages);
    put("LANG", c.lang);
    EXPECT_EQ(GetUserLanguageCode(), c.code) << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}
