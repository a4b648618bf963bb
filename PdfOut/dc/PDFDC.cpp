#include "dc/PDFDC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "emf/ClipRecords.h"
#include "pdf/PdfImage.h"

namespace {

constexpr double kEps = 0.000001;
constexpr double kPointsPerMm = 72 / 25.4;

// x' = a x + c y + e, y' = b x + d y + f; `first` applies before `second`.
CXForm Then(const CXForm& first, const CXForm& second) {
  const auto& [a1, b1, c1, d1, e1, f1] = first;
  const auto& [a2, b2, c2, d2, e2, f2] = second;
  return {a1 * a2 + b1 * c2, a1 * b2 + b1 * d2, c1 * a2 + d1 * c2, c1 * b2 + d1 * d2,
          e1 * a2 + f1 * c2 + e2, e1 * b2 + f1 * d2 + f2};
}

bool IsIdentity(const CXForm& m) {
  static const CXForm kIdentity{1, 0, 0, 1, 0, 0};
  for (size_t i = 0; i < 6; ++i)
    if (std::abs(m[i] - kIdentity[i]) > kEps) return false;
  return true;
}

// Invertible and finite: a transform that can stand in a "cm".
bool IsUsable(const CXForm& m) {
  for (double v : m)
    if (!std::isfinite(v)) return false;
  const double det = m[0] * m[3] - m[1] * m[2];
  return std::isfinite(det) && det != 0;
}

CPdfPoint Map(const CXForm& m, double x, double y) { return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]}; }

CPdfPoint Inverse(const CXForm& m, CPdfPoint p) {
  const double det = m[0] * m[3] - m[1] * m[2];
  if (det == 0 || !std::isfinite(det)) return p;
  const double x = p.x - m[4], y = p.y - m[5];
  return {(x * m[3] - y * m[2]) / det, (y * m[0] - x * m[1]) / det};
}

std::string Matrix(const CXForm& m) {
  std::string text;
  for (double v : m) AppendReal(text, v, 6), text += ' ';
  return text + "cm\n";
}

Gdiplus::CombineMode Combine(int mode) {
  switch (mode) {
    case 2: return Gdiplus::CombineModeUnion;
    case 3: return Gdiplus::CombineModeXor;
    case 4: return Gdiplus::CombineModeExclude;
    case 5: return Gdiplus::CombineModeReplace;
    default: return Gdiplus::CombineModeIntersect;
  }
}

}  // namespace

void CClipTracker::Restore() {
  if (m_saved.empty()) return;
  m_clip = m_saved.back();
  m_saved.pop_back();
}

void CClipTracker::Combine(const Gdiplus::GraphicsPath& path, int mode) {
  const Gdiplus::Region area(&path);
  switch (::Combine(mode)) {
    case Gdiplus::CombineModeUnion: m_clip.Union(area); break;
    case Gdiplus::CombineModeXor: m_clip.Xor(&area); break;
    case Gdiplus::CombineModeExclude: m_clip.Exclude(area); break;
    case Gdiplus::CombineModeReplace: m_clip = area; break;
    default: m_clip.Intersect(area); break;
  }
}

bool CExtState::YDown() const {
  if (mapMode == 1) return true;
  if (mapMode >= 2 && mapMode <= 6) return false;
  return winExtY * vpExtY >= 0;
}

void CPDFEmfContents::BeforeEntries() {
  CPdfResources* resources = Page()->Resources();
  for (const char* set : {"PDF", "Text", "ImageB", "ImageI", "ImageC"}) resources->AddProcSet(set);
  const CPdfOptions& options = m_dc->Options();
  if (options.compress) SetFlate(options.ascii85, options.ascii85, 4096);
}

namespace {

// The operators go through the filter in pieces of this size, the last one marked.
constexpr size_t kPiece = 4096;
// What a playing page holds before its whole pieces are filtered.
constexpr size_t kHeldText = size_t(1) << 18;

}  // namespace

