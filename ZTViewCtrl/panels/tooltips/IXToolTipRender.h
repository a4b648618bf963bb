#pragma once
// What a rich tooltip's renderer answers to the tooltip window: whether it has something to show,
// its size and picture, and where the tooltip goes; and what it knows of the box it shows.
#include "platform/gdi/GdiGeometry.h"

class CDC;
class CWnd;
class CZTBox;
class CZTBoxElement;
class CZTChart;
class XChPosition;
class XProject;

class IXToolTipRender {
public:
  virtual ~IXToolTipRender() = default;
  virtual void getSizeForRendering(CSize& size) = 0;
  virtual void renderToolTip(CDC* dc, const CRect& rect) = 0;
  // Whether there is something to show for the cursor's current place.
  virtual bool canDisplayToolTip() = 0;
  // Prepares for a tooltip window; false refuses.
  virtual bool InitTooltip(CWnd* window) = 0;
  virtual void OnHideTooltip() = 0;
  // Whether it has painted since it was last hidden.
  virtual bool IsShown() const = 0;
  // Screen pixels; (-1, -1) is none.
  virtual void SetTopLeftPoint(const CPoint& point) = 0;
  virtual CPoint GetTopLeftPoint() const = 0;
  virtual bool HasTopLeftPoint() const = 0;
  virtual CSize GetTooltipOffset() const = 0;
  virtual CZTChart* GetZTChart() const = 0;
  virtual void SetZTChart(CZTChart* chart) = 0;
  virtual void SetXProject(XProject* project) = 0;
  virtual XProject* GetXProject() const = 0;
  virtual XChPosition* GetXPosition() const = 0;
  virtual void SetBox(CZTBox* box) = 0;
  virtual CZTBox* GetBox() const = 0;
  virtual void SetElement(CZTBoxElement* element) = 0;
  virtual CZTBoxElement* GetElement() const = 0;
};
