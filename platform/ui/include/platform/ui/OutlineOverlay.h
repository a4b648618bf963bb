#pragma once
// Dotted outlines over a window, above its content and blind to the mouse. They never touch the
// window's own pixels, so taking them away leaves nothing behind.
#include <memory>
#include <vector>

#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Messages.h"

template <class T>
class QPointer;

// A rectangle, or a line from (left, top) to (right, bottom), in client pixels.
struct COutlineShape {
  bool line = false;
  CRect rect;
};

class COutlineOverlay {
public:
  explicit COutlineOverlay(HWND window);
  ~COutlineOverlay();
  COutlineOverlay(const COutlineOverlay&) = delete;
  COutlineOverlay& operator=(const COutlineOverlay&) = delete;
  // Replaces what is shown; nothing shows without shapes.
  void SetShapes(std::vector<COutlineShape> shapes);

private:
  class CWidget;
  HWND m_window;
  std::unique_ptr<QPointer<CWidget>> m_widget;
};
