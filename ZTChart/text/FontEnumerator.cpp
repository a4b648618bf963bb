#include "ZTChart/text/FontEnumerator.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>

#include <fontconfig/fontconfig.h>

#include "VLZtxx/TextHelpers.h"
#include "platform/CodePage.h"

namespace {

// One entry per code page: its bit in code-page sets, its character set, and the language whose
// coverage in fontconfig says that a face can write it.
struct CodePageInfo {
  DWORD bit;
  UINT codePage;
  BYTE charSet;
  const char* language;
};

const CodePageInfo kCodePages[] = {
    {0x1, 1252, 0, "en"},         {0x2, 1250, 238, "pl"},       {0x4, 1251, 204, "ru"},
    {0x8, 1253, 161, "el"},       {0x10, 1254, 162, "tr"},      {0x20, 1255, 177, "he"},
    {0x40, 1256, 178, "ar"},      {0x80, 1257, 186, "lt"},      {0x100, 1258, 163, "vi"},
    {0x10000, 874, 222, "th"},    {0x20000, 932, 128, "ja"},    {0x40000, 936, 134, "zh-cn"},
    {0x80000, 949, 129, "ko"},    {0x100000, 950, 136, "zh-tw"},
};

const CodePageInfo* ByBit(DWORD bit) {
  for (const CodePageInfo& info : kCodePages)
    if (info.bit == bit) return &info;
  return nullptr;
}

// The code pages that can write one character, found by converting it to each.
DWORD LookUpCharCodePages(WCHAR c) {
  DWORD set = 0;
  for (const CodePageInfo& info : kCodePages) {
    CStringA bytes;
    if (WideToMultiByte(std::u16string_view(&c, 1), info.codePage, bytes) && (c == u'?' || bytes != "?"))
      set |= info.bit;
  }
  return set;
}

// The same, looked up once per character: every text drawn asks it for each of its characters.
DWORD CharCodePages(WCHAR c) {
  constexpr DWORD kKnown = 0x80000000;  // no code page has this bit
  static std::atomic<DWORD> known[0x10000];
  DWORD set = known[c].load(std::memory_order_relaxed);
  if (!(set & kKnown)) {
    set = LookUpCharCodePages(c) | kKnown;
    known[c].store(set, std::memory_order_relaxed);
  }
  return set & ~kKnown;
}

std::u16string UpperFace(const CString& face) {
  CString upper(face.Left(LF_FACESIZE));
  return upper.MakeUpper().str();
}

// The font configuration faces are listed and matched from: loaded once, released at exit.
FcConfig* Config() {
  static const struct CConfig {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~CConfig() {
      if (config) FcConfigDestroy(config);
    }
  } loaded;
  return loaded.config;
}

// A pattern for the face name (and a language), as fontconfig completes it for matching.
FcPattern* NamePattern(const CString& face, const char* language) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name = ToUtf8(face.str());
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  if (language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

CString FamilyOf(FcPattern* font) {
  FcChar8* family = nullptr;
  return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch ? FromUtf8(reinterpret_cast<char*>(family))
                                                                           : CString();
}

bool WritesLanguage(FcPattern* font, const char* language) {
  FcLangSet* languages = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
         FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
}

// A face made for formulas: its layout tables know the maths script and not the Latin one.
bool IsMathsFace(FcPattern* font) {
  bool maths = false, latin = false;
  FcChar8* capability = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_CAPABILITY, i, &capability) == FcResultMatch; ++i) {
    const std::string scripts(reinterpret_cast<char*>(capability));
    maths |= scripts.find("otlayout:math") != std::string::npos;
    latin |= scripts.find("otlayout:latn") != std::string::npos;
  }
  return maths && !latin;
}

}  // namespace

namespace nsAW {

DWORD GetCodePages(const WCHAR* text) {
  DWORD set = 0;
  for (; text && *text; ++text) {
    const DWORD next = set ? set & CharCodePages(*text) : CharCodePages(*text);
    if (next == 0) break;
    set = next;
  }
  return set;
}

}  // namespace nsAW

// ---- LOGFONTEXT

