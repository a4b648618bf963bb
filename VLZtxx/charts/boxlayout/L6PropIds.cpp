#include "charts/boxlayout/L6PropIds.h"

namespace {
constexpr EXProperty kItem[] = {XP_L6_ITEM, XP_BOX, XP_BOX_SHADOW, XP_TEXT, XP_TEXT_SHADOW, XP_IMAGE, XP_IMAGE_SHADOW};
constexpr EXProperty kCell[] = {XP_L6_CELL};
constexpr EXProperty kLayout[] = {XP_L6_BOX_LAYOUT};
constexpr LONG kCellType = -9;

template <size_t N>
LONG hand(const EXProperty** ids, const EXProperty (&list)[N]) {
  if (ids) *ids = list;
  return static_cast<LONG>(N);
}
}  // namespace

LONG XGetL6PropIds(LONG code, const EXProperty** ids) {
  const LONG selector = static_cast<int16_t>(static_cast<DWORD>(code) >> 16);
  const LONG type = static_cast<int16_t>(static_cast<DWORD>(code) & 0xFFFF);
  if (selector == 0 && (type == -1 || type == 0)) return hand(ids, kItem);
  if (selector == 1 && type == kCellType) return hand(ids, kCell);
  if (selector == 2 && (type == -4 || type == -2)) return hand(ids, kLayout);
  if (ids) *ids = nullptr;
  return 0;
}
