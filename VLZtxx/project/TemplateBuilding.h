#pragma once
// What the template builders share: the file type a template carries and the small walks they
// make over the source project.
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace vlx::templates {

constexpr LONG kTemplateFileType = 14;
constexpr LONG kNoOut = -3;

inline XPtr<XChSubChart> SubChartOf(XChPosition* box) {
  XPtr<XChSubChart> subChart;
  if (box) box->GetSubChart(&subChart);
  return subChart;
}

// Hands every element to `each` in turn; rewinds the list first (null: nothing).
template <class Each>
void XIterForEach(XIterator* items, Each&& each) {
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;) each(item.get());
}

inline bool IsOrdinaryBox(LONG kind) { return kind >= 2 && kind <= 4; }

}  // namespace vlx::templates
