#include "platform/gdi/CDC.h"

#include <cmath>

#include "EmfRecords.h"
#include "FontFace.h"
#include "GdiPlayback.h"
#include "RecordWriter.h"
#include "platform/FixedText.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/PainterDevice.h"

using namespace Gdiplus;

namespace {
constexpr uint32_t kPenSlot = 1, kBrushSlot = 2, kFontSlot = 3, kSlots = 4;

CPen* stockPen(int index) {
  static CPen white(DWORD(PS_SOLID), 0, COLORREF(0xFFFFFF)), black(DWORD(PS_SOLID), 0, COLORREF(0)), none(DWORD(PS_NULL), 0, COLORREF(0));
  return index == WHITE_PEN ? &white : index == NULL_PEN ? &none : &black;
}

CBrush* stockBrush(int index) {
  static const COLORREF colors[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0};
  static CBrush brushes[5] = {CBrush(colors[0]), CBrush(colors[1]), CBrush(colors[2]), CBrush(colors[3]), CBrush(colors[4])};
  static CBrush hollow = [] {
    CBrush b;
    const LOGBRUSH lb{BS_NULL, 0, 0};
    b.CreateBrushIndirect(&lb);
    return b;
  }();
  return index >= 0 && index < 5 ? &brushes[index] : &hollow;
}
}  // namespace

CDC::CDC(IDrawDevice* device, bool printing) : m_printing(printing) { setDevice(device); }

CDC::CDC() = default;

CDC::~CDC() = default;

void CDC::setDevice(IDrawDevice* device) {
  m_device = device;
  m_playback.reset();
  if (!device) return;
  m_caps = device->Caps();
  m_playback = std::make_unique<CGdiPlayback>(*device, Matrix(), m_caps.dpiX, m_caps.dpiY, kSlots);
  m_device->SetAntiAlias(false);
  values(emr::SETBKMODE, {m_bkMode});
  values(emr::SETTEXTCOLOR, {int32_t(m_textColor)});
  values(emr::SETBKCOLOR, {int32_t(m_bkColor)});
  values(emr::SETTEXTALIGN, {int32_t(m_textAlign)});
  values(emr::SETPOLYFILLMODE, {m_fillMode});
  if (m_pen) selectPen(*m_pen);
  if (m_brush) selectBrush(*m_brush);
  if (m_font) selectFont(*m_font);
}

bool CDC::CreateCompatibleDC(CDC* reference) {
  m_memory = true;
  m_caps = reference ? reference->m_caps : CDeviceCaps();
  if (!reference) m_caps.dpiX = m_caps.dpiY = 96;
  m_caps.metafile = m_caps.printer = false;
  return true;
}

CByteWriter& CDC::begin(uint32_t type) {
  m_record = std::make_unique<CRecordWriter>();
  return m_record->Begin(type);
}

void CDC::play() {
  m_record->End();
  if (m_playback) {
    const auto& bytes = m_record->Bytes();
    const uint32_t type = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    m_playback->Record(type, bytes.data(), bytes.size());
  }
}

void CDC::values(uint32_t type, std::initializer_list<int32_t> list) {
  CByteWriter& w = begin(type);
  for (int32_t v : list) w.I32(v);
  play();
}

// ---- Mapping ----

Matrix CDC::logicalToDevice() const { return m_playback ? m_playback->LogicalToDevice() : Matrix(); }

int CDC::SetMapMode(int mode) {
  const int old = m_map.mode;
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  m_map.mode = mode;
  values(emr::SETMAPMODE, {mode});
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  const CPoint old(m_map.windowOrg);
  m_map.windowOrg = POINT{x, y};
  values(emr::SETWINDOWORGEX, {x, y});
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  const CPoint old(m_map.viewportOrg);
  m_map.viewportOrg = POINT{x, y};
  values(emr::SETVIEWPORTORGEX, {x, y});
  return old;
}

CSize CDC::SetWindowExt(int cx, int cy) {
  const CSize old = GetWindowExt();
  if (cx == 0 || cy == 0 || (m_map.mode != MM_ISOTROPIC && m_map.mode != MM_ANISOTROPIC)) return old;
  m_map.windowExt = SIZE{cx, cy};
  values(emr::SETWINDOWEXTEX, {cx, cy});
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  const CSize old = GetViewportExt();
  if (cx == 0 || cy == 0 || (m_map.mode != MM_ISOTROPIC && m_map.mode != MM_ANISOTROPIC)) return old;
  m_map.viewportExt = SIZE{cx, cy};
  values(emr::SETVIEWPORTEXTEX, {cx, cy});
  return old;
}

