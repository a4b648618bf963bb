#pragma once
// A target that selects what an action names; the view's action is to select a position.
#include "ZTChart/ZTChartApi.h"
#include "platform/Types.h"

class ZTCHART_API ISelectAction {
public:
  virtual void doSelectAction(DWORD_PTR target) = 0;
  virtual int getAction() = 0;

protected:
  ~ISelectAction() = default;
};
