#pragma once
// The chart views of a document held still while their project changes under them: each view's
// zoom is recorded and its window stops drawing; Restore gives every view its zoom back (a view
// fitted to its chart is fitted to the new one) and lets the windows draw again.
#include <map>

#include "platform/gdi/GdiGeometry.h"

class CDocument;
class CWnd;
class CZTView;

class CViewZoomKeeper {
public:
  explicit CViewZoomKeeper(CDocument& document);
  ~CViewZoomKeeper() { Restore(); }
  CViewZoomKeeper(const CViewZoomKeeper&) = delete;
  CViewZoomKeeper& operator=(const CViewZoomKeeper&) = delete;

  // Once only; later calls do nothing.
  void Restore();

private:
  struct CZoom {
    float scale = 1.0f;
    int mode = 0;
    CPoint centre;
  };
  std::map<CZTView*, CZoom> m_zooms;
  // The window that stopped drawing for each view: its tab window when it is the shown tab, else
  // the view itself.
  std::map<CZTView*, CWnd*> m_frozen;
};
