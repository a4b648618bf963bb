#pragma once
// A cell tip: a small window over a grid cell that shows one line of text, white with a black
// one-pixel frame, in Arial 8 points. The cell's control asks for it and places it.
#include <QPointer>

#include "platform/Types.h"
#include "platform/gdi/CDC.h"

class QLabel;

class CGXCellTip {
public:
  CGXCellTip() = default;
  ~CGXCellTip();
  CGXCellTip(const CGXCellTip&) = delete;
  CGXCellTip& operator=(const CGXCellTip&) = delete;
  // The tip over the cell's screen rectangle, as wide as the text needs plus one pixel.
  void Show(const CRect& screenCell, const CString& text);
  void Hide();
  bool IsShown() const;
  CString Text() const;
  // The text's width in the tip's font, in pixels.
  static int TextWidth(const CString& text);

private:
  QPointer<QLabel> m_window;
};
