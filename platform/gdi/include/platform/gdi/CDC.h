#pragma once
// The framework's device context over a drawing device: mapping modes, selected pens, brushes and
// fonts, and the GDI drawing calls. A handle (HDC) is the CDC itself.
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/GdiGeometry.h"

class CGdiPlayback;
class CRecordWriter;
class CByteWriter;

class CDC;
using HDC = CDC*;

class CDC {
public:
  CDC();
  // Draws on `device`, kept by the caller.
  explicit CDC(IDrawDevice* device, bool printing = false);
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  static CDC* FromHandle(HDC hdc) { return hdc; }
  HDC GetSafeHdc() { return this; }
  bool Attach(HDC) { return false; }
  HDC Detach() { return this; }
  // A memory context: it draws into the bitmap it selects (96 dpi unless `reference` says otherwise).
  bool CreateCompatibleDC(CDC* reference);
  bool IsPrinting() const { return m_printing; }
  IDrawDevice* Device() const { return m_device; }

  // Mapping between logical units and device pixels.
  int SetMapMode(int mode);
  int GetMapMode() const { return m_map.mode; }
  CPoint SetWindowOrg(int x, int y);
  CPoint GetWindowOrg() const { return CPoint(m_map.windowOrg); }
  CSize SetWindowExt(int cx, int cy);
  CSize GetWindowExt() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint GetViewportOrg() const { return CPoint(m_map.viewportOrg); }
  CSize SetViewportExt(int cx, int cy);
  CSize GetViewportExt() const;
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
  void LPtoDP(SIZE* size) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }
  void DPtoLP(SIZE* size) const;
  int GetDeviceCaps(int index) const;
  int SaveDC();
  bool RestoreDC(int saved);

  // Objects and attributes.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectStockObject(int index);
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return m_bkMode; }
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const { return m_textAlign; }
  int SetPolyFillMode(int mode);

  // Clipping, in logical units.
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(const RECT* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int SelectClipRgn(const void* region);  // only null (no clip) is supported
  // The bounds of what may be drawn: the device's pixels, in logical units (the clip set by the
  // calls above is not tracked); ERROR_REGION when the device has no size.
  virtual int GetClipBox(RECT* rect) const;

  // Drawing, in logical units.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  bool LineTo(int x, int y);
  bool LineTo(POINT p) { return LineTo(p.x, p.y); }
  bool Rectangle(int left, int top, int right, int bottom);
  bool Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
  bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  bool Ellipse(int left, int top, int right, int bottom);
  bool Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
  bool Polygon(const POINT* points, int count);
  bool Polyline(const POINT* points, int count);
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(const RECT* rect, CBrush* brush);
  bool ExtTextOut(int x, int y, UINT options, const RECT* rect, const WCHAR* text, UINT count, const int* dx = nullptr);
  bool TextOut(int x, int y, const WCHAR* text, int count) { return ExtTextOut(x, y, 0, nullptr, text, UINT(count)); }
  CSize GetTextExtent(const WCHAR* text, int count) const;
  bool GdiComment(UINT size, const BYTE* data);

protected:
  // Draws on another device from now on, kept by the caller.
  void UseDevice(IDrawDevice* device) { setDevice(device); }

private:
  struct Mapping {
    int mode = 1;  // MM_TEXT
    POINT windowOrg, viewportOrg;
    SIZE windowExt{1, 1}, viewportExt{1, 1};
  };
  struct Saved {
    Mapping map;
    CPen* pen;
    CBrush* brush;
    CFont* font;
    COLORREF textColor, bkColor;
    int bkMode;
    UINT textAlign;
  };
  // Each call becomes one enhanced-metafile record played at once by the context's GDI state.
  CByteWriter& begin(uint32_t type);
  void play();
  void values(uint32_t type, std::initializer_list<int32_t> list);
  void setDevice(IDrawDevice* device);
  void selectPen(const CPen& pen);
  void selectBrush(const CBrush& brush);
  void selectFont(const CFont& font);
  Gdiplus::Matrix logicalToDevice() const;
  bool shape(uint32_t type, int left, int top, int right, int bottom, int w = 0, int h = 0);

  IDrawDevice* m_device = nullptr;
  std::unique_ptr<IDrawDevice> m_ownedDevice;
  std::unique_ptr<CGdiPlayback> m_playback;
  std::unique_ptr<CRecordWriter> m_record;
  CDeviceCaps m_caps;
  bool m_printing = false;
  bool m_memory = false;
  Mapping m_map;
  CPen* m_pen = nullptr;
  CBrush* m_brush = nullptr;
  CFont* m_font = nullptr;
  CBitmap* m_bitmap = nullptr;
  COLORREF m_textColor = 0, m_bkColor = 0xFFFFFF;
  int m_bkMode = 2, m_fillMode = 1;
  UINT m_textAlign = 0;
  POINT m_current;
  std::vector<Saved> m_saved;
};
