#include "Widgetry/ColorPickerDlg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

#include <QWidget>

namespace {

constexpr double kPi = 3.14159265358;
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Button, CColorPickerDlg::IDC_RGB, u"RGB", 7, 4, 192, 186, BS_GROUPBOX},
    {EDlgItemKind::Button, CColorPickerDlg::IDC_HSB, u"HSB", 204, 4, 179, 186, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&Red", 7, 196, 22, 8, 0},
    {EDlgItemKind::Edit, CColorPickerDlg::IDC_RED, u"", 30, 194, 26, 12, kEdit},
    {EDlgItemKind::UpDown, CColorPickerDlg::IDC_RED_SPIN, u"", 56, 194, 9, 12, 0},
    {EDlgItemKind::Text, -1, u"&Green", 70, 196, 24, 8, 0},
    {EDlgItemKind::Edit, CColorPickerDlg::IDC_GREEN, u"", 96, 194, 26, 12, kEdit},
    {EDlgItemKind::UpDown, CColorPickerDlg::IDC_GREEN_SPIN, u"", 122, 194, 9, 12, 0},
    {EDlgItemKind::Text, -1, u"&Blue", 136, 196, 24, 8, 0},
    {EDlgItemKind::Edit, CColorPickerDlg::IDC_BLUE, u"", 162, 194, 26, 12, kEdit},
    {EDlgItemKind::UpDown, CColorPickerDlg::IDC_BLUE_SPIN, u"", 188, 194, 9, 12, 0},
    {EDlgItemKind::Text, -1, u"&Hue", 7, 213, 22, 8, 0},
    {EDlgItemKind::Edit, CColorPickerDlg::IDC_HUE, u"", 30, 211, 26, 12, kEdit},
    {EDlgItemKind::UpDown, CColorPickerDlg::IDC_HUE_SPIN, u"", 56, 211, 9, 12, 0},
    {EDlgItemKind::Text, -1, u"&Saturation", 70, 213, 36, 8, 0},
    {EDlgItemKind::Edit, CColorPickerDlg::IDC_SATURATION, u"", 108, 211, 26, 12, kEdit},
    {EDlgItemKind::UpDown, CColorPickerDlg::IDC_SATURATION_SPIN, u"", 134, 211, 9, 12, 0},
    {EDlgItemKind::Text, -1, u"&Brightness", 146, 213, 36, 8, 0},
    {EDlgItemKind::Edit, CColorPickerDlg::IDC_BRIGHTNESS, u"", 184, 211, 26, 12, kEdit},
    {EDlgItemKind::UpDown, CColorPickerDlg::IDC_BRIGHTNESS_SPIN, u"", 210, 211, 9, 12, 0},
    {EDlgItemKind::Text, -1, u"Old Color", 226, 194, 40, 8, 0},
    {EDlgItemKind::Text, CColorPickerDlg::IDC_OLD, u"", 226, 204, 40, 18, 0},
    {EDlgItemKind::Text, -1, u"New Color", 270, 194, 40, 8, 0},
    {EDlgItemKind::Text, CColorPickerDlg::IDC_NEW, u"", 270, 204, 40, 18, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 322, 194, 61, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 322, 210, 61, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{CColorPickerDlg::IDD, u"Colors", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                390, 229, u"Tahoma", 8, kItems, std::size(kItems)};

// Each spin and the field it steps, with the field's highest value.
struct SpinField {
  int spin, field, top;
};
constexpr SpinField kSpins[] = {
    {CColorPickerDlg::IDC_RED_SPIN, CColorPickerDlg::IDC_RED, 255},
    {CColorPickerDlg::IDC_GREEN_SPIN, CColorPickerDlg::IDC_GREEN, 255},
    {CColorPickerDlg::IDC_BLUE_SPIN, CColorPickerDlg::IDC_BLUE, 255},
    {CColorPickerDlg::IDC_HUE_SPIN, CColorPickerDlg::IDC_HUE, 360},
    {CColorPickerDlg::IDC_SATURATION_SPIN, CColorPickerDlg::IDC_SATURATION, 255},
    {CColorPickerDlg::IDC_BRIGHTNESS_SPIN, CColorPickerDlg::IDC_BRIGHTNESS, 255},
};

// The picture with its light grey turned into the dialog's face.
QImage FacePicture(UINT id) {
  QImage picture;
  if (!WidgetryPicture(id, picture)) return picture;
  picture = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb grey = qRgb(192, 192, 192), face = GetSysColor(COLOR_BTNFACE);
  const QRgb faceRgb = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if ((row[x] & 0xFFFFFF) == (grey & 0xFFFFFF)) row[x] = faceRgb;
  }
  return picture;
}

void Frame(CDC& dc, const CRect& r, COLORREF colour, int width = 1) {
  dc.FillSolidRect(r.left, r.top, r.Width(), width, colour);
  dc.FillSolidRect(r.left, r.bottom - width, r.Width(), width, colour);
  dc.FillSolidRect(r.left, r.top, width, r.Height(), colour);
  dc.FillSolidRect(r.right - width, r.top, width, r.Height(), colour);
}

// Reads a field's text as a number: 0 for text that is none.
int NumberOf(const CString& text, bool& isNumber) {
  int value = 0;
  isNumber = !text.IsEmpty();
  for (int i = 0; i < text.GetLength(); ++i) {
    const WCHAR c = text[i];
    if (c < u'0' || c > u'9') {
      isNumber = false;
      break;
    }
    value = std::min(value * 10 + (c - u'0'), 100000);
  }
  return isNumber ? value : 0;
}

bool RunColorsDialog(COLORREF initial, IXColorReceiver* receiver, IUpdateLastSelectedColors* updater, CWnd* parent,
                     COLORREF& chosen) {
  std::unique_ptr<CColorPickerDlg> dialog = receiver ? std::make_unique<CColorPickerDlg>(initial, receiver, updater, parent)
                                                     : std::make_unique<CColorPickerDlg>(initial, updater, parent);
  if (dialog->DoModal() != IDOK) return false;
  chosen = dialog->GetColor();
  return true;
}

// The popup finds the dialog through this.
[[maybe_unused]] const bool g_installed = (CColorPopup::SetColorsDialogRunner(&RunColorsDialog), true);

}  // namespace

