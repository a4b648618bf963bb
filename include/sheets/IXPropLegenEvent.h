#pragma once
// The event of a legend's sheets: besides applying, it hands out the legend's working copy,
// which the sheets' pages change and the event commits.
#include "sheets/IXPropEvent.h"

class XChDrawingLegend;

class IXPropLegenEvent : public IXPropEvent {
public:
  // The working copy, without a reference; null when there is none.
  virtual XChDrawingLegend* GetLegendEditState() { return nullptr; }
};
