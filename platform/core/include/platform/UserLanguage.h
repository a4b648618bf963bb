#pragma once
// The user's language as the environment names it (LC_ALL, LC_MESSAGES, then LANG): its
// two- or three-letter ISO 639 code in lower case, "en" for the C and POSIX locales or when
// nothing is set.
#include <string>

std::string GetUserLanguageCode();
