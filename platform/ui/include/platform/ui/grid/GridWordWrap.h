#pragma once
// A cell text's lines as the grid draws them: its own lines, each broken between words where it
// would pass the width. A word wider than the width keeps a line of its own.
#include <vector>

#include "platform/CString.h"

class CDC;

// Room between a cell's text and the cell's left and right edges.
constexpr int kGridTextMargin = 2;

// Measured with the font selected into the context; without wrap only the text's own lines.
std::vector<CString> GridTextLines(CDC* dc, const CString& value, bool wrap, int width);
// The text is its only line as it stands: it does not wrap and holds no line end.
bool IsGridTextOneLine(const CString& value, bool wrap);
