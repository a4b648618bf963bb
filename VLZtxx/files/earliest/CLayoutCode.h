#pragma once
// The byte code of a first-generation box-content layout as version-4 files keep it (record 0x23):
// the lines above the box, the grid row by row with its grid lines, the lines below. Fields are
// named by their number in the written field list; only the first 30 can be named.
#include <functional>
#include <vector>

#include "platform/Types.h"
#include "vlx/ILSBoxLayout5.h"
#include "vlx/XPtr.h"

namespace ZTX {

class CLayoutCode {
public:
  // The field-list number of a field definition id, -1 for none.
  using CNumbering = std::function<LONG(LONG fieldId)>;

  static std::vector<BYTE> Of(vlxls::ILSBoxLayout& layout, const CNumbering& numbering);
  // Whether the layout's last entry of the field, from the grid's end and then the cells below the
  // box, carries the item flag that version-4 texts keep as their attribute 5.
  static bool FieldFlag(vlxls::ILSBoxLayout* layout, LONG fieldId);

private:
  CLayoutCode(vlxls::ILSBoxLayout& layout, const CNumbering& numbering) : m_layout(layout), m_numbering(numbering) {}

  // The numbers (-1 when past the list's reach) of the field entries of each items row of a cell.
  std::vector<std::vector<int>> rowsOf(int row, int column) const;
  void outsideLines(int row);
  void grid();
  // The line's flag byte when it is drawn, else -1.
  static int lineFlag(vlxls::ILSLine* line);

  vlxls::ILSBoxLayout& m_layout;
  const CNumbering& m_numbering;
  std::vector<BYTE> m_code;
};

}  // namespace ZTX
