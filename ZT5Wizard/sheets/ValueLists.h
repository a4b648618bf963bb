#pragma once
// The lists that the format dialogs offer, kept as string-table texts of lines "text TAB value
// LF"; each item carries its value as item data.
#include <vector>

#include "platform/CString.h"
#include "platform/ui/Controls.h"

struct CValueListEntry {
  CString text;
  LONG value;
};

// Lines without a TAB are skipped.
std::vector<CValueListEntry> ParseValueList(const CString& text);
std::vector<CValueListEntry> ReadValueList(UINT stringId);

void FillValueList(CComboBox& combo, const std::vector<CValueListEntry>& entries);
void FillValueList(CListBox& list, const std::vector<CValueListEntry>& entries);

// Selects the first item whose data is the value; with none, no item is selected. The index or -1.
int SelectItemByData(CComboBox& combo, LONG value);
int SelectItemByData(CListBox& list, LONG value);
