#pragma once
// The chart select controller, the tool of kind 0: the normal state of a chart window.
#include "controllers/SelController.h"

class CSelectController : public CSelController {
public:
  int GetControllerKind() const override { return 0; }
  bool CanEditChart() const override { return !IsChartLocked(); }
};
