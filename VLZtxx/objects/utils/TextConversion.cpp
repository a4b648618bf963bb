#include "VLZtxx/TextHelpers.h"
#include "platform/CodePage.h"

const WCHAR* MultiByteToCString(const char* text, CString& out, UINT codePage) {
  out.Empty();
  if (text) MultiByteToWide(text, codePage, out);
  return out.GetString();
}

const char* WideToCStringA(const WCHAR* text, CStringA& out, UINT codePage) {
  out.Empty();
  if (text) WideToMultiByte(text, codePage, out);
  return out.GetString();
}
