#pragma once
// What every writer of one chart page shares: the site folder, the run's photo keeper, the
// chart element model of the sub-chart and the page's switches, with the operations that place
// chart geometry on the page. The page's drawing is SVG in a user space of 200 units per inch
// (ToVmlUnits); positions go in as attributes of that space.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"

class CBackground;
class CLineStyle;
class CShadowStyle;
class CTextStyle;
class CBoxPhotoKeeper;
class IZtImage;
class CZTBox;
class CZTChart;
class CZTLabel;
class CZTFreeObj;
class CZTFreeObjBox;
class CZTBoxLayoutInfo;
class CZTBoxPicture;
class CZtImageStyle;
class CChartStyle;
class CZTGroupBox;
class XChDrawing;
class XChRecord;
class XChField;
namespace vlxpu {
class IPUPicture;
}
namespace Gdiplus {
class GraphicsPath;
}
class XChPosition;

// A straight line in chart inches.
struct CGridLine {
  CDPoint from;
  CDPoint to;
};

// The drawing style's kind; IsBoxDrawing: neither none (0) nor a line (1).
int32_t GetDrawingKind(XChDrawing* drawing);
bool IsBoxDrawing(XChDrawing* drawing);
// The text, or its longest prefix that fits the rectangle's width with "..." after it.
CString FitTextWithEllipsis(const CString& text, const CTextStyle& style, const CDRect& rect);

// The picture field's value is the address of a picture file.
bool IsPictureLink(XChField* field);
// The opening font tag of a profile label or value in the style on the background.
void ProfileFontTag(const CTextStyle& style, COLORREF background, CString& out);
// Whether the image comes from the address of a picture file, which a page can show as it is.
bool IsPictureSource(IZtImage* image);
// The file name of a path without its folder and extension.
CString FileTitle(const CString& path);

// A piece of a rich text: its text, the CSS of what sets its font apart from the label's, and
// its colour when that differs.
struct CStyledRun {
  CString text;
  CString css;
  std::optional<COLORREF> colour;
};

// A point in drawing units.
struct CVmlPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class CHtmlChartContext {
public:
  // The project mode in which the master page's values are read.
  static constexpr LONG kMasterPageMode = 2;
  // Shape-use bits: the page head learns which figures the page drew.
  enum : DWORD { kUsesOctagon = 0x1, kUsesTriangle = 0x2 };

  CHtmlChartContext(const CString& outputFolder, CZTChart* chart, CBoxPhotoKeeper& photoKeeper,
                    const std::vector<LONGLONG>& publishedSubcharts, int32_t profileId, bool indexWanted,
                    bool navigationMenu, bool optimizedOutput, int32_t minBrowserVersion, int32_t fileEncoding,
                    bool contextMenuOff, bool markOfTheWeb);
  CHtmlChartContext(const CHtmlChartContext&) = delete;
  CHtmlChartContext& operator=(const CHtmlChartContext&) = delete;

  CBoxPhotoKeeper& GetPhotoKeeper() const { return m_photoKeeper; }
  CZTChart* GetChart() const { return m_chart; }
  const CString& GetOutputFolder() const { return m_outputFolder; }

  // From (0, 0) over the chart's size with its margins; nothing without a chart.
  void GetChartRect(CDRect& rect, bool toLogical) const;
  // Chart coordinates to the page: the chart origin taken off.
  void ToPageRect(CDRect& rect) const;
  void ToPagePoint(CDPoint& point) const;
  // "x='..' y='..' width='..' height='..'" in drawing units, the origin shift applied.
  CString RectAttributes(const CDRect& rect) const;
  CVmlPoint ToVmlPoint(const CDPoint& point) const;