void CPDFEmfContents::Feed() {
  if (!m_text || m_text->size() < kHeldText) return;
  std::string* playing = Holder()->SetCurrentStream(m_stream);
  size_t at = 0;
  // A piece at least stays for the end, so the pieces and the last one's mark fall as they would
  // for the whole text.
  while (m_text->size() - at > kPiece) {
    WriteFiltered(m_text->data() + at, kPiece, false);
    at += kPiece;
  }
  Holder()->SetCurrentStream(playing);
  m_text->erase(0, at);
}

void CPDFEmfContents::WriteData() {
  if (!Filter()) return m_dc->PlayContents();
  std::string text;
  std::string* previous = Holder()->SetCurrentStream(&text);
  m_text = &text, m_stream = previous;
  try {
    m_dc->PlayContents();
  } catch (...) {
    Holder()->SetCurrentStream(previous);
    m_text = m_stream = nullptr;
    throw;
  }
  Holder()->SetCurrentStream(previous);
  m_text = m_stream = nullptr;
  size_t at = 0;
  do {
    const size_t piece = std::min(kPiece, text.size() - at);
    WriteFiltered(text.data() + at, piece, at + piece == text.size());
    at += piece;
  } while (at < text.size());
}

CPDFDC::CPDFDC() { ResetStates(); }

CPDFDC::~CPDFDC() = default;

void CPDFDC::ResetStates() {
  m_ext.assign(1, CExtState());
  m_ext.back().pen = static_cast<CPenObj*>(m_stock.Get(7));
  m_ext.back().brush = static_cast<CBrushObject*>(m_stock.Get(0));
  m_ext.back().palette = static_cast<CPaletteObject*>(m_stock.Get(15));
  m_pdf.assign(1, CPDFState());
  m_trackers.assign(1, CClipTracker());
}

bool CPDFDC::AddMetafilePage(const std::string& path, const double* paper) {
  return m_emf.Load(path) && AddPage(paper);
}

bool CPDFDC::AddMetafileBytes(const std::vector<uint8_t>& bytes, const double* paper) {
  return m_emf.LoadBytes(bytes) && AddPage(paper);
}

CPdfPoint CPDFDC::FramePoints(bool upperRight) const {
  const RECTL& f = m_emf.Header().rclFrame;
  const double x = upperRight ? std::max(f.left, f.right + 1) : std::min(f.left, f.right + 1);
  const double y = upperRight ? std::max(f.top, f.bottom + 1) : std::min(f.top, f.bottom + 1);
  return {x / 100 * kPointsPerMm, y / 100 * kPointsPerMm};
}

double CPDFDC::FrameFlip() const { return FramePoints(false).y + FramePoints(true).y; }

void CPDFDC::SetPageMargins(double left, double top, double right, double bottom) {
  const double given[4] = {left, top, right, bottom};
  for (int i = 0; i < 4; ++i) m_margins[i] = std::isfinite(given[i]) && given[i] > 0 ? given[i] : 0;
}

bool CPDFDC::AddPage(const double* paper) {
  const CPdfPoint lo = FramePoints(false), hi = FramePoints(true);
  m_paperSize = paper != nullptr;
  m_pageW = paper ? paper[0] * 72 : hi.x - lo.x;
  m_pageH = paper ? paper[1] * 72 : hi.y - lo.y;
  m_place[0] = m_place[1] = 1, m_place[2] = m_place[3] = 0;
  const double innerW = m_pageW - (m_margins[0] + m_margins[2]) * 72, innerH = m_pageH - (m_margins[1] + m_margins[3]) * 72;
  if (paper && innerW > 0 && innerH > 0 && (innerW < m_pageW || innerH < m_pageH))
    m_place[0] = innerW / m_pageW, m_place[1] = innerH / m_pageH, m_place[2] = m_margins[0] * 72, m_place[3] = m_margins[3] * 72;
  if (!HeaderWritten()) WriteHeader(m_options.version);
  m_suppress = true;
  m_regionClipping = false;
  // A whole-page raster needs no analysis of the records, unless it cannot be made.
  m_wholeRaster = false;
  if (m_options.renderMode == 3) m_info.MakeRaster();
  bool whole = m_options.renderMode == 3 && m_info.Raster();
  if (!whole) Play();
  // A page with something PDF cannot draw at all becomes one image, when the raster can be made.
  if (!whole && m_wholeRaster) {
    m_info.MakeRaster();
    if (m_info.Raster()) m_options.renderMode = 3, whole = true;
  }
  m_suppress = false;
  m_info.RenderRaster();
  if (!whole) m_info.CreateFonts();
  m_boxW = std::ceil(m_pageW), m_boxH = std::ceil(m_pageH);
  CPdfPage* page = Make<CPdfPage>(Catalog()->Pages(), 0, 0, m_boxW, m_boxH);
  m_contents = Make<CPDFEmfContents>(page, this);
  m_contents->Write(Output());
  WriteReadyObjects();
  Flush();
  m_lastPage = page;
  ++m_pageCount;
  m_contents = nullptr;
  m_info.ReleaseRaster();
  m_options.renderMode = 2;
  return true;
}

