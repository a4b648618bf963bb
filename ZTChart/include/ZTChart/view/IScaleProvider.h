#pragma once
// What a scale picker asks of a view: the factors that fit the page or its width, the limits and
// the current factor.
#include "ZTChart/ZTChartApi.h"

class ZTCHART_API IScaleProvider {
public:
  virtual double GetFitPageScale() const = 0;
  virtual double GetFitWidthScale() const = 0;
  virtual double GetMinScale() const = 0;
  virtual double GetMaxScale() const = 0;
  virtual double GetCurrentScale() const = 0;

protected:
  ~IScaleProvider() = default;
};
