#include "emf/GdiObjects.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/ByteIO.h"

#include "platform/FixedText.h"
#include "platform/gdi/OutlineFace.h"

int CExtPenObject::GetLineCap() const {
  switch (fullStyle & 0xF00) {
    case 0x100: return 2;
    case 0x200: return 0;
    default: return 1;
  }
}

int CExtPenObject::GetLineJoin() const {
  switch (fullStyle & 0xF000) {
    case 0x1000: return 2;
    case 0x2000: return 0;
    default: return 1;
  }
}

uint32_t CPaletteObject::GetEntryColour(uint32_t index) const {
  if (index >= m_entries.size()) return 0;
  const auto& e = m_entries[index];
  return e[0] | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16;
}

size_t CPaletteObject::Resize(size_t size) {
  const size_t old = m_entries.size();
  m_entries.resize(size, {0, 0, 0, 0});
  return old;
}

void CPaletteObject::SetEntries(uint32_t start, const std::vector<std::array<uint8_t, 4>>& entries) {
  for (size_t i = 0; i < entries.size() && size_t(start) + i < m_entries.size(); ++i) m_entries[start + i] = entries[i];
}

namespace {

std::vector<std::array<uint8_t, 4>> DefaultPalette() {
  static const uint8_t kColours[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  std::vector<std::array<uint8_t, 4>> entries;
  for (const auto& c : kColours) entries.push_back({c[0], c[1], c[2], 0});
  return entries;
}

uint32_t Gray(uint32_t level) { return level | level << 8 | level << 16; }

}  // namespace

namespace {

// The stored form of a logical font, as a key.
std::string Key(const LOGFONTW& font) {
  CByteWriter out;
  WriteLogFont(out, font);
  return std::string(out.Data().begin(), out.Data().end());
}

}  // namespace

std::unique_ptr<CFontObject> CFontObject::Normalised(int32_t handle, const LOGFONTW& given, bool stock) {
  // Pages make the same few fonts again and again; each is looked up in the font database once.
  thread_local std::map<std::string, CFontObject> made;
  const std::string key = Key(given);
  auto found = made.find(key);
  if (found == made.end()) {
    if (made.size() >= 256) made.clear();  // a page of ever new fonts does not grow it without end
    found = made.emplace(key, Measured(given)).first;
  }
  auto font = std::make_unique<CFontObject>(found->second);
  font->SetHandle(handle);
  font->stock = stock;
  return font;
}

CFontObject CFontObject::Measured(const LOGFONTW& given) {
  LOGFONTW font = given;
  if (font.lfWeight == 0) font.lfWeight = 400;
  font.lfOutPrecision = 7;
  font.lfClipPrecision = font.lfQuality = 0;
  CFontObject made(0, font);
  const COutlineFace face(font);
  COutlineMetrics metrics;
  if (!face.IsOpen() || !face.GetOutlineTextMetrics(metrics)) {
    made.font = LOGFONTW{};
    return made;
  }
  SetFixedText(made.font.lfFaceName, std::u16string_view(metrics.familyName).substr(0, LF_FACESIZE - 1));
  made.familyName = metrics.familyName;
  made.fullName = metrics.fullName;
  const double cell = metrics.ascent + metrics.descent;
  // A negative height is the em size, a positive one the cell height; 0 is GDI's default of 12.
  const double scale = font.lfHeight < 0 ? -font.lfHeight / double(metrics.emSquare)
                       : font.lfHeight > 0 && cell > 0 ? font.lfHeight / cell : 12.0 / metrics.emSquare;
  made.font.lfHeight = -int32_t(std::lround(metrics.emSquare * scale));
  made.ascent = int32_t(std::lround(metrics.ascent * scale));
  made.descent = int32_t(std::lround(metrics.descent * scale));
  return made;
}

namespace {

// The stock fonts as this system's faces stand for them: the height is in reference-device
// pixels of a 96-dpi screen.
LOGFONTW StockFont(uint32_t number) {
  LOGFONTW font{};
  font.lfHeight = -16;
  font.lfWeight = number == 13 ? 700 : 400;
  font.lfCharSet = number == 10 ? 255 : 0;  // OEM_FIXED_FONT has the OEM character set
  const bool fixed = number == 10 || number == 11 || number == 16;
  font.lfPitchAndFamily = fixed ? 0x31 : 0x22;
  SetFixedText(font.lfFaceName, fixed ? u"Courier New" : u"Arial");
  return font;
}

}  // namespace

CGO* CStockObjects::Get(uint32_t number) {
  if (number >= m_objects.size() || number == 9) return nullptr;
  auto& slot = m_objects[number];
  if (slot) return slot.get();
  static const uint32_t kBrushGray[5] = {255, 192, 128, 96, 0};
  if (number <= 4)
    slot = std::make_unique<CBrushObject>(-1, CBrushObject::Solid, Gray(kBrushGray[number]), 0);
  else if (number == 5)
    slot = std::make_unique<CBrushObject>(-1, CBrushObject::Null, 0, 0);
  else if (number == 6)
    slot = std::make_unique<CPenObj>(-1, 0, 1, Gray(255));
  else if (number == 7)
    slot = std::make_unique<CPenObj>(-1, 0, 1, 0);
  else if (number == 8)
    slot = std::make_unique<CPenObj>(-1, 5, 1, 0);
  else if (number != 15)
    slot = CFontObject::Normalised(int32_t(number), StockFont(number), true);
  else
    slot = std::make_unique<CPaletteObject>(0, DefaultPalette());
  return slot.get();
}
