#pragma once
// The properties of a table free object on their way to "Table Properties" and back: the
// object's frame and shadow, and the drawing table's counts. Columns and rows the sheet adds get
// the default sizes, and the object is fitted to the sum of its columns and rows. Without a
// table, applying the sheet inserts one through the table tool that asked.
#include "sheets/IXPropEvent.h"
#include "vlx/XPtr.h"

class CNewTableController;
class CWnd;
class CZTModel;
class XChDrawing;
class XChDrawingTable;

class CTablePropEvent : public IXPropEvent, public CStdPropList {
public:
  static constexpr EPropEventType kType = 15;
  // A new column's width and a new row's height, in inches.
  static constexpr double kColumnWidth = 0.7, kRowHeight = 0.3;

  // For an existing table.
  CTablePropEvent(CZTModel* model, XChDrawing* table);
  // For the table the tool inserts, over the tool's defaults.
  explicit CTablePropEvent(CNewTableController* controller);
  ~CTablePropEvent() override;

  // The sheet's result.
  int DoProperties(CWnd* parent);
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return kType; }
  // The table, once there is one.
  XChDrawing* GetTable() const { return m_table.get(); }

private:
  XChDrawingTable* drawingTable() const;
  bool insertTable();
  void setSizes(uint16_t oldColumns, uint16_t oldRows, bool isNew);
  // The object's right (bottom) edge follows the sum of its columns (rows).
  void fitWidth();
  void fitHeight();
  void readInto(EXProperty kind, LONG members);

  XPtr<XChDrawing> m_table;
  CNewTableController* m_controller = nullptr;
  CZTModel* m_model = nullptr;
};
