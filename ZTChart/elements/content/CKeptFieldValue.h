#pragma once
// The value a box's empty test read for one of its fields while the box's elements are built,
// handed over to that field's first sizing in the same pass instead of being read again.
#include <string_view>

#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

class CKeptFieldValue {
public:
  // The record of the pass under way from here on, the outer pass's again when it goes.
  CKeptFieldValue();
  ~CKeptFieldValue();
  CKeptFieldValue(const CKeptFieldValue&) = delete;
  CKeptFieldValue& operator=(const CKeptFieldValue&) = delete;

  // Whether the field shows nothing; its read is kept, in place of any read kept before.
  bool IsFieldEmpty(XChField* field);
  // The field's value formatted for display (GetFieldValDisplayValue): the read kept for the
  // field by the pass under way, taken once, or a new read.
  static bool DisplayValue(XChField* field, XVariant& value, bool removeLineBreaks);
  // The same as a text, empty for a value that is no text: borrowed from the field's value where
  // that is shown as it is (and has no line break to remove), else held in `value`.
  static std::u16string_view DisplayText(XChField* field, bool removeLineBreaks, XVariant& value);

private:
  CKeptFieldValue* m_outer;
  XChField* m_field = nullptr;
  XPtr<XChFieldVal> m_fieldVal;
  XVariant m_value;
  bool m_read = false;
  // The kept field's value is shown as it is: the test read no copy of it.
  bool m_shown = false;
};