CPdfPoint CPDFDC::LinkOnPage(double x, double y, bool fromBottom) const {
  // Measured on the paper already.
  if (fromBottom) return PlaceOnPage({x * 72, y * 72});
  // As the page's drawing is placed: flipped within the frame, then fitted to the paper.
  const CPdfPoint lo = FramePoints(false), hi = FramePoints(true);
  const double sx = m_paperSize ? m_pageW / (hi.x - lo.x) : 1, sy = m_paperSize ? m_pageH / (hi.y - lo.y) : 1;
  return PlaceOnPage({sx * (x * 72 - lo.x), sy * (hi.y - y * 72)});
}

CPdfPage* CPDFDC::CurrentPage() const { return m_contents ? m_contents->Page() : nullptr; }

std::string CPDFDC::SaveToBytes() {
  std::string file = Finish();
  if ((m_usesShading || m_usesTransparency) && file.size() > 7) file[7] = '4';
  return file;
}

bool CPDFDC::FinishStream() {
  if (!Sink() || !HeaderWritten()) return false;
  Finish();
  // The header's minor version, written before any page asked for more.
  if ((m_usesShading || m_usesTransparency) && !SinkFailed()) return Sink()->Patch(7, "4", 1);
  return !SinkFailed();
}

CPdfObj* CPDFDC::ExtGState() {
  if (!m_extGState) m_extGState = Make<CPdfExtGState>(true);
  return m_extGState;
}

void CPDFDC::Out(std::string_view text) {
  if (!m_suppress) CurrentStream()->append(text);
}

void CPDFDC::OutReals(std::initializer_list<double> values, int decimals, std::string_view tail) {
  if (m_suppress) return;
  std::string& out = *CurrentStream();
  bool first = true;
  for (double v : values) {
    if (!first) out += ' ';
    AppendReal(out, v, decimals);
    first = false;
  }
  out += tail;
}

void CPDFDC::WriteReal(double value, int decimals, bool blank) { Out(FormatReal(value, decimals) + (blank ? " " : "")); }

// A text object holds no "q" or "Q": an open one is closed first.
void CPDFDC::PushState() {
  EndText();
  Out("q\n");
  m_pdf.push_back(m_pdf.back());
}

void CPDFDC::PopState() {
  if (m_pdf.size() <= 1) return;
  EndText();
  Out("Q\n");
  m_pdf.pop_back();
}

void CPDFDC::PlayContents() { Play(); }

