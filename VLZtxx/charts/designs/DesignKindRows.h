#pragma once
// The rows of the design kind table whose values are texts, flag words, lists or objects the
// held property names (date formats, position layouts, profiles, profile items, box-content
// layouts), the background records of the report and directory kinds, and the steps of reading
// one stored value that every row shares.
#include <map>
#include <string>

#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignKindTable.h"
#include "charts/formats/CDataCached.h"
#include "vlx/XVariant.h"

namespace vlx {

constexpr LONG kValueChanged = 4;

// Stores a read number that differs from the field, with its undo record; 4 when it changed.
template <class T>
LONG ChangeStored(CDesignItem& item, LONG id, T& field, const void* data) {
  T next{};
  if (!ReadStored(data, next) || next == field) return 0;
  item.RecordValue(id, &field, &next, 0, 0);
  field = next;
  return kValueChanged;
}

// A variant that holds no text counts as the empty text.
std::u16string TextOf(const XVariant& value);
// The same for a read text: the given characters, or up to the terminator without a length.
LONG ChangeText(CDesignItem& item, LONG id, XVariant& field, const void* data, LONG length);

void AddDesignKindRows(std::map<LONG, CDesignKindTable::Row>& rows);

}  // namespace vlx
