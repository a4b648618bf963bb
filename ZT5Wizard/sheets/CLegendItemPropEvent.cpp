#include "sheets/CLegendItemPropEvent.h"

#include "vlx/XChDrawing.h"

CLegendItemPropEvent::CLegendItemPropEvent(XChDrawingLegendItem* item, CXLegendProp::EItemMode mode,
                                           CXLegendProp* page)
    : m_item(item), m_mode(mode), m_page(page) {
  if (mode == CXLegendProp::eimText) {
    addRead(XP_TEXT);
    addRead(XP_TEXT_SHADOW);
  } else {
    addRead(XP_BOX);
    addRead(XP_BOX_SHADOW);
  }
  SetEvent(this);
}

CLegendItemPropEvent::~CLegendItemPropEvent() { ClearEvent(); }

void CLegendItemPropEvent::addRead(EXProperty kind) {
  XPtr<XProperty> property;
  if (!m_item || !XCreateProp(&property, kind)) return;
  property->SetMembers(property->AllMembers);
  if (GetObjectProp(m_item.get(), property.get())) Add(property.get());
}

bool CLegendItemPropEvent::onApply(CStdPropList* list, EApplyMode) {
  if (!list || !m_item || !m_page) return true;
  list->ForEach([&](XProperty* property) { m_page->runCommand(XCommand(property, m_item.get())); });
  return true;
}
