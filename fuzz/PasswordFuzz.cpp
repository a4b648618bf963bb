// Stored password values come from project files: any byte block gives a text, and that text
// goes to its byte form and back unchanged.
#include <cstdint>

#include "FuzzSupport.h"
#include "VLZtxx/TextHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XVariant stored;
  stored.SetBytes(static_cast<DWORD>(size), data);
  CString text;
  nsAW::PreparePwd(stored, text);
  if (text.str().find(u'\0') != std::u16string::npos) return 0;  // a C text ends there
  XVariant again;
  nsAW::PreparePwd(text, again);
  CString back;
  nsAW::PreparePwd(again, back);
  FuzzCheck(back == text, "a password did not survive its byte form");
  return 0;
}
