#include "platform/ui/PaintDC.h"

#include <QWidget>

#include "platform/ui/Wnd.h"

AfxDetail::CPaintDevice::CPaintDevice(CWnd* wnd)
    : m_paintDevice(wnd && wnd->GetSafeHwnd() ? std::make_unique<CPainterDevice>(wnd->GetSafeHwnd()) : nullptr) {}

CPaintDC::CPaintDC(CWnd* wnd) : CPaintDevice(wnd), CDC(m_paintDevice.get()) {
  m_ps.hdc = this;
  if (wnd) wnd->GetClientRect(&m_ps.rcPaint);
}
