#pragma once
// Dialog templates in the shape of a resource script: a frame and its controls, sized in dialog
// units of the template's font.
#include <cstddef>

#include "platform/Types.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"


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