  // Boxes react to clicks when the site has a profile or an index.
  bool IsInteractive() const { return m_profileId != -1 || m_indexWanted; }
  void GetElementPrefix(CString& indent, CString& attributes, bool noIndent, bool subBox) const;
  // The prefix, and the figure of the shape over the rectangle as the path's d attribute.
  void ShapeAttributes(CString& indent, CString& attributes, EBoxShape shape, const CDRect& rect, bool noIndent) const;
  // The SVG path data of the shape's outline over the rectangle (framed shapes: the frame).
  CString ShapePath(EBoxShape shape, const CDRect& rect) const;
  void NoteShapeUse(EBoxShape shape);
  DWORD GetShapeUse() const { return m_shapeUse; }

  // The border's outer and inner rectangles and line widths, nudged so that odd and even line
  // widths both fall on whole drawing units.
  void BorderBoxInfo(const CZTBoxStyle& style, const CDRect& box, CDRect& outer, CDRect& inner, double& firstWidth,
                     double& secondWidth) const;
  // The dash attribute of the border's outer line; empty for a solid border or none.
  CString BorderLineStyle(const CZTBoxStyle& style, const CDRect& box) const;

  // The page's preview: a JPEG 150 pixels high in the chart's proportions.
  bool SaveChartPicture(const CString& path) const;
  // "Group<id>": the id of the position's box group on the page.
  static CString FormatGroupId(XChPosition* position);
  bool IsPublishedSubchart(LONGLONG id) const;

  // Fills (ContextFills.cpp). Gradients and pictures are paint servers written just before the
  // element that uses them; a fill laid across the chart is one paint server over the chart's
  // rectangle, so that each element shows its own part of it.
  // The fill of a box or object with the style over the rectangle, with the extra attributes.
  bool WriteFill(CString& out, const CZTBoxStyle* style, const CDRect& rect, const WCHAR* extra);
  // The paint of the fill as an attribute value ("#rrggbb" or "url(#id)"), its paint server
  // appended to defs; empty when the fill paints nothing.
  CString FillPaint(CString& defs, const CBackground& fill, const CDRect& extent);
  // Where a fill of the style is laid out: its element, its box or the whole chart.
  CDRect FillExtent(const CZTBoxStyle& style, const CDRect& rect) const;
  // The start and end colours of a gradient, as the chart draws it.
  static std::pair<COLORREF, COLORREF> GradientColours(const CBackground& fill);
  // The geometry attributes of the gradient's paint server over the extent.
  CString GradientAttributes(const CBackground& fill, const CDRect& extent) const;
  // The fill's picture as a file of the site, written once per image; false when there is none.
  bool FillImageFile(const CBackground& fill, CString& name);
  // The image as a file of the site: GIF, PNG and JPEG as they are, other types as JPEG.
  bool WritePictureFile(IZtImage* image, const CString& name) { return WritePictureFile(m_outputFolder, image, name); }
  // The picture as the file of that name in the folder: web formats as they are, others as JPEG.
  static bool WritePictureFile(const CString& folder, IZtImage* image, const CString& name);
  // The grey veil over an intermediate box.
  void WriteIntermediateMark(CString& out, EBoxShape shape, const CDRect& rect) const;
  // The colour behind a picture: automatic becomes the chart's box colour, or white.
  COLORREF ResolveAutoColour(COLORREF colour) const;
  bool IsChartDefaultFill(COLORREF colour) const;
  // The chart's box fill as the master page sets it, for boxes and pages that have none.
  CBackground MasterPageChartFill() const;
  // A new id for a paint server or marker of the page.
  CString NewDefinitionId(const char* kind);

