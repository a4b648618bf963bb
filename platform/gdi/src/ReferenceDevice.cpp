#include "platform/gdi/ReferenceDevice.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> g_dpi{96.0};
}  // namespace

void CReferenceDevice::SetDpi(double dpi) {
  if (dpi > 0 && std::isfinite(dpi)) g_dpi = dpi;
}

double CReferenceDevice::Dpi() { return g_dpi; }

CDeviceCaps CReferenceDevice::Reference() {
  CDeviceCaps caps;
  caps.dpiX = caps.dpiY = Dpi();
  caps.widthPixels = int(std::lround(20 * caps.dpiX));
  caps.heightPixels = int(std::lround(15 * caps.dpiY));
  return caps;
}
