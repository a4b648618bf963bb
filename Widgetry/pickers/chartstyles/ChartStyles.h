#pragma once
// The chart (branch layout) styles as an owner-drawn menu: a grid of 32 x 32 style pictures under
// section headers, one command per style. The helper measures and draws each item from its
// command: from the first branch-style command the 22 branch styles, from the first assistant
// command the 8 assistant styles, from the first special command the co-manager entry, the
// advanced styles, the four headers, a spacer, an empty item and a filler.
#include "platform/CString.h"
#include "platform/Types.h"

class CDC;
class CFont;
class CRect;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

// The fonts of the menu the helper draws in: its items' font and the default item's.
class IChrtStFontCallBack {
public:
  virtual CFont* getMenuFont() = 0;
  virtual CFont* getMenuDefaultFont() = 0;

protected:
  ~IChrtStFontCallBack() = default;
};

class IChartStyleHelper {
public:
  virtual ~IChartStyleHelper() = default;
  virtual void MeasureItem(MEASUREITEMSTRUCT* item, CDC* dc) = 0;
  virtual void DrawItem(DRAWITEMSTRUCT* item) = 0;
  // The style of a command (-1 for none), with its display name when asked; whether it has one.
  virtual bool GetItemStyle(int& style, UINT command, CString* name) = 0;
};

// A new helper, deleted by the caller through the interface.
IChartStyleHelper* g_fnCreateIChartStyleHelper(IChrtStFontCallBack* fonts, UINT firstBranch, UINT firstAssistant,
                                               UINT firstSpecial);

class CChrtStPopup {
public:
  // The style's picture at the rectangle's top-left corner, 16 x 16 when small, else 32 x 32; a
  // style without one draws nothing. True.
  static bool drawChrtStyle(CDC* dc, int style, const CRect& rect, bool small);
};
