// Colours, pens, brushes and painting, the GDI object table, and gradient shadings.
#include <cmath>
#include <cstring>

#include "dc/PDFDC.h"
#include "emf/BitmapRecords.h"
#include "pdf/PdfImage.h"
#include "pdf/PdfPattern.h"

namespace {

class CPdfMeshStream : public CPdfStreamedObj {
public:
  CPdfMeshStream(CPdfHolder* holder, std::string data) : CPdfStreamedObj(holder, std::string(), nullptr, false), m_data(std::move(data)) {}

protected:
  void WriteData() override { WriteFiltered(m_data.data(), m_data.size(), true); }

private:
  std::string m_data;
};

bool IsBitmapBrush(uint32_t style) {
  return style == CBrushObject::Pattern || style == CBrushObject::DibPattern || style == CBrushObject::DibPatternPt ||
         style == CBrushObject::MonoPattern;
}

std::vector<double> Components(int mode, uint32_t color) {
  const double r = (color & 0xFF) / 255.0, g = (color >> 8 & 0xFF) / 255.0, b = (color >> 16 & 0xFF) / 255.0;
  const double gray = std::clamp(0.30 * r + 0.59 * g + 0.11 * b, 0.0, 1.0);
  switch (mode) {
    case 0: return {r, g, b};
    case 1: return {1 - r, 1 - g, 1 - b};
    case 2:
      if ((color & 0xFF) == (color >> 8 & 0xFF) && (color & 0xFF) == (color >> 16 & 0xFF)) return {1 - r, 1 - r, 1 - r};
      return {r, g, b};
    case 3: return {gray};
    case 4: return {1 - gray};
    default: return {};
  }
}

std::string Numbers(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : " ") + FormatReal(v, 2);
  return text;
}

}  // namespace

uint32_t CPDFDC::Resolve(uint32_t color) const {
  if (!(color & 0x01000000)) return color & 0xFFFFFF;
  const CPaletteObject* palette = m_ext.back().palette;
  return palette ? palette->GetEntryColour(color & 0xFFFFFF) : 0;
}

void CPDFDC::WriteColor(uint32_t color, const char* op) {
  if (m_suppress) return;
  std::string& text = *CurrentStream();
  for (double v : Components(m_options.colorMode, color)) AppendReal(text, v, 2), text += ' ';
  text += op;
  text += '\n';
}

void CPDFDC::SetStrokeColor(uint32_t color) {
  color = Resolve(color);
  if (m_suppress || m_pdf.back().strokeColor == color) return;
  m_pdf.back().strokeColor = color;
  WriteColor(color, "SC");
}

void CPDFDC::SetFillColor(uint32_t color) {
  color = Resolve(color);
  if (m_suppress || m_pdf.back().fillColor == color) return;
  m_pdf.back().fillColor = color;
  WriteColor(color, "sc");
}

void CPDFDC::Synchronise() {
  ApplyRegionClip();
  if (!State().dirty) return;
  PopState();
  PushState();
  const CXForm m = LogicalToPageMatrix();
  m_pdf.back().ctm = m;
  if (std::abs(m[0] - 1) > 1e-6 || std::abs(m[1]) > 1e-6 || std::abs(m[2]) > 1e-6 || std::abs(m[3] - 1) > 1e-6 ||
      std::abs(m[4]) > 1e-6 || std::abs(m[5]) > 1e-6) {
    if (!m_suppress) {
      // Compared bit for bit: a negative zero is written as "-0".
      if (m_writtenMatrixText.empty() || std::memcmp(m.data(), m_writtenMatrix.data(), sizeof m) != 0) {
        m_writtenMatrix = m;
        m_writtenMatrixText.clear();
        for (double v : m) AppendReal(m_writtenMatrixText, v, 6), m_writtenMatrixText += ' ';
        m_writtenMatrixText += "cm\n";
      }
      *CurrentStream() += m_writtenMatrixText;
    }
  }
  State().dirty = false;
}

