#pragma once
// Font-name lists: the faces of the process-wide font enumerator, in its order, each with its
// index in the enumerator as item data, and the drawing of one item of an owner-drawn font combo.
#include "platform/gdi/CBitmap.h"

class CComboBox;
class CListBox;
struct DRAWITEMSTRUCT;

class CFontFaceNameHelper {
public:
  static void FillListBox(CListBox& list);
  static void FillComboBox(CComboBox& combo);
  // The item on the record's context in its rectangle: the TrueType mark at the left edge for a
  // TrueType face, the name 16 pixels right of the edge; highlighted when selected.
  static void DrawItemComboBox(CComboBox& combo, const DRAWITEMSTRUCT* item);

  static constexpr UINT IDB_TRUETYPE = 20027;
  // The TrueType mark, loaded on first use.
  static CBitmap m_bmTTFont;
};