  // Lines, outlines, texts and pictures (ContextWriters.cpp). Weights are inches; a pen style
  // of none writes nothing.
  void WriteLine(CString& out, const CDPoint& from, const CDPoint& to, int32_t penStyle, double weight,
                 COLORREF colour, bool startArrow, bool endArrow);
  void WritePolyline(CString& out, const CDPoint* points, int count, int32_t penStyle, double weight, COLORREF stroke,
                     COLORREF fill) const;
  // A small filled triangle pointing down (0), right (1), left (2) or up (3).
  void WriteDirectionTriangle(CString& out, const CDRect& rect, int direction, COLORREF fill) const;
  // The shape's outline over the rectangle moved by the offset, unfilled.
  void WriteOutline(CString& out, EBoxShape shape, const CDRect& rect, const CString& indent, COLORREF colour,
                    double weight, const CString& attributes, const CString& strokeAttributes, double dx, double dy) const;
  // The inner figure of a framed shape (6 to 9).
  void WriteInnerFigure(CString& out, EBoxShape shape, const CDRect& rect, const CString& indent, COLORREF colour,
                        double weight, const CString& strokeAttributes, double dx, double dy) const;
  // A text in the rectangle, one tspan per line where the chart puts its lines, after its
  // shadow copies; a text that is an address is a link.
  void WriteLabel(CString& out, const CString& text, const CDRect& rect, const CTextStyle* style,
                  const CShadowStyle* shadow, bool withoutAttributes, int32_t profile, const CString& elementId);
  // The same for the runs of a rich text, laid out in the label's style.
  void WriteLabel(CString& out, const std::vector<CStyledRun>& runs, const CDRect& rect, const CTextStyle* style,
                  const CShadowStyle* shadow, bool withoutAttributes, int32_t profile, const CString& elementId);
  // The picture over its rectangle, cut to the visible one.
  void WriteImage(CString& out, const CString& source, const CDRect& picture, const CDRect& visible, int32_t profile,
                  const CString& elementId) const;
  void WriteConnectorSegment(CString& out, const CDPoint& from, const CDPoint& to, const CLineStyle* line,
                             const CShadowStyle* shadow);
  // The page's background as CSS; false for a picture, which the page draws as an element.
  bool PageBackgroundCss(const CBackground& background, CString& css);
  // The arrow heads the page's lines use, for the page's defs.
  const CString& GetMarkerDefinitions() const { return m_markers; }

  // Shadows (ContextShadows.cpp), written before the object so that it covers them. The pieces
  // append to their output.
  void WriteBoxShadow(CString& out, const CZTBoxStyle& style, const CDRect& rect, bool innerPass);
  void WriteShadowShape(CString& out, const CDRect& rect, EBoxShape shape, COLORREF colour, double dx, double dy) const;
  void WriteShadowStrokes(CString& out, const CDRect& rect, EBoxShape shape, int32_t penStyle, COLORREF colour,
                          double dx, double dy, double weight = 0.02) const;
  void WriteShadowStrips(CString& out, const CDRect& rect, EBoxShape shape, COLORREF colour, double dx, double dy,
                         bool fullSpan, bool noCorner) const;

  // Cells of boxes (ContextCells.cpp). A cell on the box's outline follows it: its background
  // and borders are clipped to the box's inner outline, as the chart clips them.
  // SVG path data of a path in chart inches on the page.
  CString PathData(const Gdiplus::GraphicsPath& path) const;
  // A clip path of the box's inner outline appended to defs; its id.
  CString OutlineClip(CString& defs, CZTBox& box);
  // Puts the box's labels into their cells, as the chart does before it draws them.
  static void PlaceCells(CZTBox& box);
  // The background of the label's cell; false when its fill could not be written.
  bool WriteCellBackground(CString& out, const CZTLabel& label);
  // The borders of the box's cells: a cell with four equal sides as a rectangle, runs of equal
  // sides as polylines with mitred corners.
  void WriteCellBorders(CString& out, CZTBox& box);

  // Grid lines of boxes (ContextGrid.cpp): the lines between rows and columns where the chart
  // draws them, stopped at merged cells and cut to oval and triangular outlines, then the cells'
  // borders.
  void WriteBoxGridLines(CString& out, CZTBox& box);
  // The pieces of the line outside the merged cells; false when no cell cuts it.
  static bool SplitLineAtMergedCells(const CGridLine& line, const std::vector<CDRect>& merged, bool horizontal,
                                     std::vector<CGridLine>& pieces);
  // The ends of a line across the shape's rectangle moved onto an oval or triangular outline.
  static void ClipLineToShape(EBoxShape shape, bool horizontal, const CDRect& rect, CDPoint& from, CDPoint& to);

