#include "controllers/TableCellPropEvent.h"

#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "vlx/XChDrawing.h"

namespace {
constexpr LONG kCellPropertyHint = 6;
}  // namespace

CTableCellPropEvent::CTableCellPropEvent(CZTModel* model, XChDrawingTableItem* cell) : m_model(model), m_cell(cell) {
  if (XPtr<XProperty> text = ReadProperty(cell, XP_TEXT)) Add(text.get());
  SetEvent(this);
}

CTableCellPropEvent::~CTableCellPropEvent() { ClearEvent(); }

bool CTableCellPropEvent::onApply(CStdPropList* list, EApplyMode) {
  if (!m_model || !m_cell || !list || list->IsEmpty()) return true;
  CZTTransaction step(m_model, ViewString(IDS_STEP_CELL_PROPERTIES));
  CXPropList properties;
  list->ForEach([&](XProperty* property) { properties.Add(property); });
  m_model->ApplyProperties(m_cell.get(), &properties, kCellPropertyHint, 0);
  return true;
}
