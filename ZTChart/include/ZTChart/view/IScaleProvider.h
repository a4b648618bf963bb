#pragma once
// What a scale picker asks of a view: its zoom factors (1.0 is 100 %). The names are the chart
// view's; the Zoom dialog calls the first one its fit-to-window factor and the last one the
// current scale.
class IScaleProvider {
public:
  // The factor that fits the whole chart into the window.
  virtual float GetFitPageScale() = 0;
  // The factor that fits the chart's width.
  virtual float GetFitWidthScale() = 0;
  virtual float GetMinScale() = 0;
  virtual float GetMaxScale() = 0;
  virtual float GetCurrentScale() = 0;

protected:
  ~IScaleProvider() = default;
};
