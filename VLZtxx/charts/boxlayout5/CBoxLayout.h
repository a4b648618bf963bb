#pragma once
// A first-generation box layout: a shared format record (class -19) holding a grid of cells with
// grid lines between its rows and columns, and two cells above and two below the box. It is
// edited only until it is sealed, when the project cache publishes it.
#include <array>
#include <list>

#include "charts/boxlayout5/LSParts.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CBoxLayout : public CDataCached, public vlxls::ILSBoxLayout {
public:
  static constexpr LONG kClassId = kBoxLayoutClass;
  // A stored grid beyond this many cells is refused.
  static constexpr LONG kMaxCells = 4096;

  CBoxLayout(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  int GetLSType() override { return 4; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  int GetLayoutId() override { return m_key; }
  bool GetStyle(CLSBoxLayoutStyle& style) override;
  bool GetColumnLine(int index, vlxls::ILSLine** line) override;
  bool GetRowLine(int index, vlxls::ILSLine** line) override;
  bool GetCell(int row, int column, vlxls::ILSCell** cell) override;
  bool InsertRow(int pos) override;
  bool InsertColumn(int pos) override;
  bool DeleteRow(int pos) override;
  bool DeleteColumn(int pos) override;
  bool CreateLabel(vlxls::ILSLabel** label, const WCHAR* text) override;
  bool CreateField(vlxls::ILSField** field, XChFieldDef* fieldDef) override;
  bool CreateSeparator(vlxls::ILSHSeparator** separator) override;
  void GetUsedFieldDefs(XIterator** fields) override;
  void Duplicate(XObj** copy) override;
  bool RemoveFieldItems(XChFieldDef* fieldDef) override;
  int AddField(XChFieldDef* fieldDef) override;
  int FindFieldAbove(int cellKey) override;
  void Seal() override;

  bool IsSealed() const { return m_sealed; }
  LONG Rows() const { return m_rows; }
  LONG Columns() const { return m_columns; }
  CRowsCell* Cell(LONG row, LONG column) const;
  // A field item read its field definition: the old one's entries go, the new one is listed once.
  void NoteFieldChange(CDataUnknown* before, CDataUnknown* after);

  static LONG CellKey(LONG row, LONG column) { return (row & 0xFFFF) | (column << 16); }

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  enum : LONG {
    kTopId = 24, kLeftId = 40, kRightId = 56, kBottomId = 72, kRowsId = 82, kColumnsId = 98,
    kSwitch1Id = 112, kSwitch2Id = 128, kSwitch3Id = 144,
  };
  // The outside cells: above column 0 and 1, below column 0 and 1.
  enum { kAbove0, kAbove1, kBelow0, kBelow1 };

  XPtr<CRowsCell>* outsidePlace(LONG key);
  XPtr<CRowsCell>* gridPlace(LONG key);
  void setRows(LONG rows);
  void setColumns(LONG columns);
  void shrinkColumns(LONG columns);
  void growColumns(LONG columns);
  void makeCell(LONG row, LONG column);
  void makeLine(LONG key);
  // Puts the cell at (row, column) with its key.
  void place(XPtr<CRowsCell> cell, LONG row, LONG column);
  void moveColumnToEnd(LONG column);
  void moveRowToEnd(LONG row);
  bool columnEmpty(LONG column) const;
  template <class F> void visitCells(F&& visit) const;

  double m_left = 0.0, m_top = 0.0, m_right = 0.0, m_bottom = 0.0;
  std::array<XPtr<CRowsCell>, 4> m_outside;
  LONG m_rows = 1;
  LONG m_columns = 1;
  std::vector<XPtr<CRowsCell>> m_cells;
  LONG m_switch1 = 0;
  std::vector<XPtr<CGridLine>> m_rowLines;
  LONG m_switch2 = 0;
  std::vector<XPtr<CGridLine>> m_columnLines;
  LONG m_switch3 = 0;
  bool m_sealed = false;
  std::list<XPtr<CDataUnknown>> m_usedFields;
};

}  // namespace vlx
