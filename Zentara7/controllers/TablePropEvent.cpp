#include "controllers/TablePropEvent.h"

#include <cmath>
#include <vector>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "controllers/NewTableController.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"

namespace {

constexpr LONG kTablePropertyHint = 6;
constexpr LONG kTableBoxFields = 0x1F, kTableShadowFields = 0x3F;
constexpr LONG kTableRectFields = CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM;
// Where a new table starts before it is sized, in inches.
constexpr double kNewLeft = 0.5, kNewTop = 1.5, kNewRight = 1.0, kNewBottom = 2.0;

// The sizes of the counts: those there were, and the default for each one past them.
XVariant ExtendedSizes(const XVariant& sizes, uint16_t count, uint16_t kept, double size) {
  std::vector<double> values(count, size);
  for (uint16_t i = 0; i < count && i < kept; ++i) values[i] = GetArrayItem(sizes, i);
  XVariant result;
  result.SetArray(DWORD(values.size()), values.data());
  return result;
}

double SumOfSizes(const XVariant& sizes, uint16_t count) {
  double sum = 0;
  for (uint16_t i = 0; i < count; ++i) sum += GetArrayItem(sizes, i);
  return sum;
}

}  // namespace

CTablePropEvent::CTablePropEvent(CZTModel* model, XChDrawing* table) : m_table(table), m_model(model) {
  readInto(XP_BOX, kTableBoxFields);
  readInto(XP_BOX_SHADOW, kTableShadowFields);
  SetEvent(this);
}

CTablePropEvent::CTablePropEvent(CNewTableController* controller)
    : m_controller(controller), m_model(controller ? controller->GetModel() : nullptr) {
  if (controller) controller->ForEach([this](XProperty* property) { AddCopy(property); });
  SetEvent(this);
}

CTablePropEvent::~CTablePropEvent() { ClearEvent(); }

void CTablePropEvent::readInto(EXProperty kind, LONG members) {
  XPtr<XProperty> property;
  if (!m_table || !XCreateProp(&property, kind)) return;
  property->SetMembers(members);
  if (GetObjectProp(m_table.get(), property.get())) Add(property.get());
}

XChDrawingTable* CTablePropEvent::drawingTable() const { return m_table ? m_table->GetTable() : nullptr; }

int CTablePropEvent::DoProperties(CWnd* parent) { return DoXTableProperties(this, parent, drawingTable()); }

bool CTablePropEvent::insertTable() {
  CZentaraView* view = m_controller ? m_controller->GetView() : nullptr;
  if (!view) return false;
  CDRect place(kNewLeft, kNewTop, kNewRight, kNewBottom);
  view->ABStoDP(place);
  const CRect pixels(int(std::floor(place.left + 0.5)), int(std::floor(place.top + 0.5)),
                     int(std::floor(place.right + 0.5)), int(std::floor(place.bottom + 0.5)));
  if (!m_controller->CreateObject(pixels)) return false;
  m_table = XPtr<XChDrawing>(dynamic_cast<XChDrawing*>(m_model->GetLastInsertedObject()));
  return drawingTable() != nullptr;
}

bool CTablePropEvent::onApply(CStdPropList* list, EApplyMode) {
  if (!m_model) return true;
  const bool isNew = !m_table;
  CZTTransaction step(m_model, ViewString(isNew ? IDS_STEP_INSERT_TABLE_OBJECT : IDS_STEP_TABLE_PROPERTIES));
  CDrawingTableStyle before(CDrawingTableStyle::M_COLUMN_COUNT | CDrawingTableStyle::M_ROW_COUNT);
  if (XChDrawingTable* table = drawingTable()) table->GetTableStyle(before);
  if (isNew && !insertTable()) {
    step.Rollback();
    return true;
  }
  if (!list || list->IsEmpty()) return true;
  CXPropList properties;
  list->ForEach([&](XProperty* property) { properties.Add(property); });
  m_model->ApplyProperties(m_table.get(), &properties, kTablePropertyHint, 0);
  properties.Restart();
  m_model->ApplyProperties(drawingTable(), &properties, kTablePropertyHint, 0);
  setSizes(before.columnCount, before.rowCount, isNew);
  return true;
}

void CTablePropEvent::setSizes(uint16_t oldColumns, uint16_t oldRows, bool isNew) {
  XChDrawingTable* table = drawingTable();
  CDrawingTableStyle now(CDrawingTableStyle::kAllMembers);
  if (!table || !table->GetTableStyle(now)) return;
  const bool newColumns = isNew || now.columnCount > oldColumns, newRows = isNew || now.rowCount > oldRows;
  CDrawingTableStyle sizes(0);
  if (newColumns) {
    sizes.columnWidths = ExtendedSizes(now.columnWidths, now.columnCount, isNew ? 0 : oldColumns, kColumnWidth);
    sizes.members |= CDrawingTableStyle::M_COLUMN_WIDTHS;
  }
  if (newRows) {
    sizes.rowHeights = ExtendedSizes(now.rowHeights, now.rowCount, isNew ? 0 : oldRows, kRowHeight);
    sizes.members |= CDrawingTableStyle::M_ROW_HEIGHTS;
  }
  if (sizes.members) m_model->DoCommandOnObject(table, MakeProperty(XP_DRAWING_TABLE, sizes).get(), kTablePropertyHint, 0);
  if (isNew || now.rowCount != oldRows) fitHeight();
  if (isNew || now.columnCount != oldColumns) fitWidth();
}

void CTablePropEvent::fitWidth() {
  CDrawingTableStyle table(CDrawingTableStyle::M_COLUMN_COUNT | CDrawingTableStyle::M_COLUMN_WIDTHS);
  CDrawingStyle place(kTableRectFields);
  if (!drawingTable()->GetTableStyle(table) || !m_table->GetDrawingStyle(place)) return;
  place.rect.right = place.rect.left + SumOfSizes(table.columnWidths, table.columnCount);
  place.members = kTableRectFields;
  m_model->DoCommandOnObject(m_table.get(), MakeProperty(XP_DRAWING, place).get(), kTablePropertyHint, 0);
}

void CTablePropEvent::fitHeight() {
  CDrawingTableStyle table(CDrawingTableStyle::M_ROW_COUNT | CDrawingTableStyle::M_ROW_HEIGHTS);
  CDrawingStyle place(kTableRectFields);
  if (!drawingTable()->GetTableStyle(table) || !m_table->GetDrawingStyle(place)) return;
  place.rect.bottom = place.rect.top + SumOfSizes(table.rowHeights, table.rowCount);
  place.members = kTableRectFields;
  m_model->DoCommandOnObject(m_table.get(), MakeProperty(XP_DRAWING, place).get(), kTablePropertyHint, 0);
}
