#include <unicode/ucnv.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <array>
#include <string>

#include "VLZtxx/TextHelpers.h"
#include "platform/CodePage.h"

namespace {

// Windows character sets, their code pages and their bits in the font signature's code-page set.
struct CCharSetInfo {
  BYTE charSet;
  UINT codePage;
  DWORD codePageBit;
};

constexpr std::array<CCharSetInfo, 16> kCharSets = {{
    {0, 1252, 0x00000001},    {238, 1250, 0x00000002}, {204, 1251, 0x00000004},    {161, 1253, 0x00000008},
    {162, 1254, 0x00000010},  {177, 1255, 0x00000020}, {178, 1256, 0x00000040},    {186, 1257, 0x00000080},
    {163, 1258, 0x00000100},  {222, 874, 0x00010000},  {128, 932, 0x00020000},     {134, 936, 0x00040000},
    {129, 949, 0x00080000},   {136, 950, 0x00100000},  {130, 1361, 0x00200000},    {2, 42, 0x80000000},
}};

const CCharSetInfo* ByCodePage(UINT codePage) {
  for (const auto& info : kCharSets)
    if (info.codePage == codePage) return &info;
  return nullptr;
}

// The characters each code page holds both ways, read once from ICU's converters.
class CCodePageSets {
public:
  CCodePageSets() {
    for (size_t i = 0; i < kCharSets.size(); ++i) {
      UErrorCode status = U_ZERO_ERROR;
      const std::string name = "windows-" + std::to_string(kCharSets[i].codePage);
      UConverter* converter = ucnv_open(name.c_str(), &status);
      if (U_FAILURE(status)) continue;
      m_sets[i] = uset_open(1, 0);
      ucnv_getUnicodeSet(converter, m_sets[i], UCNV_ROUNDTRIP_SET, &status);
      uset_freeze(m_sets[i]);
      ucnv_close(converter);
    }
  }
  ~CCodePageSets() {
    for (USet* set : m_sets)
      if (set) uset_close(set);
  }
  CCodePageSets(const CCodePageSets&) = delete;
  CCodePageSets& operator=(const CCodePageSets&) = delete;

  DWORD Of(UChar32 c) const {
    DWORD bits = 0;
    for (size_t i = 0; i < kCharSets.size(); ++i)
      if (m_sets[i] && uset_contains(m_sets[i], c)) bits |= kCharSets[i].codePageBit;
    return bits;
  }

private:
  std::array<USet*, kCharSets.size()> m_sets{};
};

const CCodePageSets& CodePageSets() {
  static const CCodePageSets sets;
  return sets;
}

DWORD AnsiCodePageBit() {
  const CCharSetInfo* info = ByCodePage(GetAnsiCodePage());
  return info ? info->codePageBit : 0;
}

// One run from the start of `text`: characters join while one code page can still show them all
// and, when the run began inside the priority set, while that set can.
DWORD NextRun(std::u16string_view text, DWORD priority, size_t& length) {
  const CCodePageSets& sets = CodePageSets();
  size_t at = 0;
  UChar32 c = 0;
  U16_NEXT(text.data(), at, text.size(), c);
  DWORD run = sets.Of(c);
  const bool prioritised = (run & priority) != 0;
  length = at;
  while (at < text.size()) {
    size_t next = at;
    U16_NEXT(text.data(), next, text.size(), c);
    const DWORD joined = run & sets.Of(c);
    if (joined == 0 || (prioritised && (joined & priority) == 0)) break;
    run = joined;
    length = at = next;
  }
  return run;
}

// The code page of a set: one of the priority set when it has one, else the lowest.
UINT OneCodePage(DWORD set, DWORD priority) {
  if (set & priority) set &= priority;
  for (const auto& info : kCharSets)
    if (set & info.codePageBit) return info.codePage;
  return 0;
}

template <class Entry, class Choose>
Entry SplitRuns(const WCHAR* text, std::vector<Entry>* entries, std::vector<LONG>* runLengths, DWORD priority, Choose choose) {
  std::vector<Entry> own;
  std::vector<Entry>& out = entries ? *entries : own;
  out.clear();
  std::u16string_view rest(text ? text : u"");
  while (!rest.empty()) {
    size_t length = 0;
    out.push_back(choose(NextRun(rest, priority, length)));
    if (runLengths) runLengths->push_back(static_cast<LONG>(length));
    rest.remove_prefix(length);
  }
  if (out.empty()) {
    out.push_back(0);
    if (runLengths) runLengths->push_back(0);
  }
  return out.front();
}

}  // namespace

BYTE nsAW::GetCharSet(UINT codePage) {
  const CCharSetInfo* info = ByCodePage(codePage == CP_ACP ? GetAnsiCodePage() : codePage);
  return info ? info->charSet : 0;
}

UINT nsAW::GetCodePage(BYTE charSet, BYTE* charSetOut) {
  if (charSet == 0 || charSet == 1) {
    if (charSetOut) *charSetOut = GetCharSet(CP_ACP);
    return GetAnsiCodePage();
  }
  if (charSet == 2) return 950;
  for (const auto& info : kCharSets)
    if (info.charSet == charSet) return info.codePage;
  return 0;
}

DWORD nsAW::GetCodePages(const WCHAR* text, std::vector<DWORD>* codePageSets, std::vector<LONG>* runLengths) {
  return SplitRuns<DWORD>(text, codePageSets, runLengths, 0, [](DWORD set) { return set; });
}

UINT nsAW::GetCodePage(const WCHAR* text, std::vector<UINT>* codePages, std::vector<LONG>* runLengths) {
  const DWORD priority = AnsiCodePageBit();
  return SplitRuns<UINT>(text, codePages, runLengths, priority, [&](DWORD set) { return OneCodePage(set, priority); });
}
