// Records that add one figure to the path and, outside a path bracket, paint it at once.
#include "dc/PDFDC.h"
#include "emf/RecordFields.h"

namespace {

using Points = std::vector<std::array<int32_t, 2>>;

class CEmfPathRecord : public CEmfRecord {
public:
  // `paint` 0 none, 1 stroke, 3 fill and stroke; `guarded`: leaves the current position alone.
  CEmfPathRecord(uint32_t type, int paint, bool guarded) : CEmfRecord(type), m_paint(paint), m_guarded(guarded) {}
  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    DrawFigure(dc);
    return true;
  }

protected:
  virtual void BuildFigure(CPDFDC& dc) = 0;

private:
  void Build(CPDFDC& dc) {
    if (!m_guarded) return BuildFigure(dc);
    const auto guard = dc.State().path.Aside();
    BuildFigure(dc);
    dc.State().path.CloseFigure(false);
    dc.State().path.Restore(guard);
  }
  void DrawFigure(CPDFDC& dc) {
    CExtState& state = dc.State();
    if (state.path.IsOpen()) return Build(dc);
    dc.BeginPath();
    Build(dc);
    dc.EndPath();
    const uint32_t rop = dc.State().rop2;
    uint32_t mode = rop;
    if (m_paint == 1 && rop != 1 && rop != 4 && rop != 11 && rop != 13 && rop != 16) mode = 13;
    if (mode == 1 || mode == 4 || mode == 13 || mode == 16) {
      if (m_paint != 0) {
        dc.State().rop2 = mode;
        if (dc.IsAnalysis())
          dc.NoteDrawn();
        else
          dc.PaintPath(m_paint);
      }
    }
    // Other raster operations need the page raster, which is not made: such figures are left out.
    dc.State().rop2 = rop;
    dc.AbortPath();
  }
  int m_paint;
  bool m_guarded;
};

class CEmfPolylineRecord : public CEmfPathRecord {
public:
  // `closed` polygon, `bezier` curves, `to` from the current position.
  CEmfPolylineRecord(uint32_t type, Points points, bool closed, bool bezier, bool to)
      : CEmfPathRecord(type, closed ? 3 : 1, !to), m_points(std::move(points)), m_closed(closed), m_bezier(bezier),
        m_to(to) {}

protected:
  void BuildFigure(CPDFDC& dc) override {
    const size_t n = m_points.size();
    size_t at = 0;
    if (!m_to) {
      if (n < (m_bezier ? 1u : 2u)) {
        if (m_closed && n == 1) dc.CloseFigure(true);
        return;
      }
      dc.MoveTo(m_points[0][0], m_points[0][1]);
      at = 1;
    }
    if (m_bezier) {
      for (; at + 3 <= n; at += 3) {
        const double xy[6] = {double(m_points[at][0]),     double(m_points[at][1]),     double(m_points[at + 1][0]),
                              double(m_points[at + 1][1]), double(m_points[at + 2][0]), double(m_points[at + 2][1])};
        dc.PathBezierTo(xy);
      }
    } else {
      for (; at < n; ++at) dc.PathLineTo(m_points[at][0], m_points[at][1]);
    }
    if (!m_to) dc.CloseFigure(m_closed);
  }

private:
  Points m_points;
  bool m_closed, m_bezier, m_to;
};

class CEmfPolyPolylineRecord : public CEmfPathRecord {
public:
  CEmfPolyPolylineRecord(uint32_t type, std::vector<uint32_t> counts, Points points, bool closed)
      : CEmfPathRecord(type, closed ? 3 : 1, closed), m_counts(std::move(counts)), m_points(std::move(points)),
        m_closed(closed) {}

protected:
  void BuildFigure(CPDFDC& dc) override {
    size_t at = 0;
    for (uint32_t count : m_counts) {
      if (count > m_points.size() - at) return;
      if (count == 0) continue;
      dc.MoveTo(m_points[at][0], m_points[at][1]);
      for (size_t i = 1; i < count; ++i) dc.PathLineTo(m_points[at + i][0], m_points[at + i][1]);
      dc.CloseFigure(m_closed);
      at += count;
    }
  }

private:
  std::vector<uint32_t> m_counts;
  Points m_points;
  bool m_closed;
};

class CEmfPolyDrawRecord : public CEmfPathRecord {
public:
  CEmfPolyDrawRecord(uint32_t type, Points points, std::vector<uint8_t> types)
      : CEmfPathRecord(type, 1, false), m_points(std::move(points)), m_types(std::move(types)) {}

protected:
  void BuildFigure(CPDFDC& dc) override {
    uint8_t last = 0;
    for (size_t i = 0; i < m_points.size(); ++i) {
      last = m_types[i];
      switch (last & ~1) {
        case 2: dc.PathLineTo(m_points[i][0], m_points[i][1]); break;
        case 4:
          if (i + 2 < m_points.size()) {
            const double xy[6] = {double(m_points[i][0]),     double(m_points[i][1]),     double(m_points[i + 1][0]),
                                  double(m_points[i + 1][1]), double(m_points[i + 2][0]), double(m_points[i + 2][1])};
            dc.PathBezierTo(xy);
            i += 2;
            last = m_types[i];
          }
          break;
        case 6: dc.MoveTo(m_points[i][0], m_points[i][1]); break;
        default: break;
      }
    }
    if (last & 1) dc.CloseFigure(true);
  }

private:
  Points m_points;
  std::vector<uint8_t> m_types;
};

