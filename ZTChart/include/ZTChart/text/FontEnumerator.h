#pragma once
// The installed TrueType faces with the character sets they cover (from fontconfig), the choice
// of a face that can show a text, and face-name helpers for LOGFONTs. Code-page sets are the
// Windows font-signature bits: 0x1 1252, 0x2 1250, 0x4 1251, 0x8 1253, 0x10 1254, 0x20 1255,
// 0x40 1256, 0x80 1257, 0x100 1258, 0x10000 874, 0x20000 932, 0x40000 936, 0x80000 949, 0x100000 950.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "platform/LogFont.h"
#include "platform/gdi/GdiTypes.h"

namespace nsAW {
// The code pages that can write the text's first run (the longest start that one set covers);
// 0 for an empty text.
ZTCHART_API DWORD GetCodePages(const WCHAR* text);
}  // namespace nsAW

// A LOGFONT with an extra value and flag, as font pickers and publishers use it.
struct ZTCHART_API LOGFONTEXT : LOGFONTW {
  LONG extraValue = 0;
  LONG extraFlag = 0;

  LOGFONTEXT();
  explicit LOGFONTEXT(const LOGFONTW& font) : LOGFONTW(font) {}
  bool operator==(const LOGFONTEXT& other) const;
  bool operator!=(const LOGFONTEXT& other) const { return !(*this == other); }
  void SetFontName(const WCHAR* face);
  CString GetFontName() const;
  // 0 regular (400), 1 bold (700), 2 any other weight.
  int IsBold() const;
  // Merging the fonts of several objects: each field that differs becomes "mixed".
  LOGFONTEXT& operator&=(const LOGFONTEXT& other);
};

class ZTCHART_API CEnumFontInfo {
public:
  static constexpr BYTE TrueType = 4;

  CEnumFontInfo(const CString& face, BYTE charSet, bool firstOfFace)
      : m_face(face), m_charSet(charSet), m_flags(static_cast<BYTE>((firstOfFace ? 1 : 0) | (TrueType << 4))) {}
  const CString& GetFace() const { return m_face; }
  BYTE GetCharSet() const { return m_charSet; }
  bool IsFirstOfFace() const { return m_flags & 0x0F; }
  BYTE GetFontType() const { return m_flags >> 4; }

private:
  CString m_face;
  BYTE m_charSet;
  BYTE m_flags;  // low four bits: first entry of its face; high four: the font type
};

class ZTCHART_API CFontEnumerator {
public:
  static CFontEnumerator& GetFontEnumerator();

  int GetFontCount() const { return static_cast<int>(m_fonts.size()); }
  const CEnumFontInfo* GetFontInfo(int index) const;  // null out of range
  const CEnumFontInfo* GetFontInfo(const WCHAR* face) const;
  bool IsFontOnlySymbolCharset(const WCHAR* face) const;
  // A face that covers one of the code pages: the given face when it, or the face fontconfig draws
  // the name with, does; else the face fontconfig ranks first for the name among those that write
  // the code page, never a symbol or maths face. Face, character set and code page are written
  // when one is found.
  bool FindFontByCodePages(DWORD codePages, CString& face, BYTE& charSet, UINT& codePage) const;

  static CString FaceGet(const LOGFONTW& font);
  static void FaceSet(LOGFONTW& font, const WCHAR* face);  // at most 31 characters
  static int FaceCmp(const WCHAR* a, const WCHAR* b);      // ignoring case, at most 32 characters
  // Gives the font a face and character set that can show the text; unchanged when none can.
  static void CorrectLogfont(const WCHAR* text, LOGFONTW& font);

private:
  CFontEnumerator();
  CFontEnumerator(const CFontEnumerator&) = delete;
  CFontEnumerator& operator=(const CFontEnumerator&) = delete;

  void Add(const CString& face, const std::vector<BYTE>& charSets);
  bool IsListed(const CString& face, BYTE charSet) const;
  // The code-page bits that the face fontconfig draws the name with writes; 0 when fontconfig
  // knows no face by that name, or only a symbol or maths face.
  DWORD DrawnCodePages(const CString& face) const;
  // The listed face that fontconfig ranks first for the name among those that write the code
  // page; empty when none does.
  CString RankedFace(const CString& face, DWORD codePageBit) const;

  std::vector<std::unique_ptr<CEnumFontInfo>> m_fonts;
  std::set<std::u16string> m_symbolOnly;  // upper-cased faces
  std::set<std::u16string> m_maths;       // upper-cased faces made for formulas only
  // fontconfig's answers by upper-cased name (and code-page bit), asked once.
  mutable std::mutex m_lock;
  mutable std::map<std::u16string, DWORD> m_drawn;
  mutable std::map<std::pair<std::u16string, DWORD>, CString> m_ranked;
};

namespace nsFE {
ZTCHART_API void FaceGet(const LOGFONTW& font, std::u16string& face);
ZTCHART_API void FaceSet(LOGFONTW& font, const std::u16string& face);
// The face becomes the one found, or empty; true when it is not empty.
ZTCHART_API bool FindFontByCodePages(DWORD codePages, std::u16string& face, BYTE& charSet, UINT& codePage);
}  // namespace nsFE

// The GDI character set that suits the text; 0 when no code page writes it.
ZTCHART_API void GetTextCharset(const CString& text, BYTE* charSet);
// The character-set fix-up of exported metafiles: a comment record holding "Text Charset=<n>"
// arms it, and the next font-creation record gets that character set.
struct ZTCHART_API CMetafileCharsetFix {
  BYTE charSet = 0;
  bool pending = false;

  // One record (type, size and body, as stored); a record too short for its kind is left alone.
  void OnRecord(BYTE* record, size_t size);
  // Every record of an enhanced metafile, in place; the walk stops at a record that does not fit.
  static void Apply(std::vector<BYTE>& metafile);
};

// Wide text in a code page; characters it cannot hold become "?".
ZTCHART_API void ToMultiByte(const WCHAR* text, CStringA& out, UINT codePage);
