#include "platform/ui/Controls.h"

#include <QProgressBar>

namespace {
QProgressBar* Bar(HWND widget) { return qobject_cast<QProgressBar*>(widget); }
}  // namespace

void CProgressCtrl::SetRange32(int lower, int upper) {
  if (QProgressBar* bar = Bar(GetSafeHwnd())) bar->setRange(lower, upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = upper = 0;
  if (QProgressBar* bar = Bar(GetSafeHwnd())) {
    lower = bar->minimum();
    upper = bar->maximum();
  }
}

int CProgressCtrl::SetPos(int position) {
  QProgressBar* bar = Bar(GetSafeHwnd());
  if (!bar) return 0;
  const int previous = GetPos();
  bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
  return previous;
}

int CProgressCtrl::GetPos() const {
  QProgressBar* bar = Bar(GetSafeHwnd());
  // A bar that was never set reports the bottom of its range, as the Windows control does.
  return bar ? std::max(bar->value(), bar->minimum()) : 0;
}