CSize CDC::GetWindowExt() const {
  if (m_map.mode == MM_TEXT) return CSize(1, 1);
  return CSize(m_map.windowExt);
}

CSize CDC::GetViewportExt() const {
  if (m_map.mode == MM_TEXT) return CSize(1, 1);
  return CSize(m_map.viewportExt);
}

void CDC::LPtoDP(POINT* points, int count) const {
  if (!points) return;
  const Matrix m = logicalToDevice();
  for (int i = 0; i < count; ++i) {
    double x, y;
    m.Map(points[i].x, points[i].y, x, y);
    points[i] = POINT{LONG(std::lround(x)), LONG(std::lround(y))};
  }
}

void CDC::DPtoLP(POINT* points, int count) const {
  if (!points) return;
  Matrix m = logicalToDevice();
  if (m.Invert() != Ok) return;
  for (int i = 0; i < count; ++i) {
    double x, y;
    m.Map(points[i].x, points[i].y, x, y);
    points[i] = POINT{LONG(std::lround(x)), LONG(std::lround(y))};
  }
}

void CDC::LPtoDP(SIZE* size) const {
  if (!size) return;
  const auto& e = logicalToDevice().Elements();
  *size = SIZE{LONG(std::lround(size->cx * std::abs(e[0]))), LONG(std::lround(size->cy * std::abs(e[3])))};
}

void CDC::DPtoLP(SIZE* size) const {
  if (!size) return;
  const auto& e = logicalToDevice().Elements();
  if (e[0] == 0 || e[3] == 0) return;
  *size = SIZE{LONG(std::lround(size->cx / std::abs(e[0]))), LONG(std::lround(size->cy / std::abs(e[3])))};
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
    case LOGPIXELSX: return int(std::lround(m_caps.dpiX));
    case LOGPIXELSY: return int(std::lround(m_caps.dpiY));
    case HORZRES: case PHYSICALWIDTH: return m_caps.widthPixels;
    case VERTRES: case PHYSICALHEIGHT: return m_caps.heightPixels;
    case HORZSIZE: return int(std::lround(m_caps.widthPixels * 25.4 / m_caps.dpiX));
    case VERTSIZE: return int(std::lround(m_caps.heightPixels * 25.4 / m_caps.dpiY));
    case TECHNOLOGY: return m_caps.metafile ? DT_METAFILE : m_caps.printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x7E99;
    default: return 0;
  }
}

int CDC::SaveDC() {
  m_saved.push_back(Saved{m_map, m_pen, m_brush, m_font, m_textColor, m_bkColor, m_bkMode, m_textAlign});
  values(emr::SAVEDC, {});
  return int(m_saved.size());
}

bool CDC::RestoreDC(int saved) {
  const int target = saved < 0 ? int(m_saved.size()) + saved : saved - 1;
  if (target < 0 || target >= int(m_saved.size())) return false;
  values(emr::RESTOREDC, {saved});
  const Saved s = m_saved[size_t(target)];
  m_saved.resize(size_t(target));
  m_map = s.map, m_pen = s.pen, m_brush = s.brush, m_font = s.font;
  m_textColor = s.textColor, m_bkColor = s.bkColor, m_bkMode = s.bkMode, m_textAlign = s.textAlign;
  return true;
}

// ---- Objects and attributes ----

void CDC::selectPen(const CPen& pen) {
  CByteWriter& w = begin(emr::EXTCREATEPEN);
  w.U32(kPenSlot);
  for (int i = 0; i < 4; ++i) w.U32(0);
  w.U32(pen.Style()), w.U32(uint32_t(std::max(0, pen.Width()))), w.U32(pen.Brush().lbStyle), w.U32(pen.Brush().lbColor);
  w.U32(uint32_t(pen.Brush().lbHatch)), w.U32(uint32_t(pen.UserStyle().size()));
  for (DWORD v : pen.UserStyle()) w.U32(v);
  play();
  values(emr::SELECTOBJECT, {int32_t(kPenSlot)});
}

