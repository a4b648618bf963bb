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

// The box, its chart and its sub-chart live on while the notices are taken: noting a change
// lets go of nothing.
void NotifyBox(XDataFactory* factory, CPosition* box, DWORD chartCode) {
  // The rules may judge the box anew by what changed.
  box->DropLayoutCache();
  if (XChart* chart = box->Chart()) factory->NotifyChanged(DataOf(chart), chartCode);
  factory->NotifyChanged(static_cast<XDataUnknown*>(box), kBoxChanged);
  if (XChSubChart* subChart = box->GetOwnerBox()) factory->NotifyChanged(DataOf(subChart), kSubChartChanged);
}

}  // namespace

void NotifyOfficeBoxes(XDataFactory* factory, XChOffice* office, DWORD chartCode) {
  auto* own = XCast<COffice>(office);
  if (!factory || !own) return;
  ForEachHeld(own->Records(), [&](XChRecord* each) {
    if (auto* record = XCast<CRecord>(each))
      ForEachHeld(record->Boxes(), [&](XChPosition* box) {
        if (auto* position = XCast<CPosition>(box)) NotifyBox(factory, position, chartCode);
      });
  });
}

}  // namespace vlx