BEGIN_MESSAGE_MAP(CColorPickerDlg, CHelpDlg)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_CONTROL_RANGE(EN_CHANGE, IDC_RED, IDC_BRIGHTNESS, OnValueChanged)
ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_RED_SPIN, IDC_BRIGHTNESS_SPIN, OnSpin)
END_MESSAGE_MAP()

CColorPickerDlg::CColorPickerDlg(COLORREF initial, IUpdateLastSelectedColors* updater, CWnd* parent)
    : CHelpDlg(kTemplate, parent), m_updater(updater) {
  Init(initial);
}

CColorPickerDlg::CColorPickerDlg(COLORREF initial, IXColorReceiver* receiver, IUpdateLastSelectedColors* updater,
                                 CWnd* parent)
    : CHelpDlg(kTemplate, parent), m_updater(updater), m_receiver(receiver) {
  Init(initial);
}

void CColorPickerDlg::Init(COLORREF initial) {
  m_initial = initial;
  m_red = m_oldRed = GetRValue(initial);
  m_green = m_oldGreen = GetGValue(initial);
  m_blue = m_oldBlue = GetBValue(initial);
  FromRgb();
}

void CColorPickerDlg::RgbToHsb(int red, int green, int blue, int& hue, int& saturation, int& brightness) {
  const int largest = std::max({red, green, blue}), smallest = std::min({red, green, blue});
  brightness = largest;
  if (largest == smallest) {
    hue = saturation = 0;
    return;
  }
  const double d = largest - smallest;
  saturation = int(255.0 * d / largest);
  double h;
  if (red == largest) h = (green - blue) / d;
  else if (green == largest) h = 2 + (blue - red) / d;
  else h = 4 + (red - green) / d;
  hue = int(60 * h);
  if (hue < 0) hue += 360;
  if (hue >= 360) hue = 0;
}

