#pragma once
// Suppresses selection notifications while it lives; prohibitors nest, process-wide, on the
// user-interface thread.
#include "ZTChart/ZTChartApi.h"

class ZTCHART_API CNotifySelectionProhibitor {
public:
  CNotifySelectionProhibitor() { ++s_count; }
  CNotifySelectionProhibitor(const CNotifySelectionProhibitor&) = delete;
  CNotifySelectionProhibitor& operator=(const CNotifySelectionProhibitor&) = delete;
  ~CNotifySelectionProhibitor() { --s_count; }

  static bool IsNotifySelectionProhibited() { return s_count > 0; }

private:
  static inline int s_count = 0;
};
