#include "platform/ui/SplashWnd.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"

SECSplashWnd::SECSplashWnd(UINT bitmapId, UINT displayTime, BOOL stayOnTop, BOOL closeByTimer)
    : m_nBitmapID(bitmapId), m_nDisplayTime(displayTime), m_bStayOnTop(stayOnTop), m_bCloseByTimer(closeByTimer) {}

BOOL SECSplashWnd::Create(CWnd* parent, DWORD style) {
  if (!m_nBitmapID || !m_bitmap.LoadBitmap(m_nBitmapID)) return FALSE;
  return CreateForPicture(parent, style);
}

BOOL SECSplashWnd::CreateForPicture(CWnd* parent, DWORD style) {
  if (m_bitmap.Pixels().isNull()) return FALSE;
  m_pOwner = parent ? parent : AfxGetMainWnd();
  m_nWidth = m_bitmap.Pixels().width();
  m_nHeight = m_bitmap.Pixels().height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->geometry().size() : QSize(m_nWidth, m_nHeight);
  const int x = (area.width() - m_nWidth) / 2, y = (area.height() - m_nHeight) / 2;
  const CRect place(x, y, x + m_nWidth, y + m_nHeight);
  if (!CWnd::Create(nullptr, nullptr, style & ~(WS_VISIBLE | WS_CHILD), place, m_pOwner, 0)) return FALSE;
  QWidget* window = GetSafeHwnd();
  Qt::WindowFlags flags = window->windowFlags() | Qt::SplashScreen | Qt::FramelessWindowHint;
  if (m_bStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  window->setWindowFlags(flags);
  window->setGeometry(place.left, place.top, m_nWidth, m_nHeight);
  if (style & WS_VISIBLE) {
    ShowWindow(SW_SHOW);
    UpdateWindow();
  }
  // The display time counts from the showing, and the timer cannot close a window still being shown.
  if (m_bCloseByTimer) SetTimer(kCloseTimer, m_nDisplayTime);
  return TRUE;
}

LRESULT SECSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kCloseTimer) {
    DestroyWindow();
    return 0;
  }
  if (message == WM_PAINT) {
    CPaintDC dc(this);
    Gdiplus::Bitmap picture(m_bitmap.Pixels());
    Gdiplus::Graphics graphics(&dc);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.DrawImage(&picture, 0.0f, 0.0f, Gdiplus::REAL(m_nWidth), Gdiplus::REAL(m_nHeight));
    CRect client;
    GetClientRect(&client);
    DrawText(dc, client);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