LOGFONTEXT::LOGFONTEXT() : LOGFONTW{} {
  lfHeight = -10;
  lfWeight = 400;
  lfOutPrecision = 4;
  SetFontName(u"Arial");
}

bool LOGFONTEXT::operator==(const LOGFONTEXT& o) const {
  return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement &&
         lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic &&
         lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut && lfCharSet == o.lfCharSet &&
         lfOutPrecision == o.lfOutPrecision && lfClipPrecision == o.lfClipPrecision && lfQuality == o.lfQuality &&
         lfPitchAndFamily == o.lfPitchAndFamily && FixedTextView(lfFaceName) == FixedTextView(o.lfFaceName) &&
         extraValue == o.extraValue && extraFlag == o.extraFlag;
}

void LOGFONTEXT::SetFontName(const WCHAR* face) { CFontEnumerator::FaceSet(*this, face); }

CString LOGFONTEXT::GetFontName() const { return CFontEnumerator::FaceGet(*this); }

int LOGFONTEXT::IsBold() const { return lfWeight == 400 ? 0 : lfWeight == 700 ? 1 : 2; }

LOGFONTEXT& LOGFONTEXT::operator&=(const LOGFONTEXT& o) {
  if (extraValue != o.extraValue) extraValue = -1;
  if (lfHeight != o.lfHeight) lfHeight = 0;
  if (lfItalic != o.lfItalic) lfItalic = 2;
  if (lfUnderline != o.lfUnderline) lfUnderline = 2;
  if (lfStrikeOut != o.lfStrikeOut) lfStrikeOut = 2;
  if (lfWeight != o.lfWeight) lfWeight = -1;
  if (FixedTextView(lfFaceName) != FixedTextView(o.lfFaceName)) SetFontName(u"");
  if (lfCharSet != o.lfCharSet || extraFlag != o.extraFlag) extraFlag = 1;
  return *this;
}

// ---- CFontEnumerator

CFontEnumerator& CFontEnumerator::GetFontEnumerator() {
  static CFontEnumerator enumerator;
  return enumerator;
}

// Every TrueType family of fontconfig, in name order, with the character sets its styles cover
// together; a family that covers none of the code pages but holds the symbol area is symbol-only.
CFontEnumerator::CFontEnumerator() {
  FcConfig* config = Config();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_LANG, FC_CHARSET, FC_CAPABILITY, nullptr);
  FcFontSet* fonts = config ? FcFontList(config, pattern, objects) : nullptr;
  std::map<std::u16string, std::pair<CString, std::set<BYTE>>> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* family = nullptr;
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::string(reinterpret_cast<char*>(format)) != "TrueType")
      continue;
    const CString face = FromUtf8(reinterpret_cast<char*>(family));
    auto& entry = families[UpperFace(face)];
    if (entry.first.IsEmpty()) entry.first = face;
    if (IsMathsFace(font)) m_maths.insert(UpperFace(face));
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch) {
      for (const CodePageInfo& info : kCodePages)
        if (FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(info.language)) == FcLangEqual)
          entry.second.insert(info.charSet);
    }
    FcCharSet* chars = nullptr;
    if (entry.second.empty() && FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0xF041) && !FcCharSetHasChar(chars, u'A'))
      entry.second.insert(SYMBOL_CHARSET);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (const auto& [key, entry] : families) Add(entry.first, std::vector<BYTE>(entry.second.begin(), entry.second.end()));
}

void CFontEnumerator::Add(const CString& face, const std::vector<BYTE>& charSets) {
  bool symbolOnly = !charSets.empty();
  for (size_t i = 0; i < charSets.size(); ++i) {
    m_fonts.push_back(std::make_unique<CEnumFontInfo>(face, charSets[i], i == 0));
    if (charSets[i] != SYMBOL_CHARSET) symbolOnly = false;
  }
  if (symbolOnly) m_symbolOnly.insert(UpperFace(face));
}

const CEnumFontInfo* CFontEnumerator::GetFontInfo(int index) const {
  return index >= 0 && index < GetFontCount() ? m_fonts[index].get() : nullptr;
}