void CDC::selectBrush(const CBrush& brush) {
  values(emr::CREATEBRUSHINDIRECT, {int32_t(kBrushSlot), int32_t(brush.Brush().lbStyle), int32_t(brush.Brush().lbColor),
                                    int32_t(brush.Brush().lbHatch)});
  values(emr::SELECTOBJECT, {int32_t(kBrushSlot)});
}

void CDC::selectFont(const CFont& font) {
  CByteWriter& w = begin(emr::EXTCREATEFONTINDIRECTW);
  w.U32(kFontSlot);
  WriteLogFont(w, font.LogFont());
  play();
  values(emr::SELECTOBJECT, {int32_t(kFontSlot)});
}

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_pen ? m_pen : stockPen(BLACK_PEN);
  if (!pen) return nullptr;
  m_pen = pen;
  selectPen(*pen);
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_brush ? m_brush : stockBrush(WHITE_BRUSH);
  if (!brush) return nullptr;
  m_brush = brush;
  selectBrush(*brush);
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_font;
  if (!font) return nullptr;
  m_font = font;
  selectFont(*font);
  return old;
}

// A memory context draws into the bitmap it holds.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* old = m_bitmap;
  if (!m_memory) return nullptr;
  m_bitmap = bitmap;
  m_playback.reset();
  m_ownedDevice.reset();
  m_device = nullptr;
  if (bitmap && !bitmap->Pixels().isNull()) {
    m_ownedDevice = std::make_unique<CPainterDevice>(&bitmap->Pixels(), m_caps.dpiX, m_caps.dpiY);
    setDevice(m_ownedDevice.get());
    if (m_map.mode != MM_TEXT) values(emr::SETMAPMODE, {m_map.mode});
  }
  return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
  if (index >= WHITE_PEN && index <= NULL_PEN) return SelectObject(stockPen(index));
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return SelectObject(stockBrush(index));
  return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF old = m_textColor;
  m_textColor = color;
  values(emr::SETTEXTCOLOR, {int32_t(color)});
  return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF old = m_bkColor;
  m_bkColor = color;
  values(emr::SETBKCOLOR, {int32_t(color)});
  return old;
}

int CDC::SetBkMode(int mode) {
  const int old = m_bkMode;
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  m_bkMode = mode;
  values(emr::SETBKMODE, {mode});
  return old;
}

UINT CDC::SetTextAlign(UINT align) {
  const UINT old = m_textAlign;
  m_textAlign = align;
  values(emr::SETTEXTALIGN, {int32_t(align)});
  return old;
}

int CDC::SetPolyFillMode(int mode) {
  const int old = m_fillMode;
  if (mode != ALTERNATE && mode != WINDING) return 0;
  m_fillMode = mode;
  values(emr::SETPOLYFILLMODE, {mode});
  return old;
}

// ---- Clipping ----

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  values(emr::INTERSECTCLIPRECT, {left, top, right, bottom});
  return SIMPLEREGION;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  values(emr::EXCLUDECLIPRECT, {left, top, right, bottom});
  return COMPLEXREGION;
}

int CDC::GetClipBox(RECT* rect) const {
  if (!rect) return ERROR_REGION;
  *rect = RECT{0, 0, m_caps.widthPixels, m_caps.heightPixels};
  if (rect->right <= 0 || rect->bottom <= 0) return ERROR_REGION;
  DPtoLP(rect);
  return SIMPLEREGION;
}

int CDC::SelectClipRgn(const void* region) {
  if (region) return ERROR_REGION;
  values(emr::EXTSELECTCLIPRGN, {0, RGN_COPY});
  return NULLREGION;
}

// ---- Drawing ----

CPoint CDC::MoveTo(int x, int y) {
  const CPoint old(m_current);
  m_current = POINT{x, y};
  values(emr::MOVETOEX, {x, y});
  return old;
}

bool CDC::LineTo(int x, int y) {
  m_current = POINT{x, y};
  values(emr::LINETO, {x, y});
  return m_playback != nullptr;
}

bool CDC::shape(uint32_t type, int left, int top, int right, int bottom, int w, int h) {
  if (type == emr::ROUNDRECT) values(type, {left, top, right, bottom, w, h});
  else values(type, {left, top, right, bottom});
  return m_playback != nullptr;
}

