#pragma once
// A computed field's formula as the earliest files wrote it: "@fun(scope, <1><field>)", or the
// share "<1><field> / @sum(...)" of one field in an aggregate. Parses into a formula property.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFormulaStyle.h"

namespace ZTX {

class CZtxForm : public CPropT<CFormulaStyle, XP_FORMULA> {
public:
  // The record's bytes: its first five bytes are the record's own header words.
  CZtxForm(const BYTE* data, size_t length);

  // The identifier of the field the function reads; -1 for none.
  int field = -1;

  // Functions that read no field.
  static bool TakesNoField(int32_t function);
  // Back to no formula with open bounds.
  void Clear();

private:
  class CParser;
};

}  // namespace ZTX
