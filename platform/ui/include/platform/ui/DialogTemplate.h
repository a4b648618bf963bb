#pragma once
// Dialog templates in the shape of a resource script: a frame and its controls, each with its
// class, id, text, rectangle in dialog units of the template's font, and style. The font is shown
// as Liberation Sans (metric-compatible with the Windows dialog fonts) at the template's size.
//
// A module lists its templates among its binary resources with DialogResource, so a dialog finds
// its template along the resource chain like a string (a localised module first).
#include <cstddef>

#include "platform/ResModule.h"
#include "platform/Types.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

// The window class of a control; a button's style says whether it is a push button, a check box,
// a radio button or a group box. An up-down control is a spin button pair (see Controls.h); a
// list view is shown in report mode (ListCtrl.h); a tree view holds a tree of items (TreeCtrl.h).
enum class EDlgItemKind { Text, Button, Progress, Edit, ComboBox, ListBox, UpDown, ListView, TreeView, ScrollBar };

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

inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);

// The binary-resource entry of a template.
inline ResData DialogResource(const DLGTEMPLATE& dialogTemplate) {
  return ResData{5, nullptr, dialogTemplate.id, nullptr, reinterpret_cast<const BYTE*>(&dialogTemplate),
                 DWORD(sizeof(DLGTEMPLATE))};
}

// The template of that id along the resource chain; null when no module has it.
const DLGTEMPLATE* AfxFindDialogTemplate(UINT id);
