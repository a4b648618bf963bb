#include "pickers/lines/PickWindows.h"

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"

namespace {
// The active caption of the standard scheme.
constexpr COLORREF kActiveCaption = RGB(10, 36, 106);
}  // namespace

BEGIN_MESSAGE_MAP(CXPickWindow, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

bool CXPickWindow::doCreate() {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return false;
  CRect frame;
  main->GetWindowRect(&frame);
  const int s = std::min<int>(frame.Width() / 2, 140);
  const CPoint centre = frame.CenterPoint();
  const int left = centre.x - s - 10, top = centre.y - s - 32;
  return CreatePopupWindow(CRect(left, top, left + 22, top + 22), main, TRUE) != FALSE;
}

CPoint CXPickWindow::PopupPoint() const {
  CRect client;
  GetClientRect(&client);
  CPoint corner(client.left, client.bottom);
  ClientToScreen(&corner);
  return corner;
}

void CXPickWindow::Redraw() {
  if (!GetSafeHwnd()) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CXPickWindow::Close() {
  if (GetSafeHwnd()) {
    ShowWindow(SW_HIDE);
    PostMessage(m_destroyMessage, 0, 0);
  }
  sinkClosed();
}

BOOL CXPickWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == m_pickMessage) {
    OnPick();
    if (result) *result = 0;
    return TRUE;
  }
  if (message == m_destroyMessage) {
    DestroyWindow();
    if (result) *result = 0;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CXPickWindow::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kActiveCaption);
  CRect square(client.left, client.top, client.left + client.Height(), client.bottom);
  square.DeflateRect(2, 2);
  dc.FillSolidRect(&square, RGB(255, 255, 255));
  square.DeflateRect(1, 1);
  drawValue(&dc, square);
}

// ---- arrows ---------------------------------------------------------------------------------

CArrowPicker::CArrowPicker(IXArrowSink* sink, int code) : CXPickWindow(0x938, 0x937), m_sink(sink), m_value(code) {
  doCreate();
}

void CArrowPicker::OnPick() { CArrowPopup::doArrowPopup(this, PopupPoint(), m_value, this, true); }

void CArrowPicker::onEvSelChangeArrow(int code) {
  m_value = code;
  Redraw();
}

void CArrowPicker::onEvArrowSelected(int code) {
  onEvSelChangeArrow(code);
  m_sink->setArrow(m_value);
  Close();
}

void CArrowPicker::onEvArrowCancel(int code) {
  onEvSelChangeArrow(code);
  Close();
}

// ---- line styles ----------------------------------------------------------------------------

CLnStPicker::CLnStPicker(IXLnStSink* sink, int style) : CXPickWindow(0x932, 0x931), m_sink(sink), m_value(style) {
  doCreate();
}

void CLnStPicker::OnPick() { CLnStPopup::doLnStPopup(this, PopupPoint(), m_value, this, true, true); }

void CLnStPicker::onEvSelChangeLnSt(int style) {
  m_value = style;
  Redraw();
}

void CLnStPicker::onEvLnStSelected(int style) {
  onEvSelChangeLnSt(style);
  m_sink->setLineStyle(m_value);
  Close();
}

void CLnStPicker::onEvLnStHitCancel(int style) {
  onEvSelChangeLnSt(style);
  Close();
}

// ---- line widths ----------------------------------------------------------------------------

CLnWdPicker::CLnWdPicker(IXLnWdSink* sink, int type)
    : CXPickWindow(0x935, 0x934), m_sink(sink), m_value(type), m_inches(CLnWdPopup::getWdDbl(type)) {
  doCreate();
}

CLnWdPicker::CLnWdPicker(IXLnWdSink* sink, double inches)
    : CXPickWindow(0x935, 0x934), m_sink(sink), m_value(CLnWdPopup::findWdType(inches)), m_inches(inches) {
  doCreate();
}

void CLnWdPicker::OnPick() { CLnWdPopup::doLnWdPopup(this, PopupPoint(), m_inches, this, true); }

void CLnWdPicker::onEvSelChangeLnWd(int type) {
  m_value = type;
  Redraw();
}

void CLnWdPicker::onEvLnWdSelected(int type, double inches) {
  onEvSelChangeLnWd(type);
  m_sink->setLineWidth(inches);
  Close();
}

void CLnWdPicker::onEvLnWdCustomSelected(double inches) {
  m_sink->setCustomLineWidth(inches);
  Close();
}

void CLnWdPicker::onEvLnWdHitCancel(double) { Close(); }

// ---- border styles --------------------------------------------------------------------------

CBrdStPicker::CBrdStPicker(IXBrdStSink* sink, int style) : CXPickWindow(0x92C, 0x92B), m_sink(sink), m_value(style) {
  doCreate();
}

void CBrdStPicker::OnPick() { CBrdStPopup::doBrdStPopup(this, PopupPoint(), m_value, this, true, true); }

void CBrdStPicker::onEvSelChangeBrdSt(int style) {
  m_value = style;
  Redraw();
}

void CBrdStPicker::onEvBrdStSelected(int style) {
  onEvSelChangeBrdSt(style);
  m_sink->setBorderStyle(m_value);
  Close();
}

void CBrdStPicker::onEvBrdStHitCancel(int style) {
  onEvSelChangeBrdSt(style);
  Close();
}

// ---- shadow directions ----------------------------------------------------------------------

CShdwDirPicker::CShdwDirPicker(IXShdwDirSink* sink, int direction)
    : CXPickWindow(0x95A, 0x959), m_sink(sink), m_value(direction) {
  doCreate();
}

void CShdwDirPicker::OnPick() { CShdwDirPopup::doShdwDirPopup(this, PopupPoint(), m_value, this, true); }

void CShdwDirPicker::onEvSelChangeShdwDir(int direction) {
  m_value = direction;
  Redraw();
}

void CShdwDirPicker::onEvShdwDirSelected(int direction) {
  onEvSelChangeShdwDir(direction);
  m_sink->setShdwDir(m_value);
  Close();
}

void CShdwDirPicker::onEvShdwDirHitCancel(int direction) {
  onEvSelChangeShdwDir(direction);
  Close();
}

// ---- box shapes -----------------------------------------------------------------------------

CBoxShapePicker::CBoxShapePicker(IXBoxShapeSink* sink, int shape)
    : CXPickWindow(0x948, 0x947), m_sink(sink), m_value(shape) {
  doCreate();
}

void CBoxShapePicker::OnPick() { CBoxShapePopup::doBoxShapePopup(this, PopupPoint(), m_value, this, true); }

void CBoxShapePicker::onEvSelChangeBoxShape(int shape) {
  m_value = shape;
  Redraw();
}

void CBoxShapePicker::onEvBoxShapeSelected(int shape) {
  onEvSelChangeBoxShape(shape);
  m_sink->setBoxShape(m_value);
  Close();
}

void CBoxShapePicker::onEvBoxShapeHitCancel(int shape) {
  onEvSelChangeBoxShape(shape);
  Close();
}