void CColorPickerDlg::HsbToRgb(int hue, int saturation, int brightness, int& red, int& green, int& blue) {
  const double v = brightness, delta = saturation * v / 255.0, m = v - delta;
  double r, g, b;
  if (hue <= 60) r = v, b = m, g = m + delta * hue / 60.0;
  else if (hue < 120) g = v, b = m, r = m - delta * (hue / 60.0 - 2);
  else if (hue < 180) g = v, r = m, b = m + delta * (hue / 60.0 - 2);
  else if (hue < 240) b = v, r = m, g = m - delta * (hue / 60.0 - 4);
  else if (hue <= 300) b = v, g = m, r = m + delta * (hue / 60.0 - 4);
  else r = v, g = m, b = m + delta * (360 - hue) / 60.0;
  auto clamp = [](double c) { return std::clamp(int(c), 0, 255); };
  red = clamp(r), green = clamp(g), blue = clamp(b);
}

void CColorPickerDlg::FromRgb() { RgbToHsb(m_red, m_green, m_blue, m_hue, m_saturation, m_brightness); }

void CColorPickerDlg::FromHsb() { HsbToRgb(m_hue, m_saturation, m_brightness, m_red, m_green, m_blue); }

int CColorPickerDlg::Length(CPoint a, CPoint b) { return int(std::hypot(double(b.x - a.x), double(b.y - a.y))); }

