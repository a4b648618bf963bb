#pragma once
// The event object a standard property list carries into a property sheet: the sheet hands the
// edited list back through onApply, and tells the object of the pages and the sheet it builds.
#include "vlx/XPropAgent.h"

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
