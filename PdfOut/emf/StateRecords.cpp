// The factory, and the records that change drawing state, create objects, or paint gradients.
#include <functional>

#include "dc/PDFDC.h"
#include "emf/RecordFields.h"

namespace {

constexpr uint32_t kStock = 0x80000000u;

}  // namespace

uint32_t CheckedHandle(uint32_t index, uint32_t handles) {
  if (!(index & kStock) && index >= handles) throw CEmfDamaged();
  return index;
}

std::unique_ptr<CEmfRecord> CreateRecord(uint32_t type, CByteReader& body, uint32_t handleCount) {
  CFields in(body);
  if (auto record = CreatePathRecord(type, in)) return record;
  if (auto record = CreateClipRecord(type, in)) return record;
  if (auto record = CreateTextRecord(type, in)) return record;
  if (auto record = CreateBitmapRecord(type, in)) return record;
  if (auto record = CreateCommentRecord(type, in)) return record;
  if (auto record = CreateRegionRecord(type, in)) return record;
  if (auto record = CreatePatternRecord(type, in, handleCount)) return record;
  return CreateStateRecord(type, in, handleCount);
}

namespace {


// A record whose whole effect is one call on the drawing context, in both passes.
class CEmfStateRecord : public CEmfRecord {
public:
  CEmfStateRecord(uint32_t type, std::function<void(CPDFDC&)> apply) : CEmfRecord(type), m_apply(std::move(apply)) {}
  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    m_apply(dc);
    return true;
  }
  bool KeepsTextOpen() const override {
    return Type() == emr::SETTEXTALIGN || Type() == emr::SETTEXTCOLOR || Type() == emr::SETBKCOLOR;
  }

private:
  std::function<void(CPDFDC&)> m_apply;
};

// Mapping and transform records: a change that a RESTOREDC undoes at once is not made.
class CEmfMapRecord : public CEmfStateRecord {
public:
  CEmfMapRecord(uint32_t type, std::function<void(CPDFDC&)> apply, bool skipped = false)
      : CEmfStateRecord(type, std::move(apply)), m_skipped(skipped) {}
  bool Play(CPDFDC& dc, const CEmfRecord* next) override {
    if (!next || next->Type() == emr::RESTOREDC) return true;
    return CEmfStateRecord::Play(dc, next);
  }
  bool IsSkipped() const override { return m_skipped; }

private:
  bool m_skipped;
};

// Painting records that act in the output pass and tell the clip in the analysis pass.
class CEmfPaintRecord : public CEmfRecord {
public:
  CEmfPaintRecord(uint32_t type, std::function<void(CPDFDC&)> paint) : CEmfRecord(type), m_paint(std::move(paint)) {}
  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    if (dc.IsAnalysis())
      dc.NoteDrawn();
    else
      m_paint(dc);
    return true;
  }

private:
  std::function<void(CPDFDC&)> m_paint;
};

// The font is normalised once, on the first play, and made anew from that in every pass.
class CEmfCreateFontIndirectRecord : public CEmfRecord {
public:
  CEmfCreateFontIndirectRecord(uint32_t index, const LOGFONTW& font)
      : CEmfRecord(emr::EXTCREATEFONTINDIRECTW), m_index(index), m_font(font) {}
  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    if (!m_normal) m_normal = CFontObject::Normalised(int32_t(m_index), m_font);
    dc.AddObject(m_index, std::make_unique<CFontObject>(*m_normal));
    return true;
  }

private:
  uint32_t m_index;
  LOGFONTW m_font;
  std::unique_ptr<CFontObject> m_normal;
};

CXForm ReadXForm(CFields& in) {
  CXForm m;
  for (auto& v : m) v = in.F32();
  return m;
}

std::unique_ptr<CEmfRecord> State(uint32_t type, std::function<void(CPDFDC&)> apply) {
  return std::make_unique<CEmfStateRecord>(type, std::move(apply));
}