bool CDC::Rectangle(int left, int top, int right, int bottom) { return shape(emr::RECTANGLE, left, top, right, bottom); }

bool CDC::RoundRect(int left, int top, int right, int bottom, int w, int h) {
  return shape(emr::ROUNDRECT, left, top, right, bottom, w, h);
}

bool CDC::Ellipse(int left, int top, int right, int bottom) { return shape(emr::ELLIPSE, left, top, right, bottom); }

bool CDC::Polygon(const POINT* points, int count) {
  if (!points || count < 2) return false;
  CByteWriter& w = begin(emr::POLYGON);
  for (int i = 0; i < 4; ++i) w.I32(0);
  w.U32(uint32_t(count));
  for (int i = 0; i < count; ++i) w.I32(points[i].x), w.I32(points[i].y);
  play();
  return m_playback != nullptr;
}

bool CDC::Polyline(const POINT* points, int count) {
  if (!points || count < 2) return false;
  CByteWriter& w = begin(emr::POLYLINE);
  for (int i = 0; i < 4; ++i) w.I32(0);
  w.U32(uint32_t(count));
  for (int i = 0; i < count; ++i) w.I32(points[i].x), w.I32(points[i].y);
  play();
  return m_playback != nullptr;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (!rect) return;
  SetBkColor(color);
  CBrush solid(color);
  selectBrush(solid);
  CByteWriter& w = begin(emr::BITBLT);
  for (int i = 0; i < 4; ++i) w.I32(0);
  w.I32(rect->left), w.I32(rect->top), w.I32(rect->right - rect->left), w.I32(rect->bottom - rect->top), w.U32(emr::kPatCopy);
  for (int i = 0; i < 14; ++i) w.U32(i == 2 || i == 5 ? 0x3F800000u : 0);
  play();
  if (m_brush) selectBrush(*m_brush);
  else selectBrush(*stockBrush(WHITE_BRUSH));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  if (!rect || !brush) return;
  CBrush* old = SelectObject(brush);
  CPen* oldPen = SelectObject(stockPen(NULL_PEN));
  values(emr::RECTANGLE, {rect->left, rect->top, rect->right, rect->bottom});
  SelectObject(oldPen);
  SelectObject(old);
}

bool CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const WCHAR* text, UINT count, const int* dx) {
  if (!text && count) return false;
  const uint32_t textBytes = (count * 2 + 3) / 4 * 4;
  CByteWriter& w = begin(emr::EXTTEXTOUTW);
  for (int i = 0; i < 4; ++i) w.I32(0);
  w.U32(GM_ADVANCED), w.U32(0), w.U32(0);
  w.I32(x), w.I32(y), w.U32(count), w.U32(76), w.U32(options);
  const RECT r = rect ? *rect : RECT{0, 0, -1, -1};
  w.I32(r.left), w.I32(r.top), w.I32(r.right), w.I32(r.bottom);
  w.U32(dx ? 76 + textBytes : 0);
  for (UINT i = 0; i < count; ++i) w.U16(text[i]);
  while (w.Size() % 4) w.U8(0);
  if (dx)
    for (UINT i = 0; i < count; ++i) w.I32(dx[i]);
  play();
  return m_playback != nullptr;
}

CSize CDC::GetTextExtent(const WCHAR* text, int count) const {
  const LOGFONT lf = m_font ? m_font->LogFont() : LOGFONT{};
  const CFontFace& face = CFontFace::Get(FixedTextView(lf.lfFaceName), lf.lfWeight >= 600, lf.lfItalic);
  const double h = std::abs(double(lf.lfHeight));
  const double em = lf.lfHeight < 0 ? h : lf.lfHeight > 0 ? h / (face.Ascent(1) + face.Descent(1)) : 12;
  double width = 0;
  if (text && count > 0)
    for (double a : face.Advances(std::u16string_view(text, size_t(count)), em)) width += a;
  return CSize(LONG(std::lround(width)), LONG(std::lround(face.Ascent(em) + face.Descent(em))));
}

bool CDC::GdiComment(UINT size, const BYTE* data) {
  if (!data && size) return false;
  CByteWriter& w = begin(emr::GDICOMMENT);
  w.U32(size);
  if (size) w.Bytes(data, size);
  play();
  return true;
}
