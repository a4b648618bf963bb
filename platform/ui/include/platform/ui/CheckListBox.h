#pragma once
// A list box whose items carry a check box each, as the framework's check-list box does.
#include "platform/ui/Controls.h"

class CCheckListBox : public CListBox {
public:
  explicit CCheckListBox(HWND widget) : CListBox(widget) {}
  // 1 checked, 0 not, 2 indeterminate; an item shows its box once it was given a state.
  void SetCheck(int index, int check);
  // 1 checked, 0 not or no such item, 2 indeterminate.
  int GetCheck(int index) const;
};
