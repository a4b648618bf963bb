#pragma once
// The chart-style menu's helper: measures and draws each item of the menu from its command, and
// names the style a command stands for.
#include "platform/CString.h"
#include "platform/Types.h"

class CDC;
class CFont;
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
