#pragma once
// The names a font gives itself in its "name" table (the PostScript name above all, which a PDF
// font referenced by name carries), and the scope that holds the face of a logical font.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/LogFont.h"
#include "platform/gdi/OutlineFace.h"

namespace GOutNs {
// A font-data read that failed, with the tag of its table (0 for the whole file).
struct XFntData {
  uint32_t tag;
};
}  // namespace GOutNs

// Up to four characters, the first lowest, as GDI's font-data call takes a table's tag.
constexpr uint32_t MakeTag(const char (&text)[5]) {
  uint32_t tag = 0;
  for (int i = 0; i < 4 && text[i]; ++i) tag |= uint32_t(uint8_t(text[i])) << (8 * i);
  return tag;
}

// The bytes read; throws GOutNs::XFntData when the face cannot give them.
uint32_t ReadFontData(const COutlineFace& face, uint32_t tag, uint32_t offset, void* buffer, uint32_t size);

// The face that draws a logical font, for as long as the scope lasts.
class CFontSelection {
public:
  explicit CFontSelection(const LOGFONTW* font) {
    if (font) m_face = std::make_unique<COutlineFace>(*font);
  }
  // Null when the face could not be opened.
  const COutlineFace* Face() const { return m_face && m_face->IsOpen() ? m_face.get() : nullptr; }

private:
  std::unique_ptr<COutlineFace> m_face;
};

class CFontNameTable {
public:
  // Reads name IDs 0 to 6; a failed read ends the reading with what was read so far.
  CFontNameTable(const COutlineFace& face, const LOGFONTW& font);

  // The PostScript name with ",Bold", ",Italic" or ",BoldItalic" when the logical font asks for
  // a style the name does not show; false, and empty, without an 8-bit PostScript name.
  bool GetPostScriptName(std::string& name) const;
  // The unique font identifier as 8-bit text; false, and empty, when the font has none.
  bool GetUniqueName(std::string& name) const;

private:
  struct CEntry {
    uint16_t platform = 0, length = 0, offset = 0;
    std::u16string wide;
    std::string narrow;
    bool hasWide = false, hasNarrow = false;
  };
  void Read(const COutlineFace& face);

  std::array<CEntry, 7> m_entries;
  const LOGFONTW& m_font;
};
