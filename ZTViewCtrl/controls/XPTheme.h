#pragma once
// The wrapper of the desktop's visual-theme library. This platform has no such library, so the
// wrapper is never available: every call answers what the program expects of a missing library
// (E_FAIL for the drawing and property calls, false or null for the questions, white for the
// system colour) and the program draws its classic look.
#include "platform/CString.h"
#include "platform/LogFont.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Wnd.h"

using HTHEME = void*;
using HRGN = void*;
using HBRUSH = void*;

struct MARGINS {
  int cxLeftWidth, cxRightWidth, cyTopHeight, cyBottomHeight;
};
struct INTLIST {
  int iValueCount;
  int iValues[402];
};
struct TEXTMETRICW {
  LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth, tmMaxCharWidth;
};

class CXPTheme {
public:
  CXPTheme() = default;
  explicit CXPTheme(HTHEME theme) : m_theme(theme) {}
  CXPTheme(HWND window, const WCHAR* classList) { Open(window, classList); }
  CXPTheme(const CXPTheme&) = default;
  CXPTheme& operator=(const CXPTheme& other) = default;
  ~CXPTheme() { Close(); }

  // True when a handle was obtained.
  bool Open(HWND window, const WCHAR* classList);
  void Close();
  void Attach(HTHEME theme);
  HTHEME Detach();
  operator HTHEME() const { return m_theme; }

  static bool IsAvailable() { return false; }
  static void Release() {}
  static bool IsActive() { return false; }
  static bool IsAppThemed() { return false; }
  static HTHEME GetWindowTheme(HWND) { return nullptr; }
  static HRESULT SetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return E_FAIL; }
  static HRESULT EnableDialogTexture(HWND, DWORD) { return E_FAIL; }
  static bool IsDialogTextureEnabled(HWND) { return false; }
  static DWORD GetAppProperties() { return 0; }
  static void SetAppProperties(DWORD) {}
  static HRESULT GetCurrentName(LPWSTR, int, LPWSTR, int, LPWSTR, int) { return E_FAIL; }
  static HRESULT GetDocumentationProperty(LPCWSTR, LPCWSTR, LPWSTR, int) { return E_FAIL; }
  static HRESULT DrawParentBackground(HWND, HDC, RECT*) { return E_FAIL; }
  static HRESULT EnableTheming(bool) { return E_FAIL; }

  HRESULT DrawBackground(HDC, int, int, const RECT*, const RECT*) const { return E_FAIL; }
  HRESULT DrawTextW(HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*) const { return E_FAIL; }
  HRESULT GetBackgroundContentRect(HDC, int, int, const RECT*, RECT*) const { return E_FAIL; }
  HRESULT GetBackgroundExtent(HDC, int, int, const RECT*, RECT*) const { return E_FAIL; }
  HRESULT GetPartSize(HDC, int, int, RECT*, int, SIZE*) const { return E_FAIL; }
  HRESULT GetTextExtent(HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*) const { return E_FAIL; }
  HRESULT GetTextMetricsW(HDC, int, int, TEXTMETRICW*) const { return E_FAIL; }
  HRESULT GetBackgroundRegion(HDC, int, int, const RECT*, HRGN*) const { return E_FAIL; }
  HRESULT HitTestBackground(HDC, int, int, DWORD, const RECT*, HRGN, POINT, WORD*) const { return E_FAIL; }
  HRESULT DrawEdge(HDC, int, int, const RECT*, UINT, UINT, RECT*) const { return E_FAIL; }
  HRESULT DrawIcon(HDC, int, int, const RECT*, void*, int) const { return E_FAIL; }
  bool IsPartDefined(int, int) const { return false; }
  bool IsBackgroundPartiallyTransparent(int, int) const { return false; }
  HRESULT GetColor(int, int, int, COLORREF*) const { return E_FAIL; }
  HRESULT GetMetric(HDC, int, int, int, int*) const { return E_FAIL; }
  HRESULT GetString(int, int, int, LPWSTR, int) const { return E_FAIL; }
  HRESULT GetBool(int, int, int, BOOL*) const { return E_FAIL; }
  HRESULT GetInt(int, int, int, int*) const { return E_FAIL; }
  HRESULT GetEnumValue(int, int, int, int*) const { return E_FAIL; }
  HRESULT GetPosition(int, int, int, POINT*) const { return E_FAIL; }
  HRESULT GetFont(HDC, int, int, int, LOGFONTW*) const { return E_FAIL; }
  HRESULT GetRect(int, int, int, RECT*) const { return E_FAIL; }
  HRESULT GetMargins(HDC, int, int, int, RECT*, MARGINS*) const { return E_FAIL; }
  HRESULT GetIntList(int, int, int, INTLIST*) const { return E_FAIL; }
  HRESULT GetPropertyOrigin(int, int, int, int*) const { return E_FAIL; }
  HRESULT GetFilename(int, int, int, LPWSTR, int) const { return E_FAIL; }
  COLORREF GetSysColor(int) const { return 0xFFFFFF; }
  HBRUSH GetSysColorBrush(int) const { return nullptr; }
  bool GetSysBool(int) const { return false; }
  int GetSysSize(int) const { return 0; }
  HRESULT GetSysFont(int, LOGFONTW*) const { return E_FAIL; }
  HRESULT GetSysString(int, LPWSTR, int) const { return E_FAIL; }
  HRESULT GetSysInt(int, int*) const { return E_FAIL; }

private:
  HTHEME m_theme = nullptr;
};
