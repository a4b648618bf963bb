// A localisation library for the tests: its current language is the environment's ZT_TEST_LANGUAGE.
#include <cstdlib>
#include <string_view>

#include "platform/CString.h"

extern "C" BOOL GetCurrentLangCode(LPWSTR buffer, int size) {
  const char* language = std::getenv("ZT_TEST_LANGUAGE");
  if (!language || !buffer || size <= 0) return FALSE;
  const CString code = FromUtf8(language);
  // Writes the whole buffer without a terminator when the code is too long, as a careless library might.
  for (int i = 0; i < size; ++i) buffer[i] = i < code.GetLength() ? code[i] : 0;
  return TRUE;
}