CRect CColorPickerDlg::ItemRect(int id) const {
  CRect rect;
  if (CWnd* item = GetDlgItem(id)) {
    item->GetWindowRect(&rect);
    CPoint topLeft = rect.TopLeft(), bottomRight(rect.right, rect.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    rect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  return rect;
}

BOOL CColorPickerDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_rgbRect = ItemRect(IDC_RGB);
  m_hsbRect = ItemRect(IDC_HSB);
  m_oldRect = ItemRect(IDC_OLD);
  m_newRect = ItemRect(IDC_NEW);
  for (int id : {IDC_OLD, IDC_NEW})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  m_wheel = FacePicture(5045);
  CRect hsb(m_hsbRect);
  hsb.DeflateRect(5, 5);
  m_wheelOrigin = CPoint(hsb.left + 10, hsb.top + 20);
  m_wheelCentre = CPoint(m_wheelOrigin.x + 100, m_wheelOrigin.y + 100);
  const int wheelWidth = m_wheel.isNull() ? 202 : m_wheel.width(), wheelHeight = m_wheel.isNull() ? 201 : m_wheel.height();
  m_barRect = CRect(m_wheelOrigin.x + wheelWidth + 20, m_wheelOrigin.y, m_wheelOrigin.x + wheelWidth + 40,
                    m_wheelOrigin.y + wheelHeight);
  m_bar.Create(m_barRect.Width(), m_barRect.Height(), 8);
  for (int y = 0; y < m_barRect.Height(); ++y)
    for (int x = 0; x < m_barRect.Width(); ++x) m_bar.SetPixel8(x, y, BYTE(std::min(y, 255)));
  BuildBar();
  m_cube = FacePicture(5046);
  CRect rgb(m_rgbRect);
  rgb.DeflateRect(5, 5);
  m_cubeOrigin = CPoint(rgb.left - 3, rgb.top + 10);
  m_centre.Offset(m_cubeOrigin.x, m_cubeOrigin.y);
  for (int i = 0; i < 3; ++i) {
    m_axisEnds[i].Offset(m_cubeOrigin.x, m_cubeOrigin.y);
    m_axisLength[i] = Length(m_centre, m_axisEnds[i]);
  }
  // The pictures' places: inside each group below its title, and the swatches.
  CRect rgbInside(m_rgbRect), hsbInside(m_hsbRect);
  rgbInside.DeflateRect(3, 3);
  rgbInside.top = m_rgbRect.top + 16;
  hsbInside.DeflateRect(3, 3);
  hsbInside.top = m_hsbRect.top + 16;
  CRect swatches(m_oldRect.left, m_oldRect.top, m_newRect.right, m_newRect.bottom);
  m_canvases[0].Create(this, rgbInside);
  m_canvases[1].Create(this, hsbInside);
  m_canvases[2].Create(this, swatches);
  m_initialised = true;
  Refresh();
  return TRUE;
}

void CColorPickerDlg::BuildBar() {
  const int h = m_bar.Height();
  if (h <= 0) return;
  // Row y shows palette entry y: bright at the top, black at the bottom.
  std::vector<BYTE> triples(768, 0);
  for (int y = 0; y < std::min(h, 256); ++y) {
    int r, g, b;
    HsbToRgb(m_hue, m_saturation, (h - 1 - y) * 255 / h, r, g, b);
    triples[size_t(3 * y)] = BYTE(r), triples[size_t(3 * y + 1)] = BYTE(g), triples[size_t(3 * y + 2)] = BYTE(b);
  }
  m_bar.SetPalette(triples.data());
}

void CColorPickerDlg::PlaceMarkers() {
  const double angle = m_hue * kPi / 180, radius = m_saturation * 100.0 / 255;
  const int x = m_wheelCentre.x + int(std::cos(angle) * radius), y = m_wheelCentre.y - int(std::sin(angle) * radius);
  m_wheelMarker = CRect(x - 5, y - 5, x + 5, y + 5);
  const int barY = m_barRect.bottom - m_barRect.Height() * m_brightness / 255;
  m_barMarker = CRect(m_barRect.left - 2, barY - 4, m_barRect.right + 2, barY + 4);
}

void CColorPickerDlg::PlaceHandles() {
  const int values[3] = {m_red, m_green, m_blue};
  for (int i = 0; i < 3; ++i) {
    const double share = values[i] / 255.0;
    const int x = m_centre.x + int((m_axisEnds[i].x - m_centre.x) * share);
    const int y = m_centre.y + int((m_axisEnds[i].y - m_centre.y) * share);
    m_handles[i] = CRect(x - 5, y - 5, x + 5, y + 5);
  }
}

void CColorPickerDlg::ComputeOutline() {
  const CPoint c = m_centre, r = m_handles[0].CenterPoint(), g = m_handles[1].CenterPoint(), b = m_handles[2].CenterPoint();
  auto add = [](CPoint a, CPoint p, CPoint q) { return CPoint(a.x + p.x - q.x, a.y + p.y - q.y); };
  const CPoint rg = add(r, g, c), gb = add(g, b, c), rb = add(r, b, c), rgb = add(gb, r, c);
  const CPoint outline[7] = {r, g, b, rg, gb, rb, rgb};
  std::copy(std::begin(outline), std::end(outline), m_outline);
}

void CColorPickerDlg::Refresh() {
  if (!m_initialised || m_updating) return;
  m_updating = true;
  PlaceHandles();
  ComputeOutline();
  PlaceMarkers();
  BuildBar();
  const int values[] = {m_red, m_green, m_blue, m_hue, m_saturation, m_brightness};
  const int ids[] = {IDC_RED, IDC_GREEN, IDC_BLUE, IDC_HUE, IDC_SATURATION, IDC_BRIGHTNESS};
  for (size_t i = 0; i < std::size(ids); ++i) {
    CWnd* field = GetDlgItem(ids[i]);
    const CString text = FromUtf8(std::to_string(values[i]));
    if (field && field->GetWindowText() != text) field->SetWindowText(text);
  }
  m_updating = false;
  for (CColorCanvas& canvas : m_canvases)
    if (canvas.GetSafeHwnd()) canvas.Invalidate(FALSE);
}

void CColorPickerDlg::OnValueChanged(UINT id) {
  if (m_updating || !m_initialised) return;
  CWnd* field = GetDlgItem(int(id));
  if (!field) return;
  bool isNumber = false;
  int value = NumberOf(field->GetWindowText(), isNumber);
  if (!isNumber) {
    // Letters or an empty field read as 0, and the field says so.
    m_updating = true;
    field->SetWindowText(u"0");
    m_updating = false;
  }
  const int top = id == IDC_HUE ? 359 : 255;
  value = std::clamp(value, 0, top);
  int* stored = id == IDC_RED ? &m_red : id == IDC_GREEN ? &m_green : id == IDC_BLUE ? &m_blue
                : id == IDC_HUE ? &m_hue : id == IDC_SATURATION ? &m_saturation : &m_brightness;
  if (*stored != value) {
    *stored = value;
    if (id == IDC_RED || id == IDC_GREEN || id == IDC_BLUE) FromRgb();
    else FromHsb();
  }
  Refresh();
}

void CColorPickerDlg::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
  for (const SpinField& spin : kSpins) {
    if (spin.spin != int(id)) continue;
    CWnd* field = GetDlgItem(spin.field);
    if (!field || !step) return;
    bool isNumber = false;
    // The up arrow asks for -1: one more.
    const int value = std::clamp(NumberOf(field->GetWindowText(), isNumber) - step->iDelta, 0, spin.top);
    field->SetWindowText(FromUtf8(std::to_string(value)));
    OnValueChanged(UINT(spin.field));
    return;
  }
}

