#pragma once
// Font files for the font tests: an installed face's bytes, and the same face with a "name"
// table of the test's own making.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FixedText.h"
#include "platform/LogFont.h"
#include "platform/gdi/OutlineFace.h"

inline LOGFONTW LogFont(const char16_t* face, int32_t weight = 400, bool italic = false, int32_t height = -20) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic;
  SetFixedText(font.lfFaceName, face);
  return font;
}

// The whole file of the face that draws `font`.
inline std::vector<uint8_t> FontFile(const LOGFONTW& font) {
  const COutlineFace face(font);
  std::vector<uint8_t> bytes(face.GetFontData(0, 0, nullptr, 0));
  face.GetFontData(0, 0, bytes.data(), uint32_t(bytes.size()));
  return bytes;
}

struct CNameRecord {
  uint16_t platform, encoding, language, id;
  std::string bytes;
  uint16_t claimed = 0;  // a length to claim in place of the bytes' own
};

// UTF-16 big-endian, as Windows records hold their names.
inline std::string Utf16Be(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += char(c >> 8), out += char(c & 0xFF);
  return out;
}

inline void Put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v >> 8)), out.push_back(uint8_t(v)); }
inline void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v >> 16), Put16(out, v & 0xFFFF); }
inline uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
  return uint32_t(in[at]) << 24 | uint32_t(in[at + 1]) << 16 | uint32_t(in[at + 2]) << 8 | in[at + 3];
}

inline std::vector<uint8_t> NameTable(const std::vector<CNameRecord>& records) {
  std::vector<uint8_t> table;
  Put16(table, 0);
  Put16(table, uint32_t(records.size()));
  Put16(table, uint32_t(6 + 12 * records.size()));
  std::string storage;
  for (const CNameRecord& r : records) {
    for (uint16_t v : {r.platform, r.encoding, r.language, r.id}) Put16(table, v);
    Put16(table, r.claimed ? r.claimed : uint32_t(r.bytes.size()));
    Put16(table, uint32_t(storage.size()));
    storage += r.bytes;
  }
  table.insert(table.end(), storage.begin(), storage.end());
  return table;
}

// The font with its "name" table replaced, or left out when `name` is empty.
inline std::vector<uint8_t> WithNameTable(const std::vector<uint8_t>& font, const std::vector<uint8_t>& name) {
  const uint32_t count = uint32_t(font[4]) << 8 | font[5];
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> tables;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = 12 + size_t(i) * 16;
    const uint32_t tag = Get32(font, record), offset = Get32(font, record + 8), length = Get32(font, record + 12);
    if (tag == 0x6E616D65) {  // "name"
      if (!name.empty()) tables.push_back({tag, name});
      continue;
    }
    tables.push_back({tag, std::vector<uint8_t>(font.begin() + offset, font.begin() + offset + length)});
  }
  std::vector<uint8_t> out(font.begin(), font.begin() + 4);
  Put16(out, uint32_t(tables.size()));
  Put16(out, 0), Put16(out, 0), Put16(out, 0);
  size_t at = 12 + tables.size() * 16;
  for (const auto& [tag, bytes] : tables) {
    Put32(out, tag), Put32(out, 0), Put32(out, uint32_t(at)), Put32(out, uint32_t(bytes.size()));
    at += (bytes.size() + 3) & ~size_t(3);
  }
  for (const auto& table : tables) {
    out.insert(out.end(), table.second.begin(), table.second.end());
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}