void CPDFDC::ApplyPen(CPenObj* pen, int& flags) {
  CPDFState& pdf = m_pdf.back();
  const CExtState& s = State();
  if (s.miterLimit != pdf.miterLimit) {
    pdf.miterLimit = s.miterLimit;
    Out(FormatReal(s.miterLimit, 2) + " M\n");
  }
  if (pdf.lineWidth != pen->width) {
    pdf.lineWidth = pen->width;
    Out(std::to_string(pen->width) + " w\n");
  }
  const bool geometric = pen->IsGeometric();
  std::vector<double> dash;
  switch (pen->style) {
    case 1: dash = geometric ? std::vector<double>{3, 1} : std::vector<double>{12, 6}; break;
    case 2: dash = geometric ? std::vector<double>{1, 1} : std::vector<double>{3, 3}; break;
    case 3: dash = geometric ? std::vector<double>{3, 1, 1, 1} : std::vector<double>{9, 6, 3, 6}; break;
    case 4: dash = geometric ? std::vector<double>{3, 1, 1, 1, 1, 1} : std::vector<double>{9, 3, 3, 3, 3, 3}; break;
    case 7:
      if (pen->IsExtended()) {
        for (uint32_t e : static_cast<CExtPenObject*>(pen)->entries) dash.push_back(e);
        if (dash.size() % 2) dash.push_back(0);
      }
      break;
    case 8:
      if (!geometric) dash = {1, 1};
      break;
    default: break;
  }
  int cap = pen->GetLineCap();
  double phase = 0;
  if (cap == 1) {
    for (size_t i = 0; i + 1 < dash.size(); i += 2)
      if (dash[i] >= 1) dash[i] -= 1, dash[i + 1] += 1;
  } else if (cap == 2 && !dash.empty()) {
    phase += 0.5;
    cap = 0;
  }
  // The pen's own entries are logical units already, as GDI draws them; only the named styles
  // scale with the width.
  if (pen->width != 0 && pen->style != 7) {
    for (double& d : dash) d *= std::abs(pen->width);
    phase *= std::abs(pen->width);
  }
  if (phase != pdf.dashPhase || dash != pdf.dash) {
    pdf.dashPhase = phase, pdf.dash = dash;
    std::string text = "[";
    for (double d : dash) text += FormatReal(d, 6) + "\n";
    Out(text + "] " + FormatReal(phase, 2) + " d\n");
  }
  if (cap != pdf.lineCap) {
    pdf.lineCap = cap;
    Out(std::to_string(cap) + " J\n");
  }
  if (pen->GetLineJoin() != pdf.lineJoin) {
    pdf.lineJoin = pen->GetLineJoin();
    Out(std::to_string(pdf.lineJoin) + " j\n");
  }
  if (pen->IsExtended()) {
    const uint32_t brush = static_cast<CExtPenObject*>(pen)->brushStyle;
    if (IsBitmapBrush(brush)) {
      flags &= ~1;
      return;
    }
  }
  SetStrokeColor(State().rop2 == 4 ? pen->color ^ 0xFFFFFF : pen->color);
}

void CPDFDC::BeginPaint(int& flags) {
  Synchronise();
  const CExtState& s = State();
  if (flags & 2) {
    const CBrushObject* brush = s.brush;
    const uint32_t color = brush && s.rop2 == 4 ? brush->color ^ 0xFFFFFF : brush ? brush->color : 0;
    if (!brush || brush->style == CBrushObject::Null || (IsBitmapBrush(brush->style) && !brush->pattern)) {
      flags &= ~2;
    } else if (IsBitmapBrush(brush->style)) {
      if (!m_suppress) SetColoredPatternFill(ImagePattern(*brush));
    } else if (brush->style == CBrushObject::Hatched) {
      // GDI paints the gaps between the lines in the background colour when it is opaque.
      flags = s.bkMode == 2 ? flags | 0x10 : flags & ~0x10;
      if (!m_suppress) SetPatternFill(color, HatchPattern(brush->hatch));
    } else if (brush->style == CBrushObject::Solid) {
      SetFillColor(color);
    } else {
      flags &= ~2;
    }
  }
  if (flags & 1) {
    // A null pen draws nothing, as GDI does.
    if (!s.pen || s.pen->style == 5)
      flags &= ~1;
    else
      ApplyPen(s.pen, flags);
  }
}

void CPDFDC::EndPaint() {
  if (!m_patternFill) return;
  m_patternFill = false;
  Out(std::string(BaseColorSpace()) + " cs %fill color space\n");
  WriteColor(uint32_t(m_pdf.back().fillColor), "sc");
}