void CPDFDC::Play() {
  ResetStates();
  m_objects.clear();
  m_objects.resize(m_emf.Header().nHandles);
  if (!m_suppress) {
    CPdfResources* resources = m_contents->Page()->Resources();
    Out("/" + resources->FindOrAddResource(CPdfResources::ExtGState, ExtGState()) + " gs\n");
    const char* space = m_options.colorMode >= 3 ? "/DeviceGray" : "/DeviceRGB";
    Out(std::string(space) + " CS\n" + space + " cs\n");
    WriteColor(0, "SC");
    WriteColor(0, "sc");
    const CPdfPoint lo = FramePoints(false), hi = FramePoints(true);
    if (m_place[0] != 1 || m_place[1] != 1)
      Out(FormatReal(m_place[0], 6) + " 0 0 " + FormatReal(m_place[1], 6) + " " + FormatReal(m_place[2], 2) + " " +
          FormatReal(m_place[3], 2) + " cm\n");
    if (m_paperSize) {
      Out(FormatReal(m_pageW / (hi.x - lo.x), 6) + " 0 0 " + FormatReal(m_pageH / (hi.y - lo.y), 6) + " 0 0 cm\n");
    }
    const double flipLow = FrameFlip() - hi.y;
    if (lo.x != 0 || flipLow != 0) Out("1 0 0 1 " + FormatReal(-lo.x, 2) + " " + FormatReal(-flipLow, 2) + " cm\n");
    Out(FormatReal(lo.x, 2) + " " + FormatReal(flipLow, 2) + " " + FormatReal(hi.x - lo.x, 2) + " " +
        FormatReal(hi.y - lo.y, 2) + " re W* n\n");
    if (m_options.whitePage)
      Out("1 g " + FormatReal(lo.x, 2) + " " + FormatReal(flipLow, 2) + " " + FormatReal(hi.x - lo.x, 2) + " " +
          FormatReal(hi.y - lo.y, 2) + " re f\n");
    if (m_options.renderMode == 3 && m_info.Raster()) return PlaceRaster(lo.x, flipLow, hi.x - lo.x, hi.y - lo.y);
  }
  PushState();
  PushState();
  const auto& records = m_emf.Records();
  try {
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i]->IsSkipped()) continue;
      size_t next = i + 1;
      while (next < records.size() && records[next]->IsSkipped()) ++next;
      const CEmfRecord* following = next < records.size() ? records[next].get() : nullptr;
      if (!records[i]->Play(*this, following)) break;
      if (!following || !following->KeepsTextOpen()) EndText();
      if (m_contents && !m_suppress) m_contents->Feed();
    }
  } catch (const std::exception&) {
    // The page keeps what was written before the failure.
  }
  EndText();
  // Every level opened on the page is closed, however the saves and restores were nested.
  while (m_pdf.size() > 1) PopState();
  m_objects.clear();
  ResetStates();
}

// The whole-page raster over the frame; its rows run bottom-up.
void CPDFDC::PlaceRaster(double x, double y, double w, double h) {
  const CImgPtr img(m_info.Raster()->GetPixels());
  if (!img) return;
  CPdfImage* image = Make<CPdfImage>(*this, *img);
  Out("q\n" + FormatReal(w, 2) + " 0 0 " + FormatReal(-h, 2) + " " + FormatReal(x, 2) + " " + FormatReal(y + h, 2) + " cm\n/" +
      image->GetResourceName(PageResources()) + " Do\nQ\n");
}

CPdfResources* CPDFDC::PageResources() const { return m_contents->Page()->Resources(); }

// Coordinates.

CXForm CPDFDC::LogicalToPageMatrix() const {
  const CExtState& s = m_ext.back();
  const ENHMETAHEADER& h = m_emf.Header();
  const CXForm world = s.world ? *s.world : CXForm{1, 0, 0, 1, 0, 0};
  const std::array<double, 14> state{s.vpExtX,  s.vpExtY,  s.winExtX, s.winExtY, s.vpOrgX,  s.vpOrgY,  s.winOrgX,
                                     s.winOrgY, world[0], world[1], world[2], world[3], world[4], world[5]};
  const std::array<int32_t, 8> header{h.szlMillimeters.cx, h.szlMillimeters.cy, h.szlDevice.cx,  h.szlDevice.cy,
                                      h.rclFrame.left,     h.rclFrame.top,      h.rclFrame.right, h.rclFrame.bottom};
  // Compared bit for bit: a zero's sign or a NaN makes the matrix again.
  if (m_mapping.made && std::memcmp(state.data(), m_mapping.state.data(), sizeof state) == 0 &&
      header == m_mapping.header)
    return m_mapping.matrix;
  const double kx = s.vpExtX / (s.winExtX ? s.winExtX : 1), ky = s.vpExtY / (s.winExtY ? s.winExtY : 1);
  const CXForm view{kx, 0, 0, ky, s.vpOrgX - s.winOrgX * kx, s.vpOrgY - s.winOrgY * ky};
  const double sx = double(std::max(1, h.szlMillimeters.cx)) / std::max(1, h.szlDevice.cx) * kPointsPerMm;
  const double sy = double(std::max(1, h.szlMillimeters.cy)) / std::max(1, h.szlDevice.cy) * kPointsPerMm;
  const CXForm page{sx, 0, 0, -sy, 0, FrameFlip()};
  m_mapping = {state, header, true, Then(Then(world, view), page)};
  return m_mapping.matrix;
}

