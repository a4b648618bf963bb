#include "platform/CString.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>


namespace {

using CaseMapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string mapCase(const std::u16string& text, CaseMapper mapper) {
  std::u16string out(text.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = mapper(out.data(), static_cast<int32_t>(out.size()), text.data(), static_cast<int32_t>(text.size()), "", &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(length);
    status = U_ZERO_ERROR;
    length = mapper(out.data(), length, text.data(), static_cast<int32_t>(text.size()), "", &status);
  }
  if (U_FAILURE(status)) return text;
  out.resize(length);
  return out;
}

}  // namespace

template <>
int CString::CompareNoCase(const WCHAR* text) const {
  UErrorCode status = U_ZERO_ERROR;
  const int result = u_strCaseCompare(m_text.c_str(), -1, text ? text : emptyText(), -1, U_FOLD_CASE_DEFAULT, &status);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

template <>
CString& CString::MakeUpper() {
  m_text = mapCase(m_text, u_strToUpper);
  return *this;
}

template <>
CString& CString::MakeLower() {
  m_text = mapCase(m_text, u_strToLower);
  return *this;
}

// Ill-formed input becomes U+FFFD, so conversion never fails.
std::string ToUtf8(std::u16string_view text) {
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? length : 0);
  return out;
}

CString FromUtf8(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? length : 0);
  return CString(std::u16string_view(out));
}
