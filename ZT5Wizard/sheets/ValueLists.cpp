#include "sheets/ValueLists.h"

#include "platform/ResModule.h"

namespace {
LONG ParseListValue(const CString& text) {
  int at = 0;
  const bool negative = at < text.GetLength() && text[at] == u'-';
  if (negative) ++at;
  LONG value = 0;
  for (; at < text.GetLength() && text[at] >= u'0' && text[at] <= u'9'; ++at) value = value * 10 + (text[at] - u'0');
  return negative ? -value : value;
}
}  // namespace

std::vector<CValueListEntry> ParseValueList(const CString& text) {
  std::vector<CValueListEntry> entries;
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(u'\n', start);
    if (end < 0) end = text.GetLength();
    const CString line = text.Mid(start, end - start);
    start = end + 1;
    const int tab = line.Find(u'\t');
    if (tab < 0) continue;
    entries.push_back({line.Left(tab), ParseListValue(line.Mid(tab + 1))});
  }
  return entries;
}

std::vector<CValueListEntry> ReadValueList(UINT stringId) {
  CString text;
  AfxLoadString(stringId, text);
  return ParseValueList(text);
}

void FillValueList(CComboBox& combo, const std::vector<CValueListEntry>& entries) {
  for (const CValueListEntry& entry : entries) combo.SetItemData(combo.AddString(entry.text), DWORD_PTR(entry.value));
}

void FillValueList(CListBox& list, const std::vector<CValueListEntry>& entries) {
  for (const CValueListEntry& entry : entries) list.SetItemData(list.AddString(entry.text), DWORD_PTR(entry.value));
}

namespace {
template <class List>
int SelectByData(List& list, LONG value) {
  for (int i = 0; i < list.GetCount(); ++i) {
    if (LONG(list.GetItemData(i)) == value) {
      list.SetCurSel(i);
      return i;
    }
  }
  list.SetCurSel(-1);
  return -1;
}
}  // namespace

int SelectItemByData(CComboBox& combo, LONG value) { return SelectByData(combo, value); }
int SelectItemByData(CListBox& list, LONG value) { return SelectByData(list, value); }
