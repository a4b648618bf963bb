#pragma once
// A chart style's picture on magenta, which the drawing leaves out: 16 x 16 when small, else
// 32 x 32.
#include <QImage>

constexpr unsigned kChartStyleTransparent = 0xFF00FF;  // RGB(255, 0, 255)

bool HasChartStylePicture(int style);
QImage ChartStylePicture(int style, bool small);
