#pragma once
// How a directory's columns look in a grid: the text styles of its items on cells, the heights
// their fonts need, the row colours and the grid lines of its style. The Directory and the Search
// grids share them.
#include "VLZtxx/records/CTextStyle.h"
#include "platform/ui/grid/GridStyle.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CBackground;

// The text style's font, colour, wrapping and alignment on a cell; the grid draws font heights in points.
void ApplyIdxTextStyle(CGXStyle& cell, const CTextStyle& text);

// The height in screen pixels of the text style's font.
int IdxFontPixels(const CTextStyle& text);

// The colour of a plain fill; white for any other fill.
COLORREF IdxSolidColour(const CBackground& fill);

// The directory style's grid lines on a cell: its right and bottom edges, or none.
void ApplyIdxGridLines(CGXStyle& cell, bool shown);

// The item's style record of the given kind, when it has one.
template <class Style>
bool ReadIdxItemStyle(XChIndexItem* item, EXProperty kind, Style& out) {
  auto* proped = dynamic_cast<XProped*>(item);
  XPtr<XProperty> property;
  if (!proped || !XCreateProp(&property, kind) || !property || !proped->GetProp(0, property.get())) return false;
  const auto* style = dynamic_cast<const Style*>(property.get());
  if (style) out = *style;
  return style != nullptr;
}
