#pragma once
// What the saved window layout keeps of a tabbed docking window beside the kit's bar state:
// "paletteCount", "paletteActive", "paletteParent" and "paletteArray". The array is the entries
// one after another, 8 bytes each: the palette id (32-bit little-endian), the shown flag (one
// byte) and 3 bytes of padding, written as zeros and ignored when read.
#include <cstdint>
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"

class CDockingWndTabbed;

// The bar type id of a tabbed docking window in the saved layout.
constexpr UINT kTabbedBarTypeId = 14948;

struct CZTTabbedBarInfoEx {
  CZTTabbedBarInfoEx() = default;
  // The window's entries, count, active palette (-1 without) and most recent parent id.
  explicit CZTTabbedBarInfoEx(CDockingWndTabbed& window);

  static std::vector<uint8_t> EncodeEntries(const std::vector<TZTPaletteEntry>& entries);
  // Whole entries only; fewer than 8 bytes give none.
  static std::vector<TZTPaletteEntry> DecodeEntries(const uint8_t* data, size_t size);

  std::vector<TZTPaletteEntry> entries;
  int activeId = 0;
  int count = 0;
  int parentId = -1;
};
