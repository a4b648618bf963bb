#pragma once
// A page context without a chart, and the box styles the writers are given.
#include <ostream>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"

// Texts in failure messages as text.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << ToUtf8(text.str()) << '"'; }

namespace htmltest {

struct CPageContext {
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context;
  explicit CPageContext(int32_t profileId = -1, bool optimized = false)
      : context(u"/nowhere/", nullptr, keeper, published, profileId, false, false, optimized, 0, 2, false, false) {}
};

inline CZTBoxStyle BoxStyle(EBoxShape shape, int fillKind, COLORREF colour, EBorderStyle border = BORDER_NONE) {
  CBoxStyle record(CBoxStyle::kAllMembers);
  record.shape = shape;
  record.background.SetStyle(fillKind);
  record.background.color = colour;
  record.style = border;
  return CZTBoxStyle(record, nullptr);
}

inline int Count(const CString& text, const WCHAR* part) {
  int count = 0;
  for (int at = text.Find(part); at >= 0; at = text.Find(part, at + 1)) ++count;
  return count;
}

}  // namespace htmltest