CPdfPoint CPDFDC::LogicalToPage(double x, double y) const { return Map(LogicalToPageMatrix(), x, y); }

CPdfPoint CPDFDC::PageToUser(CPdfPoint p) const { return Inverse(m_pdf.back().ctm, p); }

// Saving and mapping.

void CPDFDC::SaveDC() {
  m_ext.push_back(m_ext.back());
  if (m_regionClipping) {
    m_trackers.back().Save();
    return;
  }
  PopState();
  PushState();
  PushState();
}

void CPDFDC::RestoreDC(int count) {
  const size_t levels = std::min<size_t>(count >= 0 ? 1 : size_t(-int64_t(count)), m_ext.size() - 1);
  if (levels == 0) return;  // nothing was saved: the restore is ignored
  PopState();
  for (size_t i = 0; i < levels; ++i) {
    m_ext.pop_back();
    if (m_regionClipping)
      m_trackers.back().Restore();
    else
      PopState();
  }
  PushState();
  State().dirty = true;
  if (m_regionClipping) State().clipDirty = true;
}

void CPDFDC::SetMapMode(int mode) {
  CExtState& s = State();
  if (mode == s.mapMode) return;
  s.dirty = true;
  s.vpExtX = s.vpExtY = s.winExtX = s.winExtY = 1;
  s.extentsSettable = s.extentSet = false;
  s.mapMode = mode;
  if (mode == 7 || mode == 8) {
    s.extentsSettable = true;
    return;
  }
  static const double kUnitsPerMm[] = {10, 100, 3.937007874015748, 39.37007874015748, 56.69291338582678};
  if (mode < 2 || mode > 6) {
    s.mapMode = 1;
    return;
  }
  const ENHMETAHEADER& h = m_emf.Header();
  s.vpExtX = double(std::max(1, h.szlDevice.cx)) / std::max(1, h.szlMillimeters.cx);
  s.vpExtY = -double(std::max(1, h.szlDevice.cy)) / std::max(1, h.szlMillimeters.cy);
  s.winExtX = s.winExtY = kUnitsPerMm[mode - 2];
}

void CPDFDC::SetViewportOrg(double x, double y) {
  CExtState& s = State();
  if (std::lround(s.vpOrgX) == std::lround(x) && std::lround(s.vpOrgY) == std::lround(y)) return;
  s.vpOrgX = x, s.vpOrgY = y, s.dirty = true;
}

void CPDFDC::SetWindowOrg(double x, double y) {
  CExtState& s = State();
  if (std::lround(s.winOrgX) == std::lround(x) && std::lround(s.winOrgY) == std::lround(y)) return;
  s.winOrgX = x, s.winOrgY = y, s.dirty = true;
}

void CPDFDC::SetViewportExt(double x, double y) {
  CExtState& s = State();
  if (!s.extentsSettable || x == 0 || y == 0) return;
  s.extentSet = true;
  if (std::lround(s.vpExtX) == x && std::lround(s.vpExtY) == y) return;
  s.vpExtX = x, s.vpExtY = y, s.dirty = true;
}

void CPDFDC::SetWindowExt(double x, double y) {
  CExtState& s = State();
  if (!s.extentsSettable || x == 0 || y == 0) return;
  s.extentSet = true;
  if (std::lround(s.winExtX) == x && std::lround(s.winExtY) == y) return;
  s.winExtX = x, s.winExtY = y, s.dirty = true;
}

void CPDFDC::ScaleViewportExt(double fx, double fy) {
  CExtState& s = State();
  if (!s.extentsSettable || !s.extentSet || fx == 0 || fy == 0) return;
  s.vpExtX *= fx, s.vpExtY *= fy, s.dirty = true;
}

void CPDFDC::ScaleWindowExt(double fx, double fy) {
  CExtState& s = State();
  if (!s.extentsSettable || !s.extentSet || fx == 0 || fy == 0) return;
  s.winExtX *= fx, s.winExtY *= fy, s.dirty = true;
}

