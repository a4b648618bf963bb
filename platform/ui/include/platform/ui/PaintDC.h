#pragma once
// The device context of WM_PAINT: it draws on the window's widget, which only a paint handler may do.
#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

class CWnd;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint{};
};

namespace AfxDetail {
// Holds the device so that it exists before the CDC that draws on it.
struct CPaintDevice {
  explicit CPaintDevice(CWnd* wnd);
  std::unique_ptr<CPainterDevice> m_paintDevice;
};
}  // namespace AfxDetail

class CPaintDC : private AfxDetail::CPaintDevice, public CDC {
public:
  explicit CPaintDC(CWnd* wnd);
  PAINTSTRUCT m_ps;
};
