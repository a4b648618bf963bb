#pragma once
// The content of a table drawing: a grid of text cells with one height per row, one width per
// column and the format of its grid lines. The cells stand row by row; the cell at row r and
// column c has the id (c << 16) | r.
#include <list>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XChDrawing.h"

namespace vlx {

class CDrawingTable : public XChDrawingTable, public CDataHolded {
public:
  static constexpr LONG kClassId = kTableClass;
  enum EValue : LONG {
    kGridValue = 0x5A,
    kColumnsValue = 0x32,
    kWidthsValue = 0x49,
    kRowsValue = 0x12,
    kHeightsValue = 0x29,
    kFlagValue = 0x60,
    kRenumberUndoValue = -84,
    kRenumberValue = -100,
  };
  static constexpr double kNewWidth = 0.7;
  static constexpr double kNewHeight = 0.3;
  // The most cells a table holds (a grid of 64 x 64): larger counts, which a 16-bit count from a
  // file allows up to 32767 x 32767, are refused, never allocated.
  static constexpr LONG kMaxCells = 4096;

  using CDataHolded::CDataHolded;
  ~CDrawingTable() override;

  // XChDrawingTable
  bool GetTableStyle(CDrawingTableStyle& style) override;
  bool GetLineStyle(CLineStyle& style) override;
  bool GetItem(int row, int column, XChDrawingTableItem** cell) override;
  void MoveColumn(int from, int to) override;
  void MoveRow(int from, int to) override;

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--DrawingTable--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // Tells the drawing that shows the table that it changed.
  void NotifyDrawing();
  static LONG CellId(LONG row, LONG column) { return (column << 16) | (row & 0xFFFF); }

private:
  bool fits(LONG rows, LONG columns);
  void setRows(LONG rows);
  void setColumns(LONG columns);
  void setSizes(LONG valueId, std::vector<double>& sizes, const void* data, LONG count);
  void setGrid(LONG id);
  void setFlag(BYTE flag);
  CDataUnknown* makeCell(LONG row, LONG column);
  CDataUnknown* cellAt(LONG row, LONG column) const;
  void place(LONG code, CDataUnknown* cell, CDataUnknown* target);
  void moveCells(LONG code, CDataUnknown* cell, CDataUnknown* target);
  void renumber();
  void storeSizes(LONG valueId, const std::vector<double>& sizes);

  XPtr<CDataUnknown> m_grid;
  int16_t m_columns = 0;
  std::vector<double> m_widths;
  int16_t m_rows = 0;
  std::vector<double> m_heights;
  BYTE m_flag = 0;
  std::list<CDataUnknown*> m_cells;  // counted
};

}  // namespace vlx
