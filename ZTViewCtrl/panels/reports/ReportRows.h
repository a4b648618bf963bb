#pragma once
// A report fill's rows with the values of the fields the report reads. The fields are read for all
// rows at once, row by row, best while the rows still stand in the positions list's order: a row's
// fields share its box's and office's memory, and neighbouring boxes lie close. The sort, the group
// breaks, the cells and the summaries then read them here instead of looking them up again.
#include <cstddef>
#include <map>
#include <vector>

#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace ReportControl {

class CRowFields;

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

  struct CFieldRead {
    LONG fieldId;
    unsigned what;
  };
  // Reads the fields for every row, unless they have been read for that already.
  void Read(const std::vector<CFieldRead>& fields);
  // The row's reads of the field; a field not read for it yet is read now, for all rows. What they
  // give stays valid until the next read of a field for something it was not read for yet.
  XChFieldVal* FieldVal(size_t row, LONG fieldId) { return cell(row, fieldId, kFieldVal).fieldVal; }
  const CString& Text(size_t row, LONG fieldId) { return cell(row, fieldId, kText).text; }
  const XVariant& Value(size_t row, LONG fieldId) { return cell(row, fieldId, kValue).value; }

  // The rows in a new order, their reads with them: the row now at i was at order[i].
  void Reorder(const std::vector<size_t>& order);

private:
  struct CCell {
    // Borrowed: the row's box, office or person holds its values, and a fill changes none.
    XChFieldVal* fieldVal = nullptr;
    XVariant value;
    CString text;
  };
  struct CColumn {
    LONG fieldId;
    unsigned read;
    std::vector<CCell> cells;  // by the rows' places in the list
    // Amounts repeat from row to row: each one's text is formatted once per field.
    std::map<LONGLONG, CString> amountTexts;
  };
  CCell& cell(size_t row, LONG fieldId, unsigned what) { return column(fieldId, what).cells[m_places[row]]; }
  CColumn& column(LONG fieldId, unsigned what);
  CColumn* find(LONG fieldId);
  bool isRead(const CColumn& column, unsigned what) const {
    return column.cells.size() == m_rows.size() && (column.read & what) == what;
  }
  static void readCell(CColumn& column, CCell& cell, const CRowFields& fields);

  std::vector<XPtr<vlx::XObj>> m_rows;
  // By row, its place in the list as it came, where its reads stay: a new order moves no read.
  std::vector<size_t> m_places;
  std::vector<CColumn> m_columns;  // a few, found by a walk
};

}  // namespace ReportControl
