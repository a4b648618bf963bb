#include "platform/CodePage.h"

#include <unicode/ucnv.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

std::atomic<UINT> g_ansiCodePage{1252};
// ICU counts in 32-bit lengths; the output may be up to four times the input.
constexpr size_t kMaxUnits = std::numeric_limits<int32_t>::max() / 4;

struct CConverterClose {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, CConverterClose>;

// ICU knows the Windows code pages as "windows-<n>"; the ISO 8859 ones only by their own names.
ConverterPtr OpenConverter(UINT codePage) {
  if (codePage == CP_ACP) codePage = GetAnsiCodePage();
  std::string name = "windows-" + std::to_string(codePage);
  if (codePage >= 28591 && codePage <= 28605) name = "ISO-8859-" + std::to_string(codePage - 28590);
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  return converter;
}

// Opening a converter costs more than most conversions, so each thread keeps the ones it opened
// (a converter serves one thread at a time). Only code pages that opened are kept, so a file that
// names many unknown ones leaves nothing behind; "ANSI" is resolved at each call.
UConverter* KeptConverter(UINT codePage) {
  if (codePage == CP_ACP) codePage = GetAnsiCodePage();
  thread_local std::unordered_map<UINT, ConverterPtr> kept;
  auto found = kept.find(codePage);
  if (found == kept.end()) {
    ConverterPtr opened = OpenConverter(codePage);
    if (!opened) return nullptr;
    found = kept.emplace(codePage, std::move(opened)).first;
  }
  ucnv_reset(found->second.get());
  return found->second.get();
}

// Runs an ICU conversion twice: once to learn the length, once into the buffer.
template <class Out, class Convert>
bool RunConversion(Out& out, Convert convert) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = convert(nullptr, 0, status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
  status = U_ZERO_ERROR;
  auto* buffer = out.GetBuffer(length + 1);
  convert(buffer, length + 1, status);
  out.ReleaseBuffer(U_SUCCESS(status) ? length : 0);
  return U_SUCCESS(status);
}

}  // namespace

UINT GetAnsiCodePage() { return g_ansiCodePage; }

bool SetAnsiCodePage(UINT codePage) {
  if (codePage == CP_ACP || !IsCodePageKnown(codePage)) return false;
  g_ansiCodePage = codePage;
  return true;
}

bool IsCodePageKnown(UINT codePage) { return OpenConverter(codePage) != nullptr; }

bool MultiByteToWide(std::string_view text, UINT codePage, CString& out) {
  out.Empty();
  UConverter* converter = KeptConverter(codePage);
  if (!converter) return false;
  if (text.empty()) return true;
  if (text.size() > kMaxUnits) return false;
  return RunConversion(out, [&](WCHAR* buffer, int32_t capacity, UErrorCode& status) {
    return ucnv_toUChars(converter, buffer, capacity, text.data(), static_cast<int32_t>(text.size()), &status);
  });
}

bool WideToMultiByte(std::u16string_view text, UINT codePage, CStringA& out) {
  out.Empty();
  UConverter* converter = KeptConverter(codePage);
  if (!converter) return false;
  if (text.empty()) return true;
  if (text.size() > kMaxUnits) return false;
  return RunConversion(out, [&](char* buffer, int32_t capacity, UErrorCode& status) {
    return ucnv_fromUChars(converter, buffer, capacity, text.data(), static_cast<int32_t>(text.size()), &status);
  });
}