void CColorPickerDlg::ApplyWheelPoint(CPoint point) {
  const double dx = point.x - m_wheelCentre.x, dy = m_wheelCentre.y - point.y;
  int hue = int(std::atan2(dy, dx) * 180 / kPi);
  if (hue < 0) hue += 360;
  m_hue = hue % 360;
  m_saturation = std::min(255, int(std::hypot(dx, dy) * 255 / 100));
  FromHsb();
}

void CColorPickerDlg::ApplyBarPoint(CPoint point) {
  m_brightness = std::clamp((m_barRect.bottom - point.y) * 255 / std::max<int>(1, m_barRect.Height()), 0, 255);
  FromHsb();
}

void CColorPickerDlg::DragHandle(CPoint point) {
  const int i = m_dragged;
  double distance = 0;
  if (i == 0) {
    distance = point.y <= m_centre.y ? m_centre.y - point.y : 0;
  } else {
    const CPoint handle = m_handles[i].CenterPoint();
    const bool rightWay = i == 1 ? point.x < m_centre.x : point.x > m_centre.x;
    distance = rightWay ? std::hypot(double(point.x - m_centre.x), double(handle.y - m_centre.y)) : 0;
  }
  distance = std::min<double>(distance, m_axisLength[i]);
  const int value = m_axisLength[i] ? int(distance / m_axisLength[i] * 255) : 0;
  (i == 0 ? m_red : i == 1 ? m_green : m_blue) = value;
  FromRgb();
}

void CColorPickerDlg::OnLButtonDown(UINT, CPoint point) {
  if (m_hsbRect.PtInRect(point)) {
    const double d = std::hypot(double(point.x - m_wheelCentre.x), double(point.y - m_wheelCentre.y));
    m_dragMode = d < 101 ? 1 : m_barRect.PtInRect(point) ? 2 : 0;
    if (m_dragMode == 1) ApplyWheelPoint(point);
    if (m_dragMode == 2) ApplyBarPoint(point);
    if (m_dragMode) Refresh();
    return;
  }
  if (m_rgbRect.PtInRect(point)) {
    for (int i = 0; i < 3; ++i)
      if (m_handles[i].PtInRect(point)) {
        m_dragging = true;
        m_dragged = i;
        return;
      }
  }
}

void CColorPickerDlg::OnMouseMove(UINT flags, CPoint point) {
  if (!(flags & MK_LBUTTON)) return;
  if (m_dragMode == 1) ApplyWheelPoint(point);
  else if (m_dragMode == 2) ApplyBarPoint(point);
  else if (m_dragging) DragHandle(point);
  else return;
  Refresh();
}

void CColorPickerDlg::OnLButtonUp(UINT, CPoint point) {
  if (m_dragging) DragHandle(point);
  m_dragging = false;
  m_dragMode = 0;
  Refresh();
}