const char* CPDFDC::BaseColorSpace() const { return m_options.colorMode >= 3 ? "/DeviceGray" : "/DeviceRGB"; }

std::string CPDFDC::HatchPattern(uint32_t style) {
  const CExtState& s = State();
  CPdfHatchPattern*& pattern = m_hatches[CPdfHatchPattern::Key(style, s.brushOrgX, s.brushOrgY)];
  if (!pattern) pattern = Make<CPdfHatchPattern>(ExtGState(), style, s.brushOrgX, s.brushOrgY, m_options.compress);
  return PageResources()->FindOrAddResource(CPdfResources::Pattern, pattern);
}

void CPDFDC::SetPatternFill(uint32_t color, const std::string& pattern) {
  if (m_suppress) return;
  if (!m_patternSpace) {
    m_patternSpace = Make<CPdfSimpleObj>(CPdfSimpleObj::Text, "[/Pattern " + std::string(BaseColorSpace()) + "]");
    m_patternSpace->MakeIndirect();
  }
  const std::string space = PageResources()->FindOrAddResource(CPdfResources::ColorSpace, m_patternSpace);
  std::string text = "/" + space + " cs ";
  for (double v : Components(m_options.colorMode, Resolve(color))) text += FormatReal(v, 2) + " ";
  Out(text + "/" + pattern + " scn\n");
  m_patternFill = true;
}

std::string CPDFDC::ImagePattern(const CBrushObject& brush) {
  const CExtState& s = State();
  const bool inverted = s.rop2 == 4;
  CImg* img = brush.pattern;
  if (brush.style == CBrushObject::MonoPattern) {
    const uint32_t flip = inverted ? 0xFFFFFF : 0;
    img = m_images.Recoloured(*img, Resolve(s.textColor) ^ flip, Resolve(s.bkColor) ^ flip);
  }
  const bool negate = inverted && brush.style != CBrushObject::MonoPattern;
  const int32_t w = img->GetWidth(), h = img->GetHeight();
  const int32_t px = CPdfImagePattern::Phase(s.brushOrgX, w), py = CPdfImagePattern::Phase(s.brushOrgY, h);
  CPdfImagePattern*& pattern = m_imagePatterns[{img, px, py, negate}];
  if (!pattern) {
    CPdfImage* image = negate ? m_images.GetClipImage(*img, {0, 0, w, h}, rop::NOTSRCCOPY) : m_images.GetPlainImage(*img);
    pattern = Make<CPdfImagePattern>(ExtGState(), image, w, h, img->IsTopDown(), s.brushOrgX, s.brushOrgY,
                                     m_options.compress);
  }
  return PageResources()->FindOrAddResource(CPdfResources::Pattern, pattern);
}

void CPDFDC::SetColoredPatternFill(const std::string& pattern) {
  Out("/Pattern cs /" + pattern + " scn\n");
  m_patternFill = true;
}

// The background under a hatch: the path painted in the background colour first.
void CPDFDC::PaintBackground(int flags) {
  const CPDFState kept = m_pdf.back();
  const uint32_t background = State().bkColor;
  Out("q %OPAQUE begin\n");
  m_pdf.back().fillColor = m_pdf.back().strokeColor = -1;
  if (flags & 0x20) {
    Out(std::string(BaseColorSpace()) + " CS\n");
    SetStrokeColor(background);
  }
  if (flags & 0x10) {
    Out(std::string(BaseColorSpace()) + " cs\n");
    SetFillColor(background);
  }
  EmitPath();
  const bool alternate = State().polyFillMode != 2;
  const bool fill = flags & 0x10, stroke = flags & 0x20;
  Out(fill && stroke ? (alternate ? "b*\n" : "b\n") : fill ? (alternate ? "f*\n" : "f\n") : "S\n");
  Out("Q %OPAQUE end\n");
  m_pdf.back() = kept;
}

void CPDFDC::EmitPath() {
  if (m_suppress) return;
  std::string& text = *CurrentStream();
  State().path.Emit([&](char op, const CPdfPoint* p, int count) {
    for (int i = 0; i < count; ++i) {
      const CPdfPoint u = PageToUser(p[i]);
      AppendReal(text, u.x, 2), text += ' ', AppendReal(text, u.y, 2), text += ' ';
    }
    text += op;
    text += '\n';
  });
}