std::unique_ptr<CEmfRecord> Map(uint32_t type, std::function<void(CPDFDC&)> apply) {
  return std::make_unique<CEmfMapRecord>(type, std::move(apply));
}

std::unique_ptr<CEmfRecord> ExtCreatePen(CFields& in, uint32_t handles) {
  const uint32_t index = CheckedHandle(in.U32(), handles);
  in.Skip(16);  // offsets and sizes of a pattern bitmap
  const uint32_t style = in.U32(), width = in.U32(), brushStyle = in.U32(), color = in.U32();
  in.U32();  // hatch
  const uint32_t count = in.U32();
  in.Need(count, 4);
  std::vector<uint32_t> entries(count);
  for (auto& e : entries) e = in.U32();
  return State(emr::EXTCREATEPEN, [=](CPDFDC& dc) {
    dc.AddObject(index, std::make_unique<CExtPenObject>(int32_t(index), style, int32_t(width), brushStyle, color, entries));
  });
}

std::unique_ptr<CEmfRecord> CreatePalette(CFields& in, uint32_t handles) {
  const uint32_t index = CheckedHandle(in.U32(), handles);
  in.U16();  // version
  const uint16_t count = in.U16();
  in.Need(count, 4);
  std::vector<std::array<uint8_t, 4>> entries(count);
  for (auto& e : entries) e = {in.U8(), in.U8(), in.U8(), in.U8()};
  return State(emr::CREATEPALETTE,
               [=](CPDFDC& dc) { dc.AddObject(index, std::make_unique<CPaletteObject>(int32_t(index), entries)); });
}

CPaletteObject* PaletteAt(CPDFDC& dc, uint32_t index) {
  CGO* object = dc.GetObject(index);
  return object && object->GetKind() == CGO::Palette ? static_cast<CPaletteObject*>(object) : nullptr;
}

uint32_t Rgb(uint16_t r, uint16_t g, uint16_t b) { return (r >> 8) | (g >> 8) << 8 | uint32_t(b >> 8) << 16; }

// Rectangle meshes as axial shadings, triangle meshes as free-form shadings.
std::unique_ptr<CEmfRecord> GradientFill(CFields& in) {
  in.Rect();
  const uint32_t vertices = in.U32(), meshes = in.U32(), mode = in.U32();
  in.Need(vertices, 16);
  std::vector<std::array<double, 2>> points(vertices);
  std::vector<uint32_t> colors(vertices);
  for (uint32_t i = 0; i < vertices; ++i) {
    points[i] = {double(in.I32()), double(in.I32())};
    const uint16_t r = in.U16(), g = in.U16(), b = in.U16();
    in.U16();
    colors[i] = Rgb(r, g, b);
  }
  const uint32_t perMesh = mode == 2 ? 3 : 2;
  in.Need(meshes, 4 * perMesh);
  std::vector<uint32_t> corners(size_t(meshes) * perMesh);
  for (auto& c : corners) {
    c = in.U32();
    if (c >= vertices) throw CEmfDamaged();
  }
  if (mode > 2) return nullptr;
  return std::make_unique<CEmfPaintRecord>(emr::GRADIENTFILL, [=](CPDFDC& dc) {
    if (mode == 2) {
      std::vector<std::array<double, 2>> triangle;
      std::vector<uint32_t> triangleColors;
      for (uint32_t c : corners) triangle.push_back(points[c]), triangleColors.push_back(colors[c]);
      return dc.FreeFormShading(triangle, triangleColors);
    }
    for (size_t i = 0; i < corners.size(); i += 2) {
      const auto& a = points[corners[i]];
      const auto& b = points[corners[i + 1]];
      dc.AxialShading(a[0], a[1], b[0], b[1], colors[corners[i]], colors[corners[i + 1]], mode == 1);
    }
  });
}

}  // namespace

