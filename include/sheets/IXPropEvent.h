#pragma once
// The event object a standard property list carries into a property sheet: the sheet hands the
// edited list back through onApply, and tells the object of the pages and the sheet it builds.
#include <cstdint>

class CStdPropList;

// The low four bits choose the objects (0 the selection, 1 the current sub-chart, 3 the whole
// chart, 4 the selection with the boxes of multi-record boxes, 6 the sub-chart's own properties,
// 8 every sub-chart); 0x80 also writes the chart's defaults, restricted by 0x10 lines, 0x20 boxes
// and 0x40 text.
using EApplyMode = uint32_t;

class IXPropEvent {
public:
  using EPropEventType = int;

  virtual ~IXPropEvent() = default;
  // Writes the list back; true when it was taken.
  virtual bool onApply(CStdPropList* list, EApplyMode mode) = 0;
  virtual EPropEventType GetType() = 0;
  virtual bool isConditionalFormat() { return false; }
  // The sheet's page array, then the sheet itself, while it is built.
  virtual void notify(void* pages) { (void)pages; }
  virtual void notifyEx(void* sheet) { (void)sheet; }
};