void CPDFDC::PaintPath(int flags) {
  if (!State().path.HasFigures()) return;
  BeginPaint(flags);
  if (flags & 0x30) PaintBackground(flags);
  flags &= 3;
  if (flags) {
    EmitPath();
    const bool alternate = State().polyFillMode != 2;
    if (flags == 1)
      Out("S\n");
    else if (flags == 2)
      Out(alternate ? "f*\n" : "f\n");
    else
      Out(alternate ? "b*\n" : "b\n");
  }
  EndPaint();
}

void CPDFDC::SetPixel(double x, double y, uint32_t color) {
  Synchronise();
  SetFillColor(color);
  Out(FormatReal(x, 2) + " " + FormatReal(y, 2) + " 1 1 re f\n");
}

void CPDFDC::WriteEofComment() { Out("%%EOF\n"); }

CBrushObject* CPDFDC::BrushAt(uint32_t index) {
  CGO* object = index & 0x80000000u ? m_stock.Get(index & 0x7FFFFFFFu) : GetObject(index);
  return object && object->GetKind() == CGO::Brush ? static_cast<CBrushObject*>(object) : nullptr;
}

std::string CPDFDC::RectOps(const std::array<int32_t, 4>& r) const {
  const CPdfPoint a = PageToUser(LogicalToPage(r[0], r[1])), b = PageToUser(LogicalToPage(r[2], r[3]));
  return FormatReal(std::min(a.x, b.x), 2) + " " + FormatReal(std::min(a.y, b.y), 2) + " " +
         FormatReal(std::abs(b.x - a.x), 2) + " " + FormatReal(std::abs(b.y - a.y), 2) + " re\n";
}

void CPDFDC::FillRects(const CRects& rects, CBrushObject* brush) {
  if (rects.empty() || !brush) return;
  EndText();
  Synchronise();
  CExtState& s = State();
  const uint32_t rop2 = s.rop2;
  CBrushObject fixed(0, CBrushObject::Solid, rop2 == 1 ? 0 : 0xFFFFFF, 0);
  CBrushObject* const previous = s.brush;
  s.brush = rop2 == 1 || rop2 == 16 ? &fixed : brush;
  // A hatch over an opaque background: the background first, as a plain fill.
  if (s.brush->style == CBrushObject::Hatched && s.bkMode == 2) {
    CBrushObject background(0, CBrushObject::Solid, s.bkColor, 0);
    const uint32_t kept = s.rop2;
    s.rop2 = 13;
    FillRects(rects, &background);
    s.rop2 = kept;
  }
  // A pattern fill keeps its setting inside a bracket of its own.
  const bool bracket = s.brush->style == CBrushObject::Hatched || IsBitmapBrush(s.brush->style);
  if (bracket) Out("q\n");
  int flags = 2;
  BeginPaint(flags);
  if (flags & 2) {
    std::string text;
    for (size_t i = 0; i < rects.size(); ++i) {
      text += RectOps(rects[i]);
      if ((i + 1) % 250 == 0 || i + 1 == rects.size()) text += bracket && i + 1 == rects.size() ? "f\nQ\n" : "f\n";
    }
    Out(text);
  } else if (bracket) {
    Out("Q\n");
  }
  if (bracket) m_patternFill = false;
  EndPaint();
  State().brush = previous;
}

void CPDFDC::ClipToRects(const CRects& rects, const std::function<void()>& draw) {
  EndText();
  Synchronise();
  std::string text = "q %ROP2 begin\n";
  for (const auto& r : rects) text += RectOps(r);
  Out(text + "W n\n");
  const CPDFState kept = m_pdf.back();
  draw();
  EndText();
  m_pdf.back() = kept;
  Out("Q %ROP2 end\n");
}

