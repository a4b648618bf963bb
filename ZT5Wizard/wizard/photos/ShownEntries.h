#pragma once
// The persons a record of the chart's tree stands for: the record itself, or, for a co-manager
// group (a record without an office), each of its co-managers; each with the box the chart shows
// it in.
#include <vector>

#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"
#include "wizard/photos/Listed.h"

namespace PhotoManager {

struct CShownEntry {
  XPtr<XChRecord> record;
  XPtr<XChPosition> box;
};

inline std::vector<CShownEntry> ShownEntries(XChRecord* record, XChart* chart) {
  std::vector<CShownEntry> shown;
  if (!record || !chart) return shown;
  XPtr<XIterator> peers;
  record->EnumPeers(&peers);
  std::vector<XPtr<XChRecord>> entries = Listed<XChRecord>(peers.get());
  if (entries.empty()) entries.emplace_back(record);
  constexpr LONG kWithoutOffice = 1;
  for (const XPtr<XChRecord>& entry : entries) {
    XPtr<XChPosition> box;
    if (entry->GetKind() != kWithoutOffice && entry->GetBox(chart, &box) && box) shown.push_back({entry, box});
  }
  return shown;
}

}  // namespace PhotoManager
