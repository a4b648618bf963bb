#pragma once
// The icons of the line, border and shadow choosers, each drawn at the sizes its chooser shows.
#include "platform/Types.h"

class CIcon;
using HICON = CIcon*;

// Icon ids: border styles 5110 + style; arrows 5170 + code; line styles from 5175 and line widths
// from 5180 in their choosers' order; shadow directions from 5190 in cell order.
constexpr UINT kArrowIcons = 5170, kLineStyleIcons = 5175, kLineWidthIcons = 5180, kShadowDirIcons = 5190;

// The icon at cx x cy pixels, drawn at that size when it has a picture of it; the caller destroys
// it. Null for id 0 or an icon the library lacks.
HICON PickerIcon(UINT id, int cx, int cy);