void CPDFDC::AxialShading(double x0, double y0, double x1, double y1, uint32_t c0, uint32_t c1, bool vertical) {
  Synchronise();
  const int mode = m_options.colorMode;
  CPdfDictionary* shading = Make<CPdfDictionary>();
  shading->AddInt("ShadingType", 2);
  shading->AddName("ColorSpace", mode >= 3 ? "DeviceGray" : "DeviceRGB");
  const std::string coords = vertical ? FormatReal(x0, 2) + " " + FormatReal(y0, 2) + " " + FormatReal(x0, 2) + " " + FormatReal(y1, 2)
                                      : FormatReal(x0, 2) + " " + FormatReal(y0, 2) + " " + FormatReal(x1, 2) + " " + FormatReal(y0, 2);
  shading->AddRaw("Coords", "[" + coords + "]");
  shading->AddRaw("Function", "<</FunctionType 2/Domain[0 1]/C0[" + Numbers(Components(mode, c0)) + "]/C1[" +
                                  Numbers(Components(mode, c1)) + "]/N 1>>");
  shading->AddRaw("Extend", "[true true]");
  const std::string name = m_contents->Page()->Resources()->FindOrAddResource(CPdfResources::Shading, shading);
  PushState();
  Out(FormatReal(std::min(x0, x1), 2) + " " + FormatReal(std::min(y0, y1), 2) + " " + FormatReal(std::abs(x1 - x0), 2) + " " +
      FormatReal(std::abs(y1 - y0), 2) + " re W n\n/" + name + " sh\n");
  PopState();
  m_usesShading = true;
}

void CPDFDC::FreeFormShading(const std::vector<std::array<double, 2>>& points, const std::vector<uint32_t>& colors) {
  if (points.empty()) return;
  Synchronise();
  const int mode = m_options.colorMode;
  double x0 = points[0][0], x1 = x0, y0 = points[0][1], y1 = y0;
  for (const auto& p : points) x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]), y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
  if (x1 == x0) x1 = x0 + 1;
  if (y1 == y0) y1 = y0 + 1;
  std::string data;
  auto put32 = [&](double v, double lo, double hi) {
    const uint32_t q = uint32_t(std::clamp((v - lo) / (hi - lo), 0.0, 1.0) * 4294967295.0);
    for (int s = 24; s >= 0; s -= 8) data += char(q >> s & 0xFF);
  };
  for (size_t i = 0; i < points.size(); ++i) {
    data += char(0);
    put32(points[i][0], x0, x1);
    put32(points[i][1], y0, y1);
    for (double c : Components(mode, colors[i])) data += char(std::lround(c * 255));
  }
  CPdfMeshStream* mesh = Make<CPdfMeshStream>(std::move(data));
  mesh->AddInt("ShadingType", 4);
  mesh->AddName("ColorSpace", mode >= 3 ? "DeviceGray" : "DeviceRGB");
  mesh->AddInt("BitsPerCoordinate", 32);
  mesh->AddInt("BitsPerComponent", 8);
  mesh->AddInt("BitsPerFlag", 8);
  std::string decode = "[" + FormatReal(x0, 2) + " " + FormatReal(x1, 2) + " " + FormatReal(y0, 2) + " " + FormatReal(y1, 2);
  for (size_t i = 0; i < Components(mode, 0).size(); ++i) decode += " 0 1";
  mesh->AddRaw("Decode", decode + "]");
  const std::string name = m_contents->Page()->Resources()->FindOrAddResource(CPdfResources::Shading, mesh);
  Out("/" + name + " sh\n");
  m_usesShading = true;
}

// The GDI object table.

void CPDFDC::AddObject(uint32_t index, std::unique_ptr<CGO> object) {
  if (index >= m_objects.size()) return;
  DeleteObject(index);
  m_objects[index] = std::move(object);
}

CGO* CPDFDC::GetObject(uint32_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }

void CPDFDC::DeleteObject(uint32_t index) {
  CGO* object = GetObject(index);
  if (!object) return;
  for (CExtState& s : m_ext) {
    if (s.pen == object) s.pen = nullptr;
    if (s.brush == object) s.brush = nullptr;
    if (s.font == object) s.font = nullptr;
    if (s.palette == object) s.palette = static_cast<CPaletteObject*>(m_stock.Get(15));
  }
  m_objects[index].reset();
}

void CPDFDC::SelectObject(uint32_t index) {
  CGO* object = index & 0x80000000u ? m_stock.Get(index & 0x7FFFFFFFu) : GetObject(index);
  if (!object) return;
  CExtState& s = State();
  switch (object->GetKind()) {
    case CGO::Pen: s.pen = static_cast<CPenObj*>(object); break;
    case CGO::Brush: s.brush = static_cast<CBrushObject*>(object); break;
    case CGO::Palette: s.palette = static_cast<CPaletteObject*>(object); break;
    case CGO::Font: s.font = static_cast<CFontObject*>(object); break;
    default: break;
  }
}
