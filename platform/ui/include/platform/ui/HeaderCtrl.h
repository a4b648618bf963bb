#pragma once
// The column header of a report list: its items are the list's columns, each shown with the
// header's font or a font of its own.
#include "platform/LogFont.h"
#include "platform/ui/Wnd.h"

constexpr int HDF_LEFT = 0, HDF_RIGHT = 1, HDF_CENTER = 2, HDF_SORTDOWN = 0x200, HDF_SORTUP = 0x400;

class CHeaderCtrl : public CWnd {
public:
  // Takes over the header of a list (CListCtrl::GetHeaderHwnd); FALSE for another window.
  BOOL SubclassWindow(HWND header);
  int GetItemCount() const;
  // Null goes back to the header's own font. FALSE outside the items.
  BOOL SetItemFont(int item, const LOGFONT* font);
  // The item's own font; FALSE when it has none.
  BOOL GetItemFont(int item, LOGFONT* font) const;
  CString GetItemText(int item) const;
  // HDF_LEFT, HDF_RIGHT or HDF_CENTER, as the column was inserted with; -1 outside the items.
  int GetItemFormat(int item) const;
  // The item's sort arrow: HDF_SORTUP, HDF_SORTDOWN or 0 for none; one item shows one at a time.
  BOOL SetSortArrow(int item, int arrow);
  int GetSortArrow(int item) const;
  // The item's place in the header's client coordinates before any sideways scrolling; FALSE
  // outside the items.
  BOOL GetItemRect(int item, RECT* rect) const;
};
