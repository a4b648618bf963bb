#pragma once
// The drawing context of one PDF document: it loads each page's metafile, plays its records
// twice (an analysis pass with output suppressed, then the output pass) and writes PDF content
// operators, keeping an emulated GDI state and the PDF graphics state as last written. It is also
// the holder of every PDF object of the document.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "dc/FontManager.h"
#include "dc/PathList.h"
#include "emf/Emf.h"
#include "emf/GdiObjects.h"
#include "pdf/ImageCache.h"
#include "pdf/PdfDocument.h"
#include "platform/gdi/Region.h"

class CEmfClipRecord;
class CPDFEmfContents;
class ILinkTargets;
class CPdfHatchPattern;
class CPdfImagePattern;

struct CPdfOptions {
  int renderMode = 2;
  double rasterResolution = 288.0;
  int version = 2;
  int colorMode = 0;  // 0 colour, 1 negative, 2 grays inverted, 3 gray, 4 inverted gray
  bool whitePage = false;
  int jpegLevel = 1;  // 0 no encoding of direct-colour images, 1 to 5 JPEG qualities, other Flate
  static constexpr int kFlateImages = 6;
  int faxCoding = 2;
  bool compress = true;
  bool ascii85 = true;
  int fontEmbedding = 1;
  std::string rasterFolder;  // the page raster's backing; empty: the system's temporary folder

  // Image compression on: JPEG photos and fax-coded two-colour bitmaps; off: photos Flate-coded
  // (still lossless, and far smaller than raw rows) and palette bitmaps unencoded.
  void SetImageCompression(bool on);
  // Colour components of a written pixel: 1 in the gray modes and for a gray-only image in
  // mode 2, else 3.
  int GetComponents(bool grayOnly) const;
  // One pixel in the colour mode, from red, green, blue (`bgr`: blue, green, red); returns the
  // number of bytes written to `out`.
  int Convert(const uint8_t* pixel, bool bgr, bool grayOnly, uint8_t* out) const;
  // A row of 24-bit pixels; `out` gets components × pixels bytes.
  void ConvertRow(const uint8_t* row, size_t pixels, bool bgr, bool grayOnly, std::vector<uint8_t>& out) const;
};

// eM11, eM12, eM21, eM22, eDx, eDy.
using CXForm = std::array<double, 6>;

// The clip as GDI combines regions, for the clips one PDF clip path cannot follow.
class CClipTracker {
public:
  void Save() { m_saved.push_back(m_clip); }
  void Restore();
  void Combine(const Gdiplus::GraphicsPath& path, int mode);
  void Remove() { m_clip.MakeInfinite(); }
  void Offset(double dx, double dy) { m_clip.Translate(float(dx), float(dy)); }
  const Gdiplus::Region& Clip() const { return m_clip; }

private:
  Gdiplus::Region m_clip;
  std::vector<Gdiplus::Region> m_saved;
};

struct CExtState {
  bool dirty = true;
  bool extentsSettable = false, extentSet = false;
  int mapMode = 1;
  double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
  double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
  std::optional<CXForm> world;
  bool clipDirty = true;
  CEmfClipRecord* clip = nullptr;
  int arcDirection = 1;
  CPathList path;
  uint32_t bkColor = 0xFFFFFF, bkMode = 2, rop2 = 13, textColor = 0, textAlign = 0;
  int32_t brushOrgX = 0, brushOrgY = 0;
  uint32_t polyFillMode = 1, stretchMode = 1, mapperFlags = 0;
  double miterLimit = 10.0;
  CPenObj* pen = nullptr;
  CBrushObject* brush = nullptr;
  CPaletteObject* palette = nullptr;
  CFontObject* font = nullptr;
  bool YDown() const;
};

struct CPDFState {
  int64_t strokeColor = 0, fillColor = 0;
  double lineWidth = -1;
  int lineCap = 0, lineJoin = 0;
  double miterLimit = 10.0;
  double dashPhase = 0;
  std::vector<double> dash;
  CXForm ctm{1, 0, 0, 1, 0, 0};
  std::string fontName;
  double fontSize = -1;
};

class CPDFDC : public CPdfHolder {
public:
  CPDFDC();
  ~CPDFDC() override;

