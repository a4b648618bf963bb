#include "orgdata/tree/BoxNotices.h"

#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CRecord.h"
#include "vlx/XChart.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr DWORD kBoxChanged = 0x2000;
constexpr DWORD kSubChartChanged = 0x40;

XDataUnknown* DataOf(XObj* object) { return object ? object->QueryData() : nullptr; }

void NotifyBox(XDataFactory* factory, XChPosition* box, DWORD chartCode) {
  // The rules may judge the box anew by what changed.
  if (auto* position = XCast<CPosition>(box)) position->DropLayoutCache();
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  if (box->GetChart(&chart) && chart) factory->NotifyChanged(DataOf(chart.get()), chartCode);
  factory->NotifyChanged(DataOf(box), kBoxChanged);
  if (box->GetSubChart(&subChart) && subChart) factory->NotifyChanged(DataOf(subChart.get()), kSubChartChanged);
}

}  // namespace

void NotifyOfficeBoxes(XDataFactory* factory, XChOffice* office, DWORD chartCode) {
  auto* own = XCast<COffice>(office);
  if (!factory || !own) return;
  ForEachHeld(own->Records(), [&](XChRecord* each) {
    if (auto* record = XCast<CRecord>(each))
      ForEachHeld(record->Boxes(), [&](XChPosition* box) {
        if (box) NotifyBox(factory, box, chartCode);
      });
  });
}

}  // namespace vlx