BEGIN_MESSAGE_MAP(CColorCanvas, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CColorCanvas::Create(CColorPickerDlg* dialog, const CRect& place) {
  m_dialog = dialog;
  m_origin = place.TopLeft();
  if (!CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, dialog, 0)) return FALSE;
  GetSafeHwnd()->raise();
  GetSafeHwnd()->setFocusPolicy(Qt::NoFocus);
  return TRUE;
}

void CColorCanvas::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SetViewportOrg(-m_origin.x, -m_origin.y);
  if (m_dialog) m_dialog->Paint(dc);
}

LRESULT CColorCanvas::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer's messages go to the dialog in its coordinates.
  if (m_dialog && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE)) {
    const int x = GET_X_LPARAM(lParam) + m_origin.x, y = GET_Y_LPARAM(lParam) + m_origin.y;
    if (message == WM_LBUTTONDOWN) SetCapture(GetSafeHwnd());
    if (message == WM_LBUTTONUP) ReleaseCapture();
    return m_dialog->SendMessage(message, wParam, MAKEPOINTLPARAM(x, y));
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CColorPickerDlg::OnPaint() {
  CPaintDC dc(this);
  Paint(dc);
}

void CColorPickerDlg::Paint(CDC& dc) {
  const COLORREF white = RGB(255, 255, 255);
  for (const auto& [rect, colour] : {std::pair{m_oldRect, RGB(BYTE(m_oldRed), BYTE(m_oldGreen), BYTE(m_oldBlue))},
                                     std::pair{m_newRect, GetColor()}}) {
    if (rect.IsRectEmpty()) continue;
    dc.FillSolidRect(&rect, colour);
    Frame(dc, rect, RGB(0, 0, 0));
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    dc.FillSolidRect(inner.left, inner.top, inner.Width(), 1, RGB(192, 192, 192));
    dc.FillSolidRect(inner.left, inner.top, 1, inner.Height(), RGB(192, 192, 192));
    dc.FillSolidRect(inner.left, inner.bottom - 1, inner.Width(), 1, RGB(128, 128, 128));
    dc.FillSolidRect(inner.right - 1, inner.top, 1, inner.Height(), RGB(128, 128, 128));
  }
  if (!m_wheel.isNull()) DrawPicturePixels(&dc, m_wheelOrigin.x, m_wheelOrigin.y, m_wheel);
  if (m_bar.IsValid()) m_bar.BitBlt(&dc, m_barRect.left, m_barRect.top, m_bar.Width(), m_bar.Height(), 0, 0);
  Frame(dc, m_wheelMarker, white);
  Frame(dc, m_barMarker, white, 2);
  if (!m_cube.isNull()) DrawPicturePixels(&dc, m_cubeOrigin.x, m_cubeOrigin.y, m_cube);
  for (const CRect& handle : m_handles) Frame(dc, handle, white);
  CPen pen(PS_SOLID, 1, white);
  CPen* old = dc.SelectObject(&pen);
  // r, g, b, rg, gb, rb, rgb
  const int path[] = {0, 3, 1, 4, 6, 3};
  dc.MoveTo(m_outline[path[0]]);
  for (size_t i = 1; i < std::size(path); ++i) dc.LineTo(m_outline[path[i]]);
  const int second[] = {6, 5, 2, 4};
  dc.MoveTo(m_outline[second[0]]);
  for (size_t i = 1; i < std::size(second); ++i) dc.LineTo(m_outline[second[i]]);
  dc.MoveTo(m_outline[0]);
  dc.LineTo(m_outline[5]);
  dc.SelectObject(old);
}

void CColorPickerDlg::OnOK() {
  const COLORREF colour = GetColor();
  if (m_receiver) m_receiver->onEvCustomColorSelected(colour);
  if (m_updater) m_updater->doUpdateLastSelectedColor(colour);
  EndDialog(IDOK);
}

void CColorPickerDlg::OnCancel() {
  if (m_receiver) m_receiver->onEvHitCancel(m_initial);
  EndDialog(IDCANCEL);
}
