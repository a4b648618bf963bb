#pragma once
// A report fill's rows with the values of the fields the report reads. Each field is read for all
// rows at once, best while the rows still stand in the positions list's order, where neighbouring
// boxes lie close in memory; the sort, the group breaks, the cells and the summaries then read it
// here instead of looking it up in the box again.
#include <cstddef>
#include <map>
#include <vector>

#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace ReportControl {

class CReportRows {
public:
  // What a field is read for besides its field value (which the sort reads): its display text
  // (cells and group headers) and its value (group breaks and summaries).
  enum ERead : unsigned { kFieldVal = 0, kText = 1, kValue = 2 };

  void Assign(std::vector<XPtr<vlx::XObj>> rows);
  void Clear();
  size_t Size() const { return m_rows.size(); }
  bool Empty() const { return m_rows.empty(); }
  vlx::XObj* Row(size_t index) const { return m_rows[index].get(); }
  const std::vector<XPtr<vlx::XObj>>& Rows() const { return m_rows; }

  // Reads the field for every row, unless it has been read for that already.
  void Read(LONG fieldId, unsigned what) { column(fieldId, what); }
  // The row's reads of the field; a field not read for it yet is read now, for all rows. What they
  // give stays valid until the next read of a field for something it was not read for yet.
  XChFieldVal* FieldVal(size_t row, LONG fieldId) { return column(fieldId, kFieldVal).cells[row].fieldVal.get(); }
  const CString& Text(size_t row, LONG fieldId) { return column(fieldId, kText).cells[row].text; }
  const XVariant& Value(size_t row, LONG fieldId) { return column(fieldId, kValue).cells[row].value; }

  // The rows with their reads in a new order: the row now at i was at order[i].
  void Reorder(const std::vector<size_t>& order);

private:
  struct CCell {
    XPtr<XChFieldVal> fieldVal;
    XVariant value;
    CString text;
  };
  struct CColumn {
    LONG fieldId;
    unsigned read;
    std::vector<CCell> cells;  // by row
  };
  CColumn& column(LONG fieldId, unsigned what);
  // Amounts repeat from row to row: each one's text is formatted once per field.
  static void readCell(CCell& cell, vlx::XObj* row, LONG fieldId, unsigned what, std::map<LONGLONG, CString>& amounts);

  std::vector<XPtr<vlx::XObj>> m_rows;
  std::vector<CColumn> m_columns;  // a few, found by a walk
};

}  // namespace ReportControl
