#include "frame/RulerPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/CString.h"
#include "platform/LogFont.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "vlx/ChartGeometry.h"

namespace {

constexpr double kRulerCentimetresPerInch = 2.54;
constexpr int kRulerStartLength = 11;
constexpr BYTE kRulerTrueTypePrecision = 4;

// Centimetre intervals of these widths split into fifths, all others into halves.
bool RulerSplitsIntoFifths(double width) {
  for (double fifths : {50.0, 5.0, 0.5, 0.05, 0.005})
    if (std::fabs(width - fifths) < 1e-6) return true;
  return false;
}

}  // namespace

CRulerPainter::CRulerPainter(CDC* dc, CZTChart* chart) : m_dc(dc), m_chart(chart) {}

void CRulerPainter::SetRange(double first, double last) {
  m_first = std::min(first, last);
  m_last = std::max(first, last);
}

int CRulerPainter::LabelStepFor(double zoom, bool inches) {
  if (inches) return zoom <= 0.1 ? 4 : zoom <= 0.25 ? 2 : 1;
  return zoom <= 0.1 ? 10 : zoom <= 0.2 ? 5 : zoom <= 0.5 ? 2 : 1;
}

void CRulerPainter::UpdatePixelsPerUnit() { m_pixelsPerUnit = std::fabs(UnitToDevice(1) - UnitToDevice(0)); }

double CRulerPainter::UnitToDevice(double value) const {
  const double inches = m_inches ? value : value / kRulerCentimetresPerInch;
  CDPoint point = CDPoint(inches, inches) + (m_chart ? m_chart->GetBackgroundOrigin() : CDPoint());
  if (m_chart) m_chart->ABStoLP(point);
  return (m_horizontal ? point.x : point.y) * m_zoom;
}

double CRulerPainter::DeviceToUnit(double device) const {
  const double logical = m_zoom != 0 ? device / m_zoom : 0;
  CDPoint point(logical, logical);
  if (m_chart) {
    m_chart->LPtoABS(point);
    point = point - m_chart->GetBackgroundOrigin();
  }
  const double inches = m_horizontal ? point.x : point.y;
  return m_inches ? inches : inches * kRulerCentimetresPerInch;
}

int CRulerPainter::Device(double value) const { return int(std::lround(UnitToDevice(value))); }

void CRulerPainter::Paint() {
  if (!m_dc) return;
  LOGFONT logfont{};
  logfont.lfHeight = -9;
  logfont.lfOutPrecision = kRulerTrueTypePrecision;
  if (!m_horizontal) logfont.lfEscapement = logfont.lfOrientation = 910;
  std::char_traits<WCHAR>::copy(logfont.lfFaceName, u"Arial", 6);
  CFont font;
  font.CreateFontIndirect(&logfont);
  CBrush face(GetSysColor(COLOR_BTNFACE));
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  CFont* oldFont = m_dc->SelectObject(&font);
  CBrush* oldBrush = m_dc->SelectObject(&face);
  CPen* oldPen = m_dc->SelectObject(&pen);
  m_dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
  const RECT& c = m_client;
  m_dc->Rectangle(c.left - 1, c.top - 1, c.right + 1, c.bottom + 1);
  if (m_horizontal) {
    m_dc->MoveTo(c.left, c.bottom - 1);
    m_dc->LineTo(c.right, c.bottom - 1);
  } else {
    m_dc->MoveTo(c.right - 1, c.top);
    m_dc->LineTo(c.right - 1, c.bottom);
  }
  const CPoint oldOrigin = m_dc->SetViewportOrg(m_horizontal ? m_viewOrigin : 0, m_horizontal ? 0 : m_viewOrigin);
  // The numbers stand on multiples of the step, so that a step of 5 numbers 0, 5, 10.
  const double start = std::floor((std::floor(m_first) - 1) / m_labelStep) * m_labelStep;
  for (double u = start; u <= std::ceil(m_last) + 1; u += m_labelStep) {
    DrawTicks(u, u + m_labelStep, kRulerStartLength);
    if (Visible(u)) DrawLabel(int(u));
  }
  m_dc->SetViewportOrg(oldOrigin.x, oldOrigin.y);
  m_dc->SelectObject(oldFont);
  m_dc->SelectObject(oldBrush);
  m_dc->SelectObject(oldPen);
}

void CRulerPainter::DrawTicks(double a, double b, int length) {
  if (b < m_first || a > m_last || length <= 1 || m_pixelsPerUnit <= 1) return;
  const double width = b - a;
  if (m_inches) {
    if (7 / m_pixelsPerUnit >= width) return;
    const double middle = (a + b) / 2;
    DrawTick(middle, length);
    const int shorter = length >= 5 ? length - 2 : length;
    DrawTicks(a, middle, shorter);
    DrawTicks(middle, b, shorter);
    return;
  }
  const int parts = RulerSplitsIntoFifths(width) ? 5 : 2;
  if ((parts == 2 ? 7 : 15) / m_pixelsPerUnit >= width) return;
  const double part = width / parts;
  for (int k = 1; k < parts; ++k) DrawTick(a + k * part, length);
  for (int k = 0; k < parts; ++k) DrawTicks(a + k * part, a + (k + 1) * part, length - (parts == 2 ? 4 : 2));
}

void CRulerPainter::DrawTick(double value, int length) {
  if (!Visible(value)) return;
  const int at = Device(value);
  if (m_horizontal) {
    m_dc->MoveTo(at, m_client.bottom - 1);
    m_dc->LineTo(at, m_client.bottom - 1 - length);
  } else {
    m_dc->MoveTo(m_client.right - 1, at);
    m_dc->LineTo(m_client.right - 1 - length, at);
  }
}

void CRulerPainter::DrawLabel(int value) {
  const CString text = FromUtf8(std::to_string(value));
  const int at = Device(value);
  if (m_horizontal) {
    m_dc->MoveTo(at, m_client.bottom - 1);
    m_dc->LineTo(at, m_client.top - 1);
    m_dc->TextOut(at + 2, m_client.top - 1, text.GetString(), text.GetLength());
    return;
  }
  m_dc->MoveTo(m_client.right - 1, at);
  m_dc->LineTo(m_client.left - 1, at);
  // The rotated text reads upwards, so it ends 2 pixels below the line.
  const CSize extent = m_dc->GetTextExtent(text.GetString(), text.GetLength());
  m_dc->TextOut(m_client.left - 1, at + 2 + extent.cx, text.GetString(), text.GetLength());
}