const CEnumFontInfo* CFontEnumerator::GetFontInfo(const WCHAR* face) const {
  for (const auto& info : m_fonts)
    if (FaceCmp(info->GetFace(), face) == 0) return info.get();
  return nullptr;
}

bool CFontEnumerator::IsFontOnlySymbolCharset(const WCHAR* face) const {
  return m_symbolOnly.count(UpperFace(CString(face))) > 0;
}

bool CFontEnumerator::FindFontByCodePages(DWORD codePages, CString& face, BYTE& charSet, UINT& codePage) const {
  if (codePages == 0) {
    // A symbol set names no code page of its own (the engine maps it to 950 for stored texts).
    const UINT own = charSet == SYMBOL_CHARSET ? 0 : nsAW::GetCodePage(charSet, nullptr);
    for (const CodePageInfo& info : kCodePages)
      if (info.codePage == own) codePages = info.bit;
  }
  // A name fontconfig draws with another face ("Arial" with Liberation Sans) is that face.
  const DWORD drawn = DrawnCodePages(face);
  CString fallback;
  const CodePageInfo* fallbackInfo = nullptr;
  for (; codePages; codePages &= codePages - 1) {
    const CodePageInfo* info = ByBit(codePages & (~codePages + 1));
    if (!info) continue;
    codePage = info->codePage;
    charSet = info->charSet;
    if ((drawn & info->bit) || IsListed(face, info->charSet)) return true;
    if (!fallbackInfo) {
      fallback = RankedFace(face, info->bit);
      if (!fallback.IsEmpty()) fallbackInfo = info;
    }
  }
  if (!fallbackInfo) return false;
  face = fallback;
  charSet = fallbackInfo->charSet;
  codePage = fallbackInfo->codePage;
  return true;
}

bool CFontEnumerator::IsListed(const CString& face, BYTE charSet) const {
  for (const auto& entry : m_fonts)
    if (entry->GetCharSet() == charSet && FaceCmp(entry->GetFace(), face) == 0) return true;
  return false;
}

DWORD CFontEnumerator::DrawnCodePages(const CString& face) const {
  if (face.IsEmpty()) return 0;
  const std::lock_guard<std::mutex> guard(m_lock);
  const auto [found, added] = m_drawn.emplace(UpperFace(face), 0);
  if (!added || !Config()) return found->second;
  // What a name fontconfig does not know gets: the configuration's last resort.
  static const CString lastResort = [] {
    FcPattern* pattern = NamePattern(u"zz no such family zz", nullptr);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pattern, &result);
    FcPatternDestroy(pattern);
    const CString family = match ? FamilyOf(match) : CString();
    if (match) FcPatternDestroy(match);
    return family;
  }();
  FcPattern* pattern = NamePattern(face, nullptr);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(Config(), pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return 0;
  const CString family = FamilyOf(match);
  const bool own = FaceCmp(family, face) == 0;
  const bool known = own || (!family.IsEmpty() && FaceCmp(family, lastResort) != 0);
  const bool unusable = !own && (IsMathsFace(match) || m_symbolOnly.count(UpperFace(family)) > 0);
  if (known && !unusable)
    for (const CodePageInfo& info : kCodePages)
      if (WritesLanguage(match, info.language)) found->second |= info.bit;
  FcPatternDestroy(match);
  return found->second;
}