  // Free objects, lines and groups (ContextFreeObjects.cpp).
  // Opens the box's group and places what follows from the box's corner: the origin shift is on
  // until the group is closed.
  void OpenBoxGroup(CString& out, const CDRect& rect, CZTBox& box);
  // The style's border outline with its inner shadow and inner figure; in group mode always a
  // rectangle.
  void WriteBoxStyleOutline(CString& out, const CZTBoxStyle& style, const CDRect& rect, bool groupMode);
  // The box's connector segments; hidden ones only when the project shows hidden lines.
  void WriteBoxConnectors(CString& out, const CZTGroupBox* box);
  bool WriteAuxLines(CString& out);
  bool WritePictureDrawing(CString& out, CZTFreeObj* object);
  // The drawing's fill and picture as one JPEG file of the site, placed.
  bool RenderDrawingPicture(CString& out, CZTFreeObj* object);
  // Shadow, fill and outline of a text box or a legend's frame.
  bool WriteFreeBox(CString& out, CZTFreeObj* object);
  bool WriteFreeLine(CString& out, CZTFreeObj* object);
  // The chart's background as a drawn element over the whole page.
  bool WritePageBackground(CString& out);
  // The picture as a file of the site, placed; a record's photo is written once a run. A picture
  // from an address keeps its file's name after the site's prefix.
  bool WriteEmbeddedPicture(CString& out, vlxpu::IPUPicture* picture, const CDRect& rect, const CDRect& visible,
                            XChRecord* record, int32_t profile, const CString& elementId);

  // Sub-chart arrows and dotted-line reports (ContextNavigation.cpp); the box's group is open.
  // The arrows of a drill box, each linked to the page of its sub-chart when that is published.
  void WriteSubChartArrows(CString& out, CZTBox& box);
  // The arrow shapes of the chart's arrow styles; they append. Directions: 0 below, 1 right,
  // 2 left, 3 above.
  void WriteDrillArrow(CString& out, CZTBox& box, int direction, const CChartStyle& chart, bool up);
  void WriteDrillArrowSquare(CString& out, CZTBox& box, int direction, const CChartStyle& chart, bool up);
  void WriteDrillTriangle(CString& out, CZTBox& box, int direction, const CChartStyle& chart, bool up);
  void WriteDrillSymbol(CString& out, CZTBox& box, const CChartStyle& chart, bool up);
  // "Also reports to:" and a linked label per report; appends.
  void WriteDottedLineReports(CString& out, CZTBox& box);

  // Profile data (ContextProfileData.cpp): the hidden parameters the profile page shows for
  // the box, its values escaped.
  void WriteBoxProfileData(CString& out, CZTBox& box);
  // The site's file of a record's picture, written when it is new.
  CString PictureFileOf(IZtImage* image, LONG recordId);

  // Box content (ContextBoxContent.cpp), inside the box's group. Elements of sub-boxes carry
  // the group id of their own box.
  void WriteBoxContent(CString& out, CZTBoxLayoutInfo* layout, bool nested);
  // A text or field with its caption, cut to the clip of a fixed-size box.
  void WriteLabelElement(CString& out, CZTLabel& label, const std::optional<CDRect>& clip, bool withId);
  void WritePictureElement(CString& out, CZTBoxPicture& element, const std::optional<CDRect>& clip, bool withId);
  // The element's hot-spot profile noted for the page's panels; -1 without one.
  int32_t RegisterHotSpot(CZTLabel& label);
  // A picture in its frame: shadow, fill, the picture (from its address, or a file of the site)
  // and the frame's outline.
  void WritePicture(CString& out, vlxpu::IPUPicture* picture, CDRect frame, const std::optional<CDRect>& clip,
                    const CZtImageStyle& image, const CShadowStyle& shadow, XChField* address, XChRecord* record,
                    int32_t profile, const CString& id);

