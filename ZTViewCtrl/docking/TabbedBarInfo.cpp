#include "ZTViewCtrl/TabbedBarInfo.h"

#include "ZTViewCtrl/DockingWndTabbed.h"

namespace {
constexpr size_t kEntrySize = 8;
}  // namespace

CZTTabbedBarInfoEx::CZTTabbedBarInfoEx(CDockingWndTabbed& window)
    : activeId(window.GetActivePaletteID()), parentId(window.m_nLastParentId) {
  for (const auto& [palette, shown] : window.GetPaletteList()) entries.emplace_back(palette->GetID(), shown);
  count = int(entries.size());
}

std::vector<uint8_t> CZTTabbedBarInfoEx::EncodeEntries(const std::vector<TZTPaletteEntry>& entries) {
  std::vector<uint8_t> bytes;
  bytes.reserve(entries.size() * kEntrySize);
  for (const auto& [id, shown] : entries) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(id >> shift));
    bytes.push_back(shown ? 1 : 0);
    bytes.insert(bytes.end(), 3, 0);
  }
  return bytes;
}

std::vector<TZTPaletteEntry> CZTTabbedBarInfoEx::DecodeEntries(const uint8_t* data, size_t size) {
  std::vector<TZTPaletteEntry> entries;
  if (!data) return entries;
  for (size_t at = 0; at + kEntrySize <= size; at += kEntrySize) {
    const unsigned id = unsigned(data[at]) | unsigned(data[at + 1]) << 8 | unsigned(data[at + 2]) << 16 |
                        unsigned(data[at + 3]) << 24;
    entries.emplace_back(id, data[at + 4] != 0);
  }
  return entries;
}