  CPdfOptions& Options() { return m_options; }
  // One page per metafile file; `paper` in inches, or none for the metafile's frame.
  bool AddMetafilePage(const std::string& path, const double* paper);
  // The same for a metafile already in memory.
  bool AddMetafileBytes(const std::vector<uint8_t>& bytes, const double* paper);
  // Margins in inches (left, top, right, bottom) that the pages of a given paper keep free: the
  // content is fitted into the rest. Margins that leave nothing of the paper are not kept.
  void SetPageMargins(double left, double top, double right, double bottom);
  // A point of the page's drawing (points, from the paper's lower left) where it lies on the page.
  CPdfPoint PlaceOnPage(CPdfPoint p) const { return {m_place[0] * p.x + m_place[2], m_place[1] * p.y + m_place[3]}; }
  // A link's corner where it lies on the page: in inches from the drawing's top left, as a chart
  // measures it, or `fromBottom` from the paper's bottom left, as the book pages measure theirs.
  CPdfPoint LinkOnPage(double x, double y, bool fromBottom) const;
  // The whole file, or empty when no page was added.
  std::string SaveToBytes();
  // From here on each finished page goes to `sink` (not owned), and FinishStream hands it the
  // rest; false when no page was added or the sink failed.
  void StreamTo(IPdfSink* sink) { CPdfHolder::StreamTo(sink); }
  bool FinishStream();
  CPdfPage* LastPage() const { return m_lastPage; }
  // The page whose content is being written, or none.
  CPdfPage* CurrentPage() const;
  // Where links inside the document lead; none leaves them without an action.
  void SetLinkTargets(const ILinkTargets* targets) { m_linkTargets = targets; }
  const ILinkTargets* LinkTargets() const { return m_linkTargets; }
  // The resources of the page being played, where its images are named.
  CPdfResources* PageResources() const;
  int PageCount() const { return m_pageCount - 1; }
  // The page being written, in points.
  double PageWidth() const { return m_pageW; }
  double PageHeight() const { return m_pageH; }

  // The pass being run.
  bool IsAnalysis() const { return m_suppress; }
  // Analysis pass: the page holds something PDF cannot draw, and is drawn as one raster image.
  void MarkWholeRaster() { m_wholeRaster = m_wholeRaster || m_suppress; }
  CExtState& State() { return m_ext.back(); }
  const CEmf& Emf() const { return m_emf; }

  void SaveDC();
  void RestoreDC(int count);
  void SetMapMode(int mode);
  void SetViewportOrg(double x, double y);
  void SetWindowOrg(double x, double y);
  void SetViewportExt(double x, double y);
  void SetWindowExt(double x, double y);
  void ScaleViewportExt(double fx, double fy);
  void ScaleWindowExt(double fx, double fy);
  void SetWorldTransform(const CXForm& m);
  void ModifyWorldTransform(const CXForm& m, int mode);

  // Clips, all in logical units.
  void IntersectClipRect(double l, double t, double r, double b);
  void ExcludeClipRect(double l, double t, double r, double b);
  void SelectClipPath(int mode);
  void SelectClipRegion(const std::vector<std::array<int32_t, 4>>& rects, int mode);
  void OffsetClipRgn(double dx, double dy);
  void SetMetaRgn();
  // Set by the analysis pass when a clip needs region arithmetic.
  void SetRegionClipping(bool on) { m_regionClipping = on; }
  bool RegionClipping() const { return m_regionClipping; }
  // Something is drawn under the clip; `ink` (page points, left, bottom, right, top) bounds it
  // where it is known.
  void NoteDrawn(const std::array<double, 4>* ink = nullptr);

  // The handle table.
  void AddObject(uint32_t index, std::unique_ptr<CGO> object);
  void DeleteObject(uint32_t index);
  void SelectObject(uint32_t index);
  CGO* GetObject(uint32_t index) const;

  // Coordinates.
  CPdfPoint LogicalToPage(double x, double y) const;
  CPdfPoint PageToUser(CPdfPoint p) const;

