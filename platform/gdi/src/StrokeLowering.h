#pragma once
// What the front-ends draw in place of the pen features devices do not have: the lines of a
// compound pen as offset strokes, and arrow caps as filled figures with the line shortened under them.
#include <vector>

#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/Pen.h"

class CStrokeLowering {
public:
  struct Part {
    Gdiplus::GraphicsPath path;
    double width;
  };
  struct Lowered {
    std::vector<Part> strokes;               // drawn with the plain pen at each part's width
    std::vector<Gdiplus::GraphicsPath> caps;  // filled with the pen's colour
  };
  // `pixel` is the length of one device pixel in world units (the width of a 0-width pen).
  static Lowered Lower(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen, double pixel);

private:
  static Gdiplus::GraphicsPath offset(const Gdiplus::GraphicsPath& path, double distance, double tolerance);
  static std::vector<Gdiplus::PointF> offsetFigure(const std::vector<Gdiplus::PointF>& points, bool closed,
                                                   double distance);
  static bool capFigure(std::vector<Gdiplus::PointF>& figure, bool atEnd, const Gdiplus::Pen& pen, double width,
                        Gdiplus::GraphicsPath& cap);
};
