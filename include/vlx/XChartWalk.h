#pragma once
// Small walks over the chart model that every library compiles alike: collecting boxes into a
// list and visiting the boxes of a sub-chart that its chart lists.
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

// Appends the box to the list; a root box (kind 5) or a group node (kind 6) is replaced by its
// own subordinates, each collected the same way.
inline void XCollectBoxes(XChPosition* box, CXObjList* list) {
  if (!box || !list) return;
  const LONG kind = box->GetKind();
  if (kind != 5 && kind != 6) {
    list->AddTail(box);
    return;
  }
  XPtr<XIterator> children;
  box->EnumChildren(&children);
  vlx::XObj* next = nullptr;
  while (children && children->GetNext(&next)) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    XCollectBoxes(dynamic_cast<XChPosition*>(next), list);
  }
}

namespace vlx::detail {

// Visits the sub-chart's boxes when its chart finds the sub-chart's id in the chosen list.
template <bool SecondList>
bool visitListedSubChart(XChSubChart* subChart, XPositionCallback callback, void* context) {
  if (!subChart) return false;
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  if (!chart) return false;
  const LONG id = subChart->GetId();
  const bool listed = SecondList ? chart->GetSubChart2(id, nullptr) : chart->GetSubChart(id, nullptr);
  chart.Release();
  if (!listed) return false;
  subChart->ForEachBox(callback, context, false, false);
  return true;
}

}  // namespace vlx::detail

// Through the chart's first sub-chart list.
inline bool XVisitFirstListedSubChart(XChSubChart* subChart, XPositionCallback callback, void* context) {
  return vlx::detail::visitListedSubChart<false>(subChart, callback, context);
}

// Through the chart's second list, which most callers use.
inline bool XVisitListedSubChart(XChSubChart* subChart, XPositionCallback callback, void* context) {
  return vlx::detail::visitListedSubChart<true>(subChart, callback, context);
}