  // Paths (logical units).
  void BeginPath();
  void EndPath();
  void AbortPath();
  void MoveTo(double x, double y);
  void PathLineTo(double x, double y);
  void PathBezierTo(const double* xy);
  void CloseFigure(bool closed);
  void AddRectangle(double l, double t, double r, double b);
  void AddRoundRect(double l, double t, double r, double b, double w, double h);
  void AddEllipse(double l, double t, double r, double b);
  // kind 0 arc, 1 chord, 2 pie; `join` joins the arc to the current position.
  void AddArc(double l, double t, double r, double b, double sx, double sy, double ex, double ey, int kind,
              bool join = false);
  void AddAngleArc(double cx, double cy, double radius, double start, double sweep);

  // Painting: flags 1 stroke, 2 fill, 3 both.
  void PaintPath(int flags);
  void SetPixel(double x, double y, uint32_t color);
  // Rectangle meshes from lower-left to upper-right in logical units with their colours;
  // `vertical` runs the colours along y.
  void AxialShading(double x0, double y0, double x1, double y1, uint32_t c0, uint32_t c1, bool vertical);
  // Triangles of three logical points with their colours.
  void FreeFormShading(const std::vector<std::array<double, 2>>& points, const std::vector<uint32_t>& colors);
  void WriteEofComment();
  // Region rectangles: left, top, right, bottom in logical units.
  using CRects = std::vector<std::array<int32_t, 4>>;
  // Fills the rectangles with `brush` as the state's ROP2 1 (black), 4 (inverted), 13 or 16
  // (white) asks; "f" follows every 250th rectangle and the last.
  void FillRects(const CRects& rects, CBrushObject* brush);
  // `draw` clipped to the rectangles, in a bracket of its own.
  void ClipToRects(const CRects& rects, const std::function<void()>& draw);
  // The brush of a handle, or of a stock object when the top bit is set; null for none.
  CBrushObject* BrushAt(uint32_t index);

  // "q" and "Q"; colours as they are written; the clip and the logical-to-page transform
  // written out before painting.
  void PushState();
  void PopState();
  void SetStrokeColor(uint32_t color);
  void SetFillColor(uint32_t color);
  void Synchronise();

  // Text. A text object stays open over consecutive text records; anything that is not allowed
  // inside one closes it first.
  CPDFInfo& Fonts() { return m_info; }
  CImgCache& Images() { return m_images; }
  // Soft masks need a 1.4 reader.
  void UseTransparency() { m_usesTransparency = true; }
  void SetTextColors();
  void BeginText(const CFE* entry, double size);
  void EndText();
  bool TextOpen() const { return m_textOpen; }
  void SelectFontTf(const CFE* entry, double size, bool force);
  // `matrix` maps text space (y up, the origin on the baseline) to logical units; each character
  // is moved on by its advance. Kind-1 characters go to the subset that holds them.
  void ShowText(const CFE& entry, double size, const CXForm& matrix, std::u16string_view text,
                const std::vector<double>& advances);
  // The underline (or strike-out) of `width` text units at the entry's position and thickness.
  void DrawDecoration(const CFE* entry, double size, const CXForm& matrix, double width, bool strikeout);
  // A quadrilateral of logical points filled with a colour.
  void FillQuad(const std::array<CPdfPoint, 4>& corners, uint32_t color);
  // The current position in logical units.
  CPdfPoint CurrentPosition() const;
  void SetCurrentPosition(double x, double y);
  // Faces that could not be opened while this document was made, each named once.
  std::vector<std::u16string> TakeFailedFaces() { return m_info.TakeFailedFaces(); }

  // Operator text, written unless output is suppressed.
  void Out(std::string_view text);
  // Numbers with `decimals` places, a blank between them, and `tail` after the last.
  void OutReals(std::initializer_list<double> values, int decimals, std::string_view tail);
  void WriteReal(double value, int decimals, bool blank = true);

  // The content of the current page.
  void PlayContents();

private:
  bool AddPage(const double* paper);
  void Play();
  void PlaceRaster(double x, double y, double w, double h);
  void ResetStates();
  CPdfPoint FramePoints(bool upperRight) const;
  double FrameFlip() const;
  CXForm LogicalToPageMatrix() const;
  void WriteClipPath(const char* op);
  void ApplyRegionClip();
  void BeginPaint(int& flags);
  void EndPaint();
  void PaintBackground(int flags);
  const char* BaseColorSpace() const;
  // The page's name of the hatch pattern for the state's brush origin.
  std::string HatchPattern(uint32_t style);
  // "/ColorSpace1 cs" with the colour's components and "/Pattern1 scn".
  void SetPatternFill(uint32_t color, const std::string& pattern);
  // The page's name of the pattern that repeats a bitmap brush's bitmap from the state's brush
  // origin; a two-colour brush takes the text and background colours.
  std::string ImagePattern(const CBrushObject& brush);
  // "/Pattern cs /Pattern1 scn".
  void SetColoredPatternFill(const std::string& pattern);
  std::string RectOps(const std::array<int32_t, 4>& rect) const;
  void ApplyPen(CPenObj* pen, int& flags);

