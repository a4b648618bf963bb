#include "emf/GdiObjects.h"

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

CGO* CStockObjects::Get(uint32_t number) {
  if (number >= m_objects.size() || (number >= 9 && number <= 14)) return nullptr;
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
  else
    slot = std::make_unique<CPaletteObject>(0, DefaultPalette());
  return slot.get();
}
