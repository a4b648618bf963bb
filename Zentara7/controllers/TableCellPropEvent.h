#pragma once
// The text format of one cell of a table on its way to "Cell Properties" and back; the sheet's OK
// is one "Cell Properties" step.
#include "sheets/IXPropEvent.h"
#include "vlx/XPtr.h"

class CZTModel;
class XChDrawingTableItem;

class CTableCellPropEvent : public IXPropEvent, public CStdPropList {
public:
  // The table's own event is 15.
  static constexpr EPropEventType kType = 16;

  CTableCellPropEvent(CZTModel* model, XChDrawingTableItem* cell);
  ~CTableCellPropEvent() override;

  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return kType; }

private:
  CZTModel* m_model;
  XPtr<XChDrawingTableItem> m_cell;
};