std::unique_ptr<CEmfRecord> CreateStateRecord(uint32_t type, CFields& in, uint32_t handles) {
  switch (type) {
    case emr::SETBKMODE: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().bkMode = v; }); }
    case emr::SETPOLYFILLMODE: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().polyFillMode = v; }); }
    case emr::SETROP2: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().rop2 = v; }); }
    case emr::SETSTRETCHBLTMODE: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().stretchMode = v; }); }
    case emr::SETTEXTALIGN: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().textAlign = v; }); }
    case emr::SETTEXTCOLOR: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().textColor = v; }); }
    case emr::SETBKCOLOR: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().bkColor = v; }); }
    case emr::SETMAPPERFLAGS: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().mapperFlags = v; }); }
    case emr::SETARCDIRECTION: { const uint32_t v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().arcDirection = int(v); }); }
    case emr::SETMITERLIMIT: { const double v = in.U32(); return State(type, [v](CPDFDC& dc) { dc.State().miterLimit = v; }); }
    case emr::SETBRUSHORGEX: {
      const int32_t x = in.I32(), y = in.I32();
      return State(type, [x, y](CPDFDC& dc) { dc.State().brushOrgX = x, dc.State().brushOrgY = y; });
    }
    case emr::SETCOLORADJUSTMENT: in.Skip(24); return State(type, [](CPDFDC&) {});
    case emr::FLATTENPATH:
    case emr::WIDENPATH:
    case emr::REALIZEPALETTE: return State(type, [](CPDFDC&) {});
    case emr::SAVEDC: return State(type, [](CPDFDC& dc) { dc.SaveDC(); });
    case emr::RESTOREDC: { const int32_t n = in.I32(); return State(type, [n](CPDFDC& dc) { dc.RestoreDC(n); }); }
    case emr::BEGINPATH: return State(type, [](CPDFDC& dc) { dc.BeginPath(); });
    case emr::ENDPATH: return State(type, [](CPDFDC& dc) { dc.EndPath(); });
    case emr::ABORTPATH: return State(type, [](CPDFDC& dc) { dc.AbortPath(); });
    case emr::FILLPATH:
    case emr::STROKEPATH:
    case emr::STROKEANDFILLPATH: {
      in.Rect();
      const int mode = type == emr::FILLPATH ? 2 : type == emr::STROKEPATH ? 1 : 3;
      return State(type, [mode](CPDFDC& dc) {
        if (dc.IsAnalysis())
          dc.NoteDrawn();
        else
          dc.PaintPath(mode);
        dc.AbortPath();
      });
    }
    case emr::SETPIXELV: {
      const int32_t x = in.I32(), y = in.I32();
      const uint32_t color = in.U32();
      return std::make_unique<CEmfPaintRecord>(type, [=](CPDFDC& dc) { dc.SetPixel(x, y, color); });
    }
    case emr::EOF_:
      return State(type, [](CPDFDC& dc) {
        if (!dc.IsAnalysis()) dc.WriteEofComment();
      });
    // A flood fill spreads over pixels already drawn: the page is drawn as a raster.
    case emr::EXTFLOODFILL: in.Skip(16); return State(type, [](CPDFDC& dc) { dc.MarkWholeRaster(); });
    case emr::SETMAPMODE: { const int32_t v = in.I32(); return Map(type, [v](CPDFDC& dc) { dc.SetMapMode(v); }); }
    case emr::SETWINDOWORGEX:
    case emr::SETVIEWPORTORGEX: {
      const int32_t x = in.I32(), y = in.I32();
      const bool window = type == emr::SETWINDOWORGEX;
      return Map(type, [=](CPDFDC& dc) { window ? dc.SetWindowOrg(x, y) : dc.SetViewportOrg(x, y); });
    }
    case emr::SETWINDOWEXTEX:
    case emr::SETVIEWPORTEXTEX: {
      const int32_t x = in.I32(), y = in.I32();
      const bool window = type == emr::SETWINDOWEXTEX;
      return Map(type, [=](CPDFDC& dc) { window ? dc.SetWindowExt(x, y) : dc.SetViewportExt(x, y); });
    }
    case emr::SCALEWINDOWEXTEX:
    case emr::SCALEVIEWPORTEXTEX: {
      const int32_t xn = in.I32(), xd = in.I32(), yn = in.I32(), yd = in.I32();
      const bool window = type == emr::SCALEWINDOWEXTEX;
      return Map(type, [=](CPDFDC& dc) {
        if (xd == 0 || yd == 0 || (xn == xd && yn == yd)) return;
        const double fx = double(xn) / xd, fy = double(yn) / yd;
        window ? dc.ScaleWindowExt(fx, fy) : dc.ScaleViewportExt(fx, fy);
      });
    }
    case emr::SETWORLDTRANSFORM: {
      const CXForm m = ReadXForm(in);
      return Map(type, [m](CPDFDC& dc) { dc.SetWorldTransform(m); });
    }
    case emr::MODIFYWORLDTRANSFORM: {
      const CXForm m = ReadXForm(in);
      const uint32_t mode = in.U32();
      return std::make_unique<CEmfMapRecord>(type, [m, mode](CPDFDC& dc) { dc.ModifyWorldTransform(m, int(mode)); },
                                             mode < 1 || mode > 3);
    }
    case emr::SELECTOBJECT:
    case emr::SELECTPALETTE: {
      const uint32_t index = CheckedHandle(in.U32(), handles);
      return State(type, [index](CPDFDC& dc) { dc.SelectObject(index); });
    }
    case emr::DELETEOBJECT: {
      const uint32_t index = CheckedHandle(in.U32(), handles);
      return State(type, [index](CPDFDC& dc) { dc.DeleteObject(index); });
    }
    case emr::CREATEPEN: {
      const uint32_t index = CheckedHandle(in.U32(), handles);
      const uint32_t style = in.U32();
      const int32_t width = in.I32();
      in.I32();
      const uint32_t color = in.U32();
      return State(type, [=](CPDFDC& dc) { dc.AddObject(index, std::make_unique<CPenObj>(int32_t(index), style, width, color)); });
    }
    case emr::CREATEBRUSHINDIRECT: {
      const uint32_t index = CheckedHandle(in.U32(), handles);
      const uint32_t style = in.U32(), color = in.U32(), hatch = in.U32();
      return State(type, [=](CPDFDC& dc) {
        dc.AddObject(index, std::make_unique<CBrushObject>(int32_t(index), style, color, hatch));
      });
    }
    case emr::EXTCREATEPEN: return ExtCreatePen(in, handles);
    case emr::EXTCREATEFONTINDIRECTW: {
      const uint32_t index = CheckedHandle(in.U32(), handles);
      return std::make_unique<CEmfCreateFontIndirectRecord>(index, in.LogFont());
    }
    case emr::CREATEPALETTE: return CreatePalette(in, handles);
    case emr::SETPALETTEENTRIES: {
      const uint32_t index = CheckedHandle(in.U32(), handles), start = in.U32(), count = in.U32();
      in.Need(count, 4);
      std::vector<std::array<uint8_t, 4>> entries(count);
      for (auto& e : entries) e = {in.U8(), in.U8(), in.U8(), in.U8()};
      return State(type, [=](CPDFDC& dc) {
        if (CPaletteObject* palette = PaletteAt(dc, index)) palette->SetEntries(start, entries);
      });
    }
    case emr::RESIZEPALETTE: {
      const uint32_t index = CheckedHandle(in.U32(), handles), size = in.U32();
      if (size > 1024) throw CEmfDamaged();
      return State(type, [=](CPDFDC& dc) {
        if (CPaletteObject* palette = PaletteAt(dc, index)) palette->Resize(size);
      });
    }
    case emr::GRADIENTFILL: return GradientFill(in);
    default: return nullptr;
  }
}
