#pragma once
// Dialog templates in the shape of a resource script: a frame and its controls, sized in dialog
// units of the template's font.
#include <cstddef>

#include "platform/Types.h"

// Window and control styles the templates use, with their Windows values.
constexpr DWORD WS_POPUP = 0x80000000u, WS_CAPTION = 0x00C00000u, WS_SYSMENU = 0x00080000u, WS_BORDER = 0x00800000u;
constexpr DWORD DS_MODALFRAME = 0x80u;
constexpr DWORD PBS_SMOOTH = 0x01u;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

enum class EDlgItemKind { Text, Button, Progress };

struct DLGITEMTEMPLATE {
  EDlgItemKind kind;
  int id;
  const WCHAR* text;
  short x, y, cx, cy;
  DWORD style;
};

struct DLGTEMPLATE {
  UINT id;
  const WCHAR* caption;  // null: no title
  DWORD style;
  short cx, cy;
  const WCHAR* fontName;
  WORD pointSize;
  const DLGITEMTEMPLATE* items;
  std::size_t itemCount;
};
