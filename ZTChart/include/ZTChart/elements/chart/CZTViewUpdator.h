#pragma once
// Batches the redraw of a view while a change is made: only the outermost updator of a view is
// active and redraws at its end; one made while another is active stays inert.
#include "ZTChart/ZTChartApi.h"

class IElementView;

class ZTCHART_API CZTViewUpdator {
public:
  explicit CZTViewUpdator(IElementView* view);
  CZTViewUpdator(const CZTViewUpdator&) = delete;
  CZTViewUpdator& operator=(const CZTViewUpdator&) = delete;
  ~CZTViewUpdator() { Update(); }

  void Lock() { m_bLocked = true; }
  void Abort() { m_bAborted = true; }
  bool IsAbort() const { return m_bAborted; }
  bool IsActive() const { return m_bActive; }
  // Ends an active updator: the view's updating mark goes, and it redraws unless locked.
  void Update();

private:
  IElementView* m_pView;
  bool m_bActive = false;
  bool m_bLocked = false;
  bool m_bAborted = false;
};