void CPDFDC::SetWorldTransform(const CXForm& m) {
  if (!IsUsable(m)) return;  // a singular or broken transform leaves the state as it is
  State().world = IsIdentity(m) ? std::nullopt : std::optional<CXForm>(m);
  State().dirty = true;
}

void CPDFDC::ModifyWorldTransform(const CXForm& m, int mode) {
  const CXForm current = State().world ? *State().world : CXForm{1, 0, 0, 1, 0, 0};
  CXForm product;
  if (mode == 1)
    product = CXForm{1, 0, 0, 1, 0, 0};
  else if (mode == 2)
    product = Then(m, current);
  else if (mode == 3)
    product = Then(current, m);
  else
    return;
  SetWorldTransform(product);
}

// Clipping.

void CPDFDC::NoteDrawn(const std::array<double, 4>* ink) {
  if (State().clip) State().clip->NoteDrawnUnder(*this, State().dirty, ink);
}

Gdiplus::GraphicsPath CPDFDC::PathInPage() const {
  std::vector<Gdiplus::PointF> points;
  std::vector<BYTE> types;
  m_ext.back().path.Emit([&](char op, const CPdfPoint* p, int count) {
    if (op == 'h') {
      if (!types.empty()) types.back() |= Gdiplus::PathPointTypeCloseSubpath;
      return;
    }
    const BYTE type = op == 'm' ? Gdiplus::PathPointTypeStart : op == 'l' ? Gdiplus::PathPointTypeLine : Gdiplus::PathPointTypeBezier;
    for (int i = 0; i < count; ++i) points.emplace_back(float(p[i].x), float(p[i].y)), types.push_back(type);
  });
  return Gdiplus::GraphicsPath(points.data(), types.data(), int(points.size()),
                               m_ext.back().polyFillMode == 2 ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate);
}

void CPDFDC::WriteClipPath(const char* op) {
  PopState();
  // A path without figures clips everything away, as an empty region does.
  if (State().path.HasFigures())
    EmitPath();
  else
    Out("0 0 0 0 re\n");
  Out(std::string(op) + " n\n");
  PushState();
  State().dirty = true;
}

void CPDFDC::IntersectClipRect(double l, double t, double r, double b) {
  const CPdfPoint p[4] = {LogicalToPage(l, t), LogicalToPage(r, t), LogicalToPage(r, b), LogicalToPage(l, b)};
  if (m_regionClipping) {
    Gdiplus::GraphicsPath quad;
    for (int i = 0; i < 4; ++i) quad.AddLine(float(p[i].x), float(p[i].y), float(p[(i + 1) % 4].x), float(p[(i + 1) % 4].y));
    quad.CloseFigure();
    m_trackers.back().Combine(quad, 1);
    State().clipDirty = true;
    return;
  }
  PopState();
  OutReals({p[0].x, p[0].y}, 2, " m\n");
  for (int i = 1; i < 4; ++i) OutReals({p[i].x, p[i].y}, 2, " l\n");
  Out("h\nW* n\n");
  PushState();
  State().dirty = true;
}

void CPDFDC::ExcludeClipRect(double l, double t, double r, double b) {
  const CPdfPoint p[4] = {LogicalToPage(l, t), LogicalToPage(r, t), LogicalToPage(r, b), LogicalToPage(l, b)};
  if (m_regionClipping) {
    Gdiplus::GraphicsPath quad;
    for (int i = 0; i < 4; ++i) quad.AddLine(float(p[i].x), float(p[i].y), float(p[(i + 1) % 4].x), float(p[(i + 1) % 4].y));
    quad.CloseFigure();
    m_trackers.back().Combine(quad, 4);
    State().clipDirty = true;
    return;
  }
  double x0 = FramePoints(false).x, y0 = FrameFlip() - FramePoints(true).y;
  double x1 = FramePoints(true).x, y1 = FrameFlip() - FramePoints(false).y;
  for (const auto& q : p) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  PopState();
  Out(FormatReal(x0, 2) + " " + FormatReal(y0, 2) + " " + FormatReal(x1 - x0, 2) + " " + FormatReal(y1 - y0, 2) + " re\n");
  Out(FormatReal(p[0].x, 2) + " " + FormatReal(p[0].y, 2) + " m\n");
  for (int i = 1; i < 4; ++i) Out(FormatReal(p[i].x, 2) + " " + FormatReal(p[i].y, 2) + " l\n");
  Out("h\nW* n\n");
  PushState();
  State().dirty = true;
}

