#pragma once
// What boxes read of their chart beyond XChart: the flag word, the hiding level, the dotted-line
// ring, the root box and its design items. The chart class implements it next to XChart.
#include <cstdint>

#include "platform/Types.h"
#include "vlx/XObj.h"

class XChClamping;
class XChPosition;

namespace vlx {

class CDataUnknown;
class XDesignFormats;

class XChartTree : public virtual XObj {
public:
  static constexpr DWORD kSplitAtSubCharts = 0x2;
  static constexpr DWORD kNoClampingRules = 0x2000;
  static constexpr DWORD kCollapseFromLevel4 = 0x4000;

  virtual DWORD GetChartFlags() = 0;
  virtual void SetChartFlags(DWORD flags) = 0;
  virtual LONG GetHidingLevel() = 0;
  virtual void SetHidingLevel(LONG level) = 0;
  // The next box of the box's dotted-line ring, or null; no reference added.
  virtual XChPosition* GetNextInRing(XChPosition* box) = 0;
  // The chart's root box (kind 5), or null; no reference added.
  virtual XChPosition* GetRootPosition() = 0;
  // The chart's conditional formats (XChart::GetClamping), or null; no reference added.
  virtual XChClamping* GetClampingRules() = 0;
  // For a box of kinds 2 to 4 of this chart, the levels its branch spans below it (filtered boxes
  // counted when asked); -1 for any other box.
  virtual LONG GetBoxSpanValue(XChPosition* box, bool includeFiltered) = 0;
  // The design item of the kind in the list for the key (-1: the box itself, else a field id) of
  // the level's design, or null; no reference added. Each is looked up once while no design,
  // list or item comes or goes.
  virtual CDataUnknown* GetDesignItem(LONG level, LONG key, LONG kind) = 0;
  // The same item with the format records it refers to (null when it refers to none), cast once.
  struct DesignFormats {
    CDataUnknown* item = nullptr;
    XDesignFormats* formats = nullptr;
  };
  virtual DesignFormats GetDesignFormats(LONG level, LONG key, LONG kind) = 0;
  // The records a new box or shown field took from the design items, kept under its level, list
  // key and the first kind it takes while no design, list or item comes or goes and no item
  // changes its records (the records are held by the items meanwhile); null when none is kept.
  struct DefaultRecords {
    CDataUnknown* records[8] = {};
    DWORD taken = 0;  // one bit for each record that an item gave
  };
  virtual const DefaultRecords* KeptDefaults(LONG level, LONG key, LONG kind) = 0;
  virtual void KeepDefaults(LONG level, LONG key, LONG kind, const DefaultRecords& records) = 0;
  // A write of a level's design entry to a box or shown field (shape: what of the target decides
  // which parts it takes) that holds the records, given in the target's order.
  struct EntryWrite {
    LONG level, key, kind, shape;
    const void* records[10];
    bool operator==(const EntryWrite&) const = default;
  };
  // A count that moves whenever a design, list or item comes, goes or changes, or a format record
  // comes to, moves in or leaves a project's records, is filled or is freed.
  virtual std::uint64_t EntryWritesRevision() = 0;
  // Whether the same write left its target as it was, kept under the revision it was made in.
  virtual bool WroteNothing(const EntryWrite& write) = 0;
  virtual void KeepWroteNothing(const EntryWrite& write, std::uint64_t revision) = 0;
};

}  // namespace vlx
