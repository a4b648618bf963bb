#pragma once
// What the sheets of one legend entry edit: its key's box and shadow, or its text's format and
// shadow. Applying writes them to the entry of the legend's working copy.
#include "sheets/CXLegendProp.h"
#include "sheets/IXPropEvent.h"

class CLegendItemPropEvent : public IXPropEvent, public CStdPropList {
public:
  // The sink of this library's legend entries.
  static constexpr EPropEventType kType = 13;

  CLegendItemPropEvent(XChDrawingLegendItem* item, CXLegendProp::EItemMode mode, CXLegendProp* page);
  ~CLegendItemPropEvent() override;

  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return kType; }

private:
  void addRead(EXProperty kind);

  XPtr<XChDrawingLegendItem> m_item;
  CXLegendProp::EItemMode m_mode;
  CXLegendProp* m_page;
};
