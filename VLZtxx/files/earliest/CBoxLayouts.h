#pragma once
// The box-content layouts of an earliest-layout stream (group 0x0A): each record 0x23 gives a
// layout's number, insets and byte code, from which a first-generation layout is built and kept
// in the reader's layout table. A box that names one gets it converted into a layout of its own.
#include <functional>
#include <vector>

#include "files/earliest/CReadState.h"

class XChPosition;

namespace ZTX {

class CBoxLayouts {
public:
  // One cell of a code row: its field id (-1 for none), width and two marks.
  struct CCell {
    int field = -1;
    int width = 0;
    int markA = 0;
    int markB = 0;
  };
  // Flag 1: above the box; 2: below; 8: the cells have widths.
  struct CRow {
    int flags = 0;
    int mark = 0;
    std::vector<CCell> cells;
  };

  explicit CBoxLayouts(CReadState& state) : m_state(state) {}

  void Handle(const CRecord& record);
  // Gives the box a layout converted from the table's layout of the number; no effect when the
  // table has none of that number or the host cannot convert it.
  void Give(WORD number, XChPosition* box) const;
  // The rows of a layout code; fields the project does not know are none.
  static std::vector<CRow> Rows(const BYTE* code, size_t length, const std::function<bool(int)>& known);

private:
  void build(WORD number, const CRecord& record);
  void fill(vlxls::ILSBoxLayout& layout, const std::vector<CRow>& rows, bool regular) const;
  void item(vlxls::ILSCell* cell, const std::vector<CCell>& cells, bool widths) const;

  CReadState& m_state;
};

}  // namespace ZTX
