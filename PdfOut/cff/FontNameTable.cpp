#include "cff/FontNameTable.h"

#include <vector>

namespace {

constexpr uint32_t kName = MakeTag("name");

uint16_t BigEndian16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

}  // namespace

uint32_t ReadFontData(const COutlineFace& face, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  const uint32_t read = face.GetFontData(tag, offset, buffer, size);
  if (read == GDI_ERROR) throw GOutNs::XFntData{tag};
  return read;
}

CFontNameTable::CFontNameTable(const COutlineFace& face, const LOGFONTW& font) : m_font(font) {
  try {
    Read(face);
  } catch (const GOutNs::XFntData&) {
    // The entries read so far keep their texts.
  }
}

// Every read goes to the "name" table itself, so that no length a record claims can reach past
// the table into the rest of the file.
void CFontNameTable::Read(const COutlineFace& face) {
  uint8_t header[6];
  ReadFontData(face, kName, 0, header, sizeof header);
  const uint16_t count = BigEndian16(header + 2), storage = BigEndian16(header + 4);
  std::vector<uint8_t> records(size_t(count) * 12);
  ReadFontData(face, kName, 6, records.data(), uint32_t(records.size()));
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* r = records.data() + size_t(i) * 12;
    const uint16_t platform = BigEndian16(r), language = BigEndian16(r + 4), id = BigEndian16(r + 6);
    if (id > 6 || m_entries[id].length) continue;
    if (!((platform == 3 && language == 1033) || platform == 1)) continue;
    CEntry& entry = m_entries[id];
    entry.platform = platform, entry.length = BigEndian16(r + 8), entry.offset = BigEndian16(r + 10);
  }
  for (CEntry& entry : m_entries) {
    if (!entry.length) continue;
    // The smallest even size above the length: room for a terminator in either form.
    std::vector<uint8_t> text((entry.length + 2) & ~size_t(1), 0);
    ReadFontData(face, kName, uint32_t(storage) + entry.offset, text.data(), entry.length);
    if (entry.platform == 3 || text[0] == 0 || text[1] == 0) {
      for (size_t k = 0; k + 1 < text.size(); k += 2)
        entry.wide.push_back(char16_t(text[k] << 8 | text[k + 1]));
      while (!entry.wide.empty() && entry.wide.back() == 0) entry.wide.pop_back();
      entry.hasWide = true;
    } else {
      entry.narrow.assign(reinterpret_cast<const char*>(text.data()), entry.length);
      entry.hasNarrow = true;
    }
  }
}

bool CFontNameTable::GetPostScriptName(std::string& name) const {
  name.clear();
  const CEntry& entry = m_entries[6];
  if (!entry.hasNarrow) return false;
  name = entry.narrow;
  const bool bold = m_font.lfWeight >= 600 && name.find("Bold") == std::string::npos;
  const bool italic = m_font.lfItalic && name.find("Italic") == std::string::npos;
  if (bold || italic) name += std::string(",") + (bold ? "Bold" : "") + (italic ? "Italic" : "");
  return true;
}

bool CFontNameTable::GetUniqueName(std::string& name) const {
  name.clear();
  const CEntry& entry = m_entries[3];
  if (entry.hasWide) {
    for (char16_t c : entry.wide) {
      if (c >= 256) break;
      name.push_back(char(c));
    }
    return true;
  }
  if (!entry.hasNarrow) return false;
  name = entry.narrow;
  return true;
}
