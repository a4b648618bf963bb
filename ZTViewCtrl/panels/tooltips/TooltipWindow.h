#pragma once
// The tooltip window of a chart view: the tool's user data is its renderer, which decides whether
// and where the tooltip shows and paints it.
#include "platform/ui/RichToolTip.h"

class IXToolTipRender;

class CTooltipWindow : public CPPToolTip {
protected:
  bool CanShow(void* userData) override;
  CSize MeasureTip(void* userData) override;
  void PaintTip(void* userData, CDC* dc, const CRect& rect) override;
  bool DisplayPoint(void* userData, CPoint& point) override;
  CSize TipOffset(void* userData) override;
  void OnPopped(void* userData) override;
};