  // The walk over the chart's boxes (ContextElementWalk.cpp). Shadow mode writes only the
  // boxes' shadows, so that the page puts every shadow under every box; the drawing walk writes
  // connector lines, then free-form boxes, then the others when the chart has free-form boxes.
  bool WriteChartLayers(CString& out, bool shadowMode);
  bool WriteElementTree(CString& out, CZTGroupBox* node, bool shadowMode);
  // Appends the box's profile data and closes its group.
  void CloseBoxGroup(CString& out, CZTBox& box);

  // Titles and free objects (ContextTitles.cpp).
  // The titles, headers and footers that the chart shows, as text in their places.
  bool WriteTitles(CString& out);
  // The runs of a title or rich text box with its header and footer fields filled in for the
  // sub-chart; the first run's font and colour become the base style, which a text of one run
  // keeps whole. A text that is not rich is one run in the base style.
  std::vector<CStyledRun> TitleTextToHtml(const CString& text, CTextStyle* base) const;
  // The master page's free objects, then the chart's own; false when one could not be written.
  bool WriteFreeObjects(CString& out);
  bool WriteFreeObject(CString& out, CZTFreeObj* object);
  // A legend's frame and entries; appends. A hidden legend writes nothing.
  bool WriteLegend(CString& out, CZTFreeObj* object);
  // A text box or legend entry: its frame and its text.
  bool WriteTextDrawing(CString& out, CZTFreeObjBox& element);

  // The chart page (ContextPage.cpp): "Chart<id>.html" in the site folder with its preview
  // "Chart<id>.jpg"; failures go to the run's messages.
  bool WriteChartPageFile();
  bool BuildChartPageText(CString& out);
  // The body: the page's drawing with its sections in drawing order.
  bool BuildChartPageBody(CString& out);
  CString ChartPageFileName() const;

  // Switches
  int32_t GetDrawingPass() const { return m_drawingPass; }
  void SetDrawingPass(int32_t pass) { m_drawingPass = pass; }
  bool IsOriginShift() const { return m_originShift; }
  void SetOriginShift(bool on, const CDPoint& origin = {}) {
    m_originShift = on;
    m_origin = origin;
  }
  bool IsLargePageWarningOff() const { return m_largePageWarningOff; }
  void SetLargePageWarningOff(bool off) { m_largePageWarningOff = off; }
  int32_t GetProfileId() const { return m_profileId; }
  bool IsIndexWanted() const { return m_indexWanted; }
  bool IsOptimizedOutput() const { return m_optimizedOutput; }
  bool IsNavigationMenu() const { return m_navigationMenu; }
  bool IsContextMenuOff() const { return m_contextMenuOff; }
  bool IsMarkOfTheWeb() const { return m_markOfTheWeb; }
  int32_t GetFileEncoding() const { return m_fileEncoding; }
  int32_t GetMinBrowserVersion() const { return m_minBrowserVersion; }

private:
  CDPoint shifted(const CDPoint& point) const;
  // The box's style as the walk writes it: shadow offsets made positive, a shaped box given a fill.
  CZTBoxStyle WalkBoxStyle(CZTBox& box) const;
  // One box in its group; appends, false when its fill failed.
  bool WriteBoxNode(CString& out, CZTBox& box, bool shadowMode);

  CString m_outputFolder;
  CBoxPhotoKeeper& m_photoKeeper;
  CZTChart* m_chart;
  int32_t m_drawingPass = 4;
  DWORD m_shapeUse = 0;
  bool m_originShift = false;
  CDPoint m_origin;
  bool m_largePageWarningOff = false;
  int32_t m_profileId;
  bool m_indexWanted;
  bool m_optimizedOutput;
  bool m_navigationMenu;
  bool m_contextMenuOff;
  bool m_markOfTheWeb;
  int32_t m_fileEncoding;
  int32_t m_definitions = 0;
  CString m_markers;
  std::map<COLORREF, CString> m_markerIds;
  const std::vector<LONGLONG>& m_publishedSubcharts;
  int32_t m_minBrowserVersion;
};
