#pragma once
// What the elements and their in-place editors ask of the view that shows them: its selection and
// zoom, conversions between device pixels and chart inches, its pages, redraws and the batching
// of them, the element edited in place and the editors themselves. The chart view implements it.
#include "ZTChart/ZTChartApi.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/ChartGeometry.h"

class CZTEditor;
class CZTElement;
class CZTSelection;
class CZTViewUpdator;
class XChSubChart;
class XProject;

// The in-place editors an element can ask for: its field's or label's rich text, a title, a
// legend entry, a free text box, a comment.
enum EEditorKind : int { eekField = 0, eekTitle = 1, eekLegendItem = 2, eekFreeText = 3, eekComment = 4 };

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
  // A new editor of the kind for the element, the caller's to delete.
  virtual CZTEditor* CreateEditor(CZTElement* element, EEditorKind kind) = 0;

protected:
  ~IElementView() = default;
};
