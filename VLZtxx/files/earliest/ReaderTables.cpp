#include "files/earliest/ReaderTables.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "VLZtxx/records/CBoxStyle.h"
#include "platform/CodePage.h"
#include "vlx/XVariant.h"

namespace ZTX {
namespace {

using CPairs = std::initializer_list<std::pair<int, int>>;

int lookUp(CPairs pairs, int code, int fallback) {
  for (const auto& [from, to] : pairs)
    if (from == code) return to;
  return fallback;
}

bool within(int code, int low, int high) { return code >= low && code <= high; }

// The old layout codes that both branch tables share.
constexpr CPairs kLayouts = {{2, 10}, {3, 6},  {4, 8},  {5, 14},  {6, 16},  {7, 18}, {8, 9},
                             {9, 17}, {12, 12}, {15, 7}, {16, 11}, {18, 15}, {19, 19}, {22, 13}};

}  // namespace

int SmallCode(int code) { return within(code, 1, 9) ? code : 0; }

int FrameStyle(int code) { return lookUp({{0, 1}, {1, 2}, {2, 3}}, code, 1); }

int BoxShape(int code) {
  return lookUp({{0, 0}, {1, 2}, {4, 6}, {12, 3}, {13, 4}, {14, 5}, {22, 10}, {23, 11}, {24, 12}, {31, 7}, {41, 8}, {51, 9}},
                code, 1);
}

int PenStyle(int code) { return lookUp({{1, 0x12000}, {2, 0x12000}, {3, 0x12002}, {4, 0x12001}}, code, 5); }

int KeptRange(int code) { return within(code, 1, 5) || within(code, 8, 12) || within(code, 15, 28) ? code : 0; }

int Alignment(int code) {
  return lookUp({{23, 21}, {24, 181}, {25, 85}, {26, 213}, {28, 117}, {29, 53}, {32, 149}, {33, 245}}, code, 21);
}

int LayoutByCode(int code) {
  if (within(code, 23, 33)) return code == 27 || code == 30 || code == 31 ? 0 : Alignment(code);
  if (code == 1) return 3;
  if (code == 34) return 20;
  return lookUp(kLayouts, code, 0);
}

int LayoutByPair(int code, int variant) {
  if (code == 0) return variant == 1 ? 2 : variant == 2 ? 1 : 0;
  if (code == 1) return variant == 1 ? 5 : variant == 2 ? 4 : 3;
  return lookUp(kLayouts, code, 0);
}

int ShiftedByOne(int code) { return within(code, 0, 5) ? code + 1 : 0; }

int FiveLevels(int code) { return within(code, 1, 5) ? code : 0; }

int KindWithFlag(int code, bool& flag) {
  flag = code == 2;
  return lookUp({{0, 2}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 6}, {8, 6}}, code, 2);
}

void Inflate(CDoubleRect& rect, double dx, double dy) {
  rect.left -= dx, rect.right += dx;
  rect.top -= dy, rect.bottom += dy;
}

void Deflate(CDoubleRect& rect, double dx, double dy) { Inflate(rect, -dx, -dy); }

void Offset(CDoubleRect& rect, double dx, double dy) {
  rect.left += dx, rect.right += dx;
  rect.top += dy, rect.bottom += dy;
}

double BorderPoints(int borderStyle) {
  return lookUp({{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 5}, {11, 6}, {12, 7}}, borderStyle, 0);
}

void InnerRect(const CBoxStyle& style, CDoubleRect& rect) {
  const double border = BorderPoints(style.style) / 72.0;
  Deflate(rect, border, border);
  const double side = std::min(rect.right - rect.left, rect.bottom - rect.top);
  double corner = 0.0;
  if (style.shape == SHAPE_ROUND_RECTANGLE) corner = side * 0.29289321881345254 * 0.25;
  else if (style.shape == SHAPE_OCTAGON) corner = side * 0.125;
  Deflate(rect, corner, corner);
}

void MakeTextValue(XVariant& value, const char* text, UINT codePage) {
  value.Reset();
  CString wide;
  MultiByteToWide(text ? text : "", codePage, wide);
  value.SetString(wide.GetString());
}

}  // namespace ZTX
