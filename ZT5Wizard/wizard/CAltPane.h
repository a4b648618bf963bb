#pragma once
// A block of a dialog's controls that is placed, sized, shown and hidden as one, such as the
// settings one choice of the dialog shows in place of another's.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Wnd.h"

// A control of the pane: its window, else the control of that id in the pane's parent. The
// place is its offset and size within the pane, recorded by Initialize.
struct AltPaneItem {
  HWND hwnd = nullptr;
  int id = 0;
  CRect place;
};

class ZT5WIZARD_API CAltPane {
public:
  CAltPane& operator<<(const AltPaneItem& item);
  // The pane becomes the union of its controls' places in the parent's client area.
  void Initialize(CWnd* parent);
  // A negative right keeps the width, a negative bottom the height; every control grows by what
  // the pane grew by since Initialize.
  void Move(int left, int top, int right, int bottom);
  void Show(int showCommand);
  void BringToTop();
  void Redraw();
  int GetHeight() const { return m_rect.Height(); }
  int GetBottom() const { return m_rect.bottom; }
  const CRect& GetRect() const { return m_rect; }

private:
  HWND Window(const AltPaneItem& item) const;

  CWnd* m_pParent = nullptr;
  std::vector<AltPaneItem> m_items;
  CRect m_rect;
  CSize m_initial;
};
