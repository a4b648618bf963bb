#include "orgdata/tree/BoxNotices.h"

#include "orgdata/boxes/CPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr DWORD kBoxChanged = 0x2000;
constexpr DWORD kSubChartChanged = 0x40;

XDataUnknown* DataOf(XObj* object) { return object ? object->QueryData() : nullptr; }

template <class Fn>
void ForEach(XIterator* iterator, Fn fn) {
  XPtr<XObj> element;
  while (iterator && iterator->GetNext(&element)) fn(element.get());
}

void NotifyBox(XDataFactory* factory, XChPosition* box, DWORD chartCode) {
  // The rules may judge the box anew by what changed.
  if (auto* position = dynamic_cast<CPosition*>(box)) position->DropLayoutCache();
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  if (box->GetChart(&chart) && chart) factory->NotifyChanged(DataOf(chart.get()), chartCode);
  factory->NotifyChanged(DataOf(box), kBoxChanged);
  if (box->GetSubChart(&subChart) && subChart) factory->NotifyChanged(DataOf(subChart.get()), kSubChartChanged);
}

}  // namespace

void NotifyOfficeBoxes(XDataFactory* factory, XChOffice* office, DWORD chartCode) {
  if (!factory || !office) return;
  XPtr<XIterator> records;
  office->EnumRecords(&records);
  ForEach(records, [&](XObj* element) {
    XPtr<XChRecord> record(XCast<XChRecord>(element));
    XPtr<XIterator> boxes;
    if (record) record->EnumBoxes(&boxes);
    ForEach(boxes, [&](XObj* b) {
      if (XPtr<XChPosition> box(XCast<XChPosition>(b)); box) NotifyBox(factory, box, chartCode);
    });
  });
}

}  // namespace vlx