void CPDFDC::SelectClipPath(int mode) {
  if (m_regionClipping) {
    m_trackers.back().Combine(PathInPage(), mode);
    State().clipDirty = true;
    return;
  }
  WriteClipPath(State().polyFillMode == 2 ? "W" : "W*");
}

void CPDFDC::SelectClipRegion(const std::vector<std::array<int32_t, 4>>& rects, int mode) {
  const ENHMETAHEADER& h = m_emf.Header();
  const double sx = double(std::max(1, h.szlMillimeters.cx)) / std::max(1, h.szlDevice.cx) * kPointsPerMm;
  const double sy = double(std::max(1, h.szlMillimeters.cy)) / std::max(1, h.szlDevice.cy) * kPointsPerMm;
  if (m_regionClipping) {
    if (mode == 5 && rects.empty()) {
      m_trackers.back().Remove();
    } else {
      Gdiplus::GraphicsPath area;
      for (const auto& r : rects)
        area.AddRectangle(Gdiplus::RectF(float(r[0] * sx), float(FrameFlip() - r[3] * sy), float((r[2] - r[0]) * sx),
                                         float((r[3] - r[1]) * sy)));
      m_trackers.back().Combine(area, mode);
    }
    State().clipDirty = true;
    return;
  }
  if (rects.empty()) return;
  PopState();
  const CXForm toPage{sx, 0, 0, -sy, 0, FrameFlip()};
  Out(Matrix(toPage));
  for (const auto& r : rects) {
    const double x0 = std::min(r[0], r[2]), y0 = std::min(r[1], r[3]);
    Out(FormatReal(x0, 2) + " " + FormatReal(y0, 2) + " " + FormatReal(std::abs(double(r[2]) - r[0]), 2) + " " +
        FormatReal(std::abs(double(r[3]) - r[1]), 2) + " re\n");
  }
  Out("W* n\n");
  PushState();
  State().dirty = true;
}

void CPDFDC::OffsetClipRgn(double dx, double dy) {
  if (!m_regionClipping) return;
  const CPdfPoint o = LogicalToPage(0, 0), d = LogicalToPage(dx, dy);
  m_trackers.back().Offset(d.x - o.x, d.y - o.y);
  State().clipDirty = true;
}

void CPDFDC::SetMetaRgn() {}

void CPDFDC::ApplyRegionClip() {
  if (!m_regionClipping || !State().clipDirty) return;
  while (m_pdf.size() > 1) PopState();
  PushState();
  const Gdiplus::Region& clip = m_trackers.back().Clip();
  if (!clip.IsInfinite()) {
    const Gdiplus::GraphicsPath& outline = clip.Path();
    const auto& points = outline.Points();
    const auto& types = outline.Types();
    if (points.empty()) Out("0 0 m h\n");
    for (size_t i = 0; i < points.size(); ++i) {
      const BYTE type = types[i] & Gdiplus::PathPointTypePathTypeMask;
      OutReals({points[i].X, points[i].Y}, 2,
               type == Gdiplus::PathPointTypeStart ? " m\n" : type == Gdiplus::PathPointTypeLine ? " l\n" : " ");
      if (type == Gdiplus::PathPointTypeBezier && (i + 1 < points.size()) &&
          (types[i + 1] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier) {
        OutReals({points[i + 1].X, points[i + 1].Y}, 2, " ");
        if (i + 2 < points.size()) OutReals({points[i + 2].X, points[i + 2].Y}, 2, "");
        Out(" c\n");
        i += 2;
      }
      if (i < types.size() && (types[i] & Gdiplus::PathPointTypeCloseSubpath)) Out("h\n");
    }
    Out(outline.GetFillMode() == Gdiplus::FillModeWinding ? "W n\n" : "W* n\n");
  }
  PushState();
  State().clipDirty = false;
  State().dirty = true;
}
