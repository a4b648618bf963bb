#pragma once
// What the elements and their in-place editors ask of the view that shows them: its selection and
// zoom, conversions between device pixels and chart inches, its pages, redraws and the batching
// of them, and the element edited in place. The chart view implements it.
#include "ZTChart/ZTChartApi.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/ChartGeometry.h"

class CZTElement;
class CZTSelection;
class CZTViewUpdator;
class XChSubChart;
class XProject;

class ZTCHART_API IElementView {
public:
  virtual CZTSelection* GetSelection() const = 0;
  // The view itself when it shows a chart, else null.
  virtual IElementView* GetChartView() = 0;
  virtual XChSubChart* GetXSubChart() const = 0;
  virtual XProject* GetXProject() const = 0;

  // Zoom and units.
  virtual double GetZoom() const = 0;
  virtual bool IsPanMode() const = 0;
  virtual double GetPanViewZoom() const = 0;
  virtual bool IsMasterPageOnly() const = 0;
  virtual bool IsInchUnit() const = 0;

  // Device pixels and chart inches.
  virtual CDSize DPtoABS(int cx, int cy) const = 0;
  virtual void ABStoDP(CDSize& size) const = 0;
  virtual void ABStoDP(CDRect& rect) const = 0;
  virtual CRect GetClientRect() const = 0;
  virtual void EnsureVisible(CRect& rect, CPoint* point) = 0;

  // Pages.
  virtual int GetPageNumber() const = 0;
  virtual int GetPageCount() const = 0;
  virtual int GetElementPage() const = 0;
  virtual int GetRenderObjects() const = 0;
  virtual int GetPageNumberByType(int contentType) const = 0;
  virtual int GetPageNumberBySubChartID(LONGLONG subChartId) const = 0;

  // Redraws, and the mark of an update in progress that batches them (CZTViewUpdator).
  virtual void InvalidateRect(const CRect& rect, bool erase) = 0;
  virtual void RedrawElement(CZTElement* element) = 0;
  virtual bool GetLockOffscreen() const = 0;
  virtual void SetLockOffscreen(bool on) = 0;
  virtual void SetActiveViewUpdator(CZTViewUpdator* updator) = 0;
  virtual void RedrawAfterUpdate() = 0;

  // Editing in place.
  virtual CZTElement* GetEditElem() const = 0;
  virtual void SetEditElem(CZTElement* element, bool flag) = 0;

protected:
  ~IElementView() = default;
};