// One call on the drawing context builds the figure.
class CEmfShapeRecord : public CEmfPathRecord {
public:
  CEmfShapeRecord(uint32_t type, int paint, std::function<void(CPDFDC&)> build)
      : CEmfPathRecord(type, paint, false), m_build(std::move(build)) {}

protected:
  void BuildFigure(CPDFDC& dc) override { m_build(dc); }

private:
  std::function<void(CPDFDC&)> m_build;
};

std::unique_ptr<CEmfRecord> Shape(uint32_t type, int paint, std::function<void(CPDFDC&)> build) {
  return std::make_unique<CEmfShapeRecord>(type, paint, std::move(build));
}

}  // namespace

std::unique_ptr<CEmfRecord> CreatePathRecord(uint32_t type, CFields& in) {
  const bool small = type >= emr::POLYBEZIER16 && type <= emr::POLYDRAW16;
  const uint32_t wide = small ? type - emr::POLYBEZIER16 + emr::POLYBEZIER : type;
  switch (wide) {
    case emr::POLYBEZIER:
    case emr::POLYGON:
    case emr::POLYLINE:
    case emr::POLYBEZIERTO:
    case emr::POLYLINETO: {
      in.Rect();
      Points points = in.Points(in.U32(), small);
      const bool bezier = wide == emr::POLYBEZIER || wide == emr::POLYBEZIERTO;
      const bool to = wide == emr::POLYBEZIERTO || wide == emr::POLYLINETO;
      return std::make_unique<CEmfPolylineRecord>(type, std::move(points), wide == emr::POLYGON, bezier, to);
    }
    case emr::POLYPOLYLINE:
    case emr::POLYPOLYGON: {
      in.Rect();
      const uint32_t figures = in.U32(), total = in.U32();
      in.Need(figures, 4);
      std::vector<uint32_t> counts(figures);
      for (auto& c : counts) c = in.U32();
      Points points = in.Points(total, small);
      return std::make_unique<CEmfPolyPolylineRecord>(type, std::move(counts), std::move(points),
                                                      wide == emr::POLYPOLYGON);
    }
    default: break;
  }
  if (type == emr::POLYDRAW || type == emr::POLYDRAW16) {
    in.Rect();
    const uint32_t count = in.U32();
    Points points = in.Points(count, type == emr::POLYDRAW16);
    in.Need(count, 1);
    std::vector<uint8_t> types(count);
    for (auto& t : types) t = in.U8();
    return std::make_unique<CEmfPolyDrawRecord>(type, std::move(points), std::move(types));
  }
  switch (type) {
    case emr::MOVETOEX: {
      const int32_t x = in.I32(), y = in.I32();
      return Shape(type, 0, [=](CPDFDC& dc) { dc.MoveTo(x, y); });
    }
    case emr::LINETO: {
      const int32_t x = in.I32(), y = in.I32();
      return Shape(type, 1, [=](CPDFDC& dc) { dc.PathLineTo(x, y); });
    }
    case emr::CLOSEFIGURE: return Shape(type, 0, [](CPDFDC& dc) { dc.CloseFigure(true); });
    case emr::RECTANGLE:
    case emr::ELLIPSE: {
      const auto r = in.Rect();
      if (type == emr::RECTANGLE) return Shape(type, 3, [=](CPDFDC& dc) { dc.AddRectangle(r[0], r[1], r[2], r[3]); });
      return Shape(type, 3, [=](CPDFDC& dc) { dc.AddEllipse(r[0], r[1], r[2], r[3]); });
    }
    case emr::ROUNDRECT: {
      const auto r = in.Rect();
      const int32_t w = in.I32(), h = in.I32();
      return Shape(type, 3, [=](CPDFDC& dc) { dc.AddRoundRect(r[0], r[1], r[2], r[3], w, h); });
    }
    case emr::ARC:
    case emr::ARCTO:
    case emr::CHORD:
    case emr::PIE: {
      const auto r = in.Rect();
      const int32_t sx = in.I32(), sy = in.I32(), ex = in.I32(), ey = in.I32();
      const int kind = type == emr::CHORD ? 1 : type == emr::PIE ? 2 : 0;
      const bool to = type == emr::ARCTO;
      return Shape(type, kind ? 3 : 1, [=](CPDFDC& dc) { dc.AddArc(r[0], r[1], r[2], r[3], sx, sy, ex, ey, kind, to); });
    }
    case emr::ANGLEARC: {
      const int32_t x = in.I32(), y = in.I32();
      const uint32_t radius = in.U32();
      const float start = in.F32(), sweep = in.F32();
      return Shape(type, 1, [=](CPDFDC& dc) { dc.AddAngleArc(x, y, radius, start, sweep); });
    }
    default: return nullptr;
  }
}