  // The subset of a kind-1 entry that holds the character, else the entry.
  static const CFE& SubsetOf(const CFE& entry, char16_t ch);
  // The text's glyph widths as the reader takes them from the fonts; empty when one is not known.
  std::vector<int> ReaderWidths(const CFE& entry, double size, std::u16string_view text);
  // Each glyph shown and moved on by its advance.
  void ShowGlyphs(const CFE& entry, double size, std::u16string_view text, const std::vector<double>& advances);
  // The text in one array per font, adjusted where the advances differ from the widths.
  void ShowRuns(const CFE& entry, double size, std::u16string_view text, const std::vector<double>& advances,
                const std::vector<int>& widths);

  void WriteColor(uint32_t color, const char* op);
  uint32_t Resolve(uint32_t color) const;
  void EmitPath();
  void Segment(double start, double sweep, double cx, double cy, double rx, double ry);
  bool Clockwise(double l, double t, double r, double b) const;
  Gdiplus::GraphicsPath PathInPage() const;
  CPdfObj* ExtGState();

  CEmf m_emf;
  CPdfOptions m_options;
  double m_pageW = 0, m_pageH = 0;
  bool m_paperSize = false;
  double m_margins[4] = {};  // left, top, right, bottom, in inches
  // The page's drawing to the part of the paper its margins leave: x and y scale, x and y offset.
  double m_place[4] = {1, 1, 0, 0};
  std::vector<CExtState> m_ext;
  std::vector<CPDFState> m_pdf;
  std::vector<CClipTracker> m_trackers;
  // The last logical-to-page matrix made and the bits it was made from: a page's points map
  // through one mapping many times between its changes.
  struct CMappingMemo {
    std::array<double, 14> state{};  // viewport and window extents and origins, world transform
    std::array<int32_t, 8> header{};  // millimetres and device size, frame
    bool made = false;
    CXForm matrix{};
  };
  mutable CMappingMemo m_mapping;
  // The last logical-to-page matrix written and its operator text: boxes mostly repeat it.
  CXForm m_writtenMatrix{};
  std::string m_writtenMatrixText;
  bool m_suppress = false;
  bool m_regionClipping = false;
  double m_boxW = 0, m_boxH = 0;
  CPDFEmfContents* m_contents = nullptr;
  CPdfPage* m_lastPage = nullptr;
  CPdfExtGState* m_extGState = nullptr;
  std::vector<std::unique_ptr<CGO>> m_objects;
  CStockObjects m_stock;
  int m_pageCount = 1;
  bool m_usesShading = false, m_usesTransparency = false;
  CPDFInfo m_info{*this};
  CImgCache m_images{*this};
  bool m_textOpen = false;
  const ILinkTargets* m_linkTargets = nullptr;
  std::map<uint32_t, CPdfHatchPattern*> m_hatches;
  std::map<std::tuple<CImg*, int32_t, int32_t, bool>, CPdfImagePattern*> m_imagePatterns;
  CPdfSimpleObj* m_patternSpace = nullptr;
  bool m_patternFill = false;
  bool m_wholeRaster = false;
};

class CPDFEmfContents : public CPdfContents {
public:
  CPDFEmfContents(CPdfHolder* holder, CPdfPage* page, CPDFDC* dc) : CPdfContents(holder, page), m_dc(dc) {}
  // While the page plays, the operators written so far go through the filter once they make
  // up enough pieces, so that a large page's text is not held whole.
  void Feed();

protected:
  void BeforeEntries() override;
  void WriteData() override;

private:
  CPDFDC* m_dc;
  std::string* m_text = nullptr;    // the operators not yet filtered, while the page plays
  std::string* m_stream = nullptr;  // where the filter writes
};
