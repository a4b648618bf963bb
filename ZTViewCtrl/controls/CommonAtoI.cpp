#include <cerrno>
#include <climits>
#include <cstdlib>

#include "ZTViewCtrl/CommonFunctions.h"
#include "controls/NumberText.h"
#include "platform/ResModule.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr UINT IDS_NOT_A_NUMBER = 12057, IDS_OUT_OF_RANGE = 12058;

// The whole text as a base-10 number that an int holds.
bool ReadWhole(const CString& text, int& value) {
  if (text.IsEmpty()) return false;
  const std::string digits = ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  if (digits.find_first_not_of("+-0123456789") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  const long read = std::strtol(digits.c_str(), &end, 10);
  if (errno != 0 || end == digits.c_str() || *end != '\0' || read < INT_MIN || read > INT_MAX) return false;
  value = int(read);
  return true;
}

}  // namespace

CString FormatNumbers(CString format, std::initializer_list<int> numbers) {
  for (const int number : numbers) {
    const int at = format.Find(u"%d");
    if (at < 0) break;
    CString text = format.Left(at);
    text += FromUtf8(std::to_string(number));
    text += format.Mid(at + 2);
    format = text;
  }
  return format;
}

int CommonAtoI(const WCHAR* text, int min, int max, int* out, int showMessage) {
  CString trimmed(text ? text : u"");
  trimmed.Trim();
  int value = 0;
  if (!ReadWhole(trimmed, value)) {
    if (showMessage) AfxMessageBox(IDS_NOT_A_NUMBER, MB_OK);
    return 0;
  }
  if (min < max && (value < min || value > max)) {
    if (showMessage) {
      CString format;
      AfxLoadString(IDS_OUT_OF_RANGE, format);
      AfxMessageBox(FormatNumbers(format, {min, max}).GetString(), MB_OK);
    }
    return 0;
  }
  if (out) *out = value;
  return 1;
}
