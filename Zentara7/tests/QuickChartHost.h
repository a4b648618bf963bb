#pragma once
// A host for Quick Chart boxes without a window: its timers tick when a test says so, and it
// keeps the descriptions it was asked to show.
#include <vector>

#include "quickchart/QCBoxManager.h"
#include "quickchart/QChTimers.h"

inline RECT RectOf(UIQCPanel::IQChBox* box) {
  RECT r;
  box->GetRect(&r);
  return r;
}

class QuickChartHost : public UIQCPanel::IControlMngr {
public:
  UIQCPanel::CQChTimers* GetTimers() override { return &timers; }
  CWnd* GetHostWindow() override { return nullptr; }
  int GetPixelsPerInchY() override { return 96; }
  void InvalidateHost(const QRegion& region) override { invalid += region; }
  void LockWindowUpdate() override {}
  void UnlockWindowUpdate() override {}
  void ShowDescription(int number) override { shown.push_back(number); }
  // Ticks until no animation is left; the levels a probe reads after each tick.
  template <class Probe>
  std::vector<int> Run(Probe probe) {
    std::vector<int> levels{probe()};
    while (timers.Running()) {
      timers.Tick();
      levels.push_back(probe());
    }
    return levels;
  }
  UIQCPanel::CQChTimers timers;
  QRegion invalid;
  std::vector<int> shown;
};