CString CFontEnumerator::RankedFace(const CString& face, DWORD codePageBit) const {
  const CodePageInfo* info = ByBit(codePageBit);
  if (!info || !Config()) return CString();
  const std::lock_guard<std::mutex> guard(m_lock);
  const auto [found, added] = m_ranked.emplace(std::make_pair(UpperFace(face), codePageBit), CString());
  if (!added) return found->second;
  FcPattern* pattern = NamePattern(face, info->language);
  FcResult result = FcResultNoMatch;
  FcFontSet* ranked = FcFontSort(Config(), pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  for (int i = 0; ranked && i < ranked->nfont; ++i) {
    FcPattern* font = ranked->fonts[i];
    const CString family = FamilyOf(font);
    const std::u16string upper = UpperFace(family);
    if (family.IsEmpty() || m_maths.count(upper) || m_symbolOnly.count(upper) || IsMathsFace(font) ||
        !WritesLanguage(font, info->language) || !IsListed(family, info->charSet))
      continue;
    found->second = family;
    break;
  }
  if (ranked) FcFontSetDestroy(ranked);
  return found->second;
}

CString CFontEnumerator::FaceGet(const LOGFONTW& font) { return CString(FixedTextView(font.lfFaceName)); }

void CFontEnumerator::FaceSet(LOGFONTW& font, const WCHAR* face) {
  SetFixedText(font.lfFaceName, face ? std::u16string_view(face) : std::u16string_view());
}

int CFontEnumerator::FaceCmp(const WCHAR* a, const WCHAR* b) {
  return CString(CString(a).Left(LF_FACESIZE)).CompareNoCase(CString(b).Left(LF_FACESIZE));
}

void CFontEnumerator::CorrectLogfont(const WCHAR* text, LOGFONTW& font) {
  CString face = FaceGet(font);
  BYTE charSet = font.lfCharSet;
  UINT codePage = 0;
  if (!GetFontEnumerator().FindFontByCodePages(nsAW::GetCodePages(text), face, charSet, codePage)) return;
  FaceSet(font, face);
  font.lfCharSet = charSet;
}

// ---- free functions

namespace nsFE {

void FaceGet(const LOGFONTW& font, std::u16string& face) { face = CFontEnumerator::FaceGet(font).str(); }

void FaceSet(LOGFONTW& font, const std::u16string& face) { CFontEnumerator::FaceSet(font, face.c_str()); }

bool FindFontByCodePages(DWORD codePages, std::u16string& face, BYTE& charSet, UINT& codePage) {
  CString found(face.c_str());
  face = CFontEnumerator::GetFontEnumerator().FindFontByCodePages(codePages, found, charSet, codePage) ? found.str()
                                                                                                        : std::u16string();
  return !face.empty();
}

}  // namespace nsFE

void GetTextCharset(const CString& text, BYTE* charSet) {
  if (!charSet) return;
  const DWORD set = nsAW::GetCodePages(text);
  const CodePageInfo* info = set ? ByBit(set & (~set + 1)) : nullptr;
  *charSet = info ? info->charSet : 0;
}

void CMetafileCharsetFix::OnRecord(BYTE* record, size_t size) {
  constexpr uint32_t kComment = 70, kCreateFont = 82;
  constexpr size_t kCharSetAt = 8 + 4 + 23;  // record head, font handle, LOGFONT fields before it
  if (size < 8) return;
  const uint32_t type = record[0] | record[1] << 8 | record[2] << 16 | uint32_t(record[3]) << 24;
  if (type == kCreateFont && pending && size > kCharSetAt) {
    record[kCharSetAt] = charSet;
    pending = false;
  } else if (type == kComment) {
    static const std::string marker = "Text Charset=";
    const std::string body(reinterpret_cast<const char*>(record) + 8, size - 8);
    const size_t at = body.find(marker);
    if (at == std::string::npos) return;
    size_t i = at + marker.size();
    if (i >= body.size() || body[i] < '0' || body[i] > '9') return;
    unsigned value = 0;
    for (; i < body.size() && body[i] >= '0' && body[i] <= '9' && value < 256; ++i) value = value * 10 + (body[i] - '0');
    charSet = static_cast<BYTE>(value);
    pending = true;
  }
}

void CMetafileCharsetFix::Apply(std::vector<BYTE>& metafile) {
  CMetafileCharsetFix fix;
  for (size_t at = 0; at + 8 <= metafile.size();) {
    const BYTE* head = metafile.data() + at + 4;
    const size_t size = head[0] | head[1] << 8 | head[2] << 16 | size_t(head[3]) << 24;
    if (size < 8 || size > metafile.size() - at) return;
    fix.OnRecord(metafile.data() + at, size);
    at += size;
  }
}

void ToMultiByte(const WCHAR* text, CStringA& out, UINT codePage) {
  out.Empty();
  if (text && *text) WideToMultiByte(text, codePage, out);
}
