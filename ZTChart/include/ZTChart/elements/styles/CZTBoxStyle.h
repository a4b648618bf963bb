#pragma once
// The drawing form of a box's style: the box style record and its shadow joined with the border
// widths derived from the border style and a few drawing switches. Built on the stack for one
// drawing. Its static operations fill backgrounds, stroke borders, draw cell borders and frame
// pictures; they serve every element that draws a box-like frame.
//
// Every drawing operation answers whether it drew without a failure. A failing step leaves the
// graphics state as it found it, so the caller can report the failure and go on drawing.
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/GdiplusTypes.h"
#include "vlx/ChartGeometry.h"

class CDC;
class CExtBorderList;
class CViewInfo;
class CZTBox;
class IElementChart;
class CZTGroupBox;
class IZtImage;
class XChDrawing;
namespace vlxl6 {
class ILSItem;
}
namespace Gdiplus {
class Brush;
class Graphics;
class GraphicsPath;
}  // namespace Gdiplus

// Which parts of the frame Draw leaves out.
enum ZTBoxDrawMode : int32_t {
  ezbdmAll = 0,
  ezbdmNoBorder = 1,
  ezbdmNoBackground = 2,
};

class ZTCHART_API CZTBoxStyle : public CBoxStyle, public CShadowStyle {
public:
  using RectF = Gdiplus::RectF;
  using Graphics = Gdiplus::Graphics;

  // A box's own frame, or with groupFrame the frame a group node draws around its members.
  CZTBoxStyle(const CZTGroupBox* node, bool groupFrame);
  CZTBoxStyle(XChDrawing* drawing, const IElementChart* chart);
  // A cell of a box-content layout: the cell's fill and shadow, always a rectangle.
  CZTBoxStyle(vlxl6::ILSItem* item, const IElementChart* chart, CZTBox* box);
  // The chart's own frame.
  explicit CZTBoxStyle(const IElementChart* chart);
  // A picture frame.
  CZTBoxStyle(const CZtImageStyle& image, const CShadowStyle* shadow, const IElementChart* chart);
  CZTBoxStyle(const CBoxStyle& style, const IElementChart* chart);
  CZTBoxStyle(const CZTBoxStyle&) = default;
  ~CZTBoxStyle() override = default;

  LONG GetAllMembers() const override { return CBoxStyle::kAllMembers; }
  LONG GetActiveMembers() const override { return CShadowStyle::GetActiveMembers(); }

  CBoxStyle& BoxStyle() { return *this; }
  const CBoxStyle& BoxStyle() const { return *this; }
  CShadowStyle* BoxShadow() { return this; }
  const CShadowStyle* BoxShadow() const { return this; }
  EBoxShape GetBoxShape() const { return CBoxStyle::shape; }
  bool IsRectangle() const { return CBoxStyle::shape == SHAPE_RECTANGLE; }
  COLORREF GetBorderColor() const { return CBoxStyle::lineColor; }
  EBorderStyle GetBorderStyle() const { return CBoxStyle::style; }
  int GetShadowKind() const { return CShadowStyle::style; }

  // Undecorated boxes are plain rectangles without shadow, and without border unless outline only.
  bool IsDecorated() const { return m_bDecorated; }
  void SetDecorated(bool on) { m_bDecorated = on; }
  bool IsBackgroundEnabled() const { return m_bBackground; }
  void EnableBackground(bool on) { m_bBackground = on; }
  bool IsOutlineOnly() const { return m_bOutlineOnly; }
  void SetOutlineOnly(bool on) { m_bOutlineOnly = on; }
  bool IsIgnoreBorderWidth() const { return m_bIgnoreBorderWidth; }
  void SetIgnoreBorderWidth(bool on) { m_bIgnoreBorderWidth = on; }
  ZTBoxDrawMode GetDrawMode() const { return m_drawMode; }
  void SetDrawMode(ZTBoxDrawMode mode) { m_drawMode = mode; }
  const IElementChart* GetChart() const { return m_pChart; }
  CZTBox* GetBox() const { return m_pBox; }
  // Inches.
  double GetBorderWidth() const { return m_dBorderWidth; }
  void SetBorderWidth(double width) { m_dBorderWidth = width; }
  double GetExtLineWidth() const { return m_dExtLineWidth; }
  void SetExtLineWidth(double width) { m_dExtLineWidth = width; }
  double GetInnerLineWidth() const { return m_dInnerLineWidth; }
  // Points of the inner line of a double border.
  int GetInner() const { return m_iInner; }
  void SetInner(int points) { m_iInner = points; }
  bool GetFillPage() const { return m_bFillPage; }
  void SetFillPage(bool on) { m_bFillPage = on; }
  // A solid shadow is cast even by a box without fill.
  void SetSolidShadow(bool on) { m_bSolidShadow = on; }
  bool IsShadowTransparent() const { return !m_bSolidShadow; }
  bool IsInnerShadow() const { return GetShadowKind() == SHADOW_RAISED_LINE || GetShadowKind() == SHADOW_SUNKEN_LINE; }

  // Border widths: an outer line of e points and, for double styles, a 2-point gap and an inner
  // line of i points.
  // Whether the rectangle covers less than a device pixel either way: it is drawn as the spot of
  // colour it covers.
  static bool IsBelowPixel(const Graphics& g, const CDRect& rect);
  static void GetBorderExtInner(EBorderStyle style, int& e, int& i);
  static double GetBorderWidth(int e, int i, double& outer, double& inner);
  static double GetBorderWidth(EBorderStyle style);
  static double GetExtBorderWidth(EBorderStyle style);
  static double GetExtBorderWidthDelta(EBorderStyle style);
  static bool IsDoubleBorder(EBorderStyle style) { return style > BORDER_QUAD; }
  static double DistToStagger(const CDSize& size);
  static float DistToStagger(const Gdiplus::SizeF& size);
  static int DistToStagger(const CSize& size);
  // The end points of one side, clockwise from the left: 0 left, 1 top, 2 right, 3 bottom.
  static void GetEdgePoints(int edge, const CDRect& rect, CDPoint& p1, CDPoint& p2);
  static void GetEdgePoints(int edge, const RectF& rect, Gdiplus::PointF& p1, Gdiplus::PointF& p2);
  static void GetEdgePoints(int edge, const CRect& rect, CPoint& p1, CPoint& p2);
  static void GetShapePath(Gdiplus::GraphicsPath& path, EBoxShape shape, const RectF& rect, Gdiplus::Unit unit);
  static void FillShape(Graphics* g, EBoxShape shape, const RectF& rect, const Gdiplus::Brush* brush);

  // Backgrounds, laid out over the outer rectangle and painted into the inner one.
  static bool DrawBackground(Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                             CViewInfo* vi);
  static bool DrawBackground(CDC* dc, const CBackground& background, const CRect& outer, const CRect& inner, CViewInfo* vi);
  static bool DrawSolidBackground(Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                                  CViewInfo* vi);
  static bool DrawGradientBackground(Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                                     CViewInfo* vi);
  static bool DrawTextureBackground(Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                                    CViewInfo* vi);
  static bool DrawPictureBackground(Graphics* g, const CBackground& background, const CDRect& outer, const CDRect& inner,
                                    CViewInfo* vi);

  // The frame: shadow, background and border of the rectangle. With keepEmpty a box without fill
  // stays transparent; otherwise it is painted white.
  bool Draw(Graphics* g, CViewInfo* vi, const CDRect& rect, bool keepEmpty);
  bool Draw(CDC* dc, CViewInfo* vi, const CDRect& rect, bool keepEmpty);
  // Background clipped to the shape, and the border stroked inside the box rectangle.
  static bool DrawShape(Graphics* g, CBoxStyle* style, const CDRect& backgroundRect, const CDRect& boxRect,
                        bool drawBackground, bool drawBorder, CViewInfo* vi);
  static bool DrawShapeBorder(Graphics* g, CBoxStyle* style, Gdiplus::GraphicsPath& path);
  // Grows the rectangle by what the shadow covers.
  void GetSizeWithShadow(CDRect& rect) const;
  void GetDevBoxInfo(const CDRect& rect, CDRect& outer, CDRect& inner, double& outerWidth, double& innerWidth) const;
  int GetLogBorderWidth() const;

  // The four sides of a cell, each with its own border; a null side draws nothing.
  static bool DrawCellBorder(Graphics* g, const CDRect& rect, CBoxStyle* sides[4], CViewInfo* vi);
  static bool DrawCellBorder(Graphics* g, const CDRect& rect, CBoxStyle* left, CBoxStyle* top, CBoxStyle* right,
                             CBoxStyle* bottom, CViewInfo* vi);
  // The borders of a box's edge cells, along the inside of the box's border and shape.
  static bool DrawExtCellBorder(Graphics* g, CViewInfo* vi, CZTBox* box, const CExtBorderList* list);
  // A dashed or dotted border drawn with GDI pens, so the dash pattern survives in a metafile.
  // Widths in inches; edge -1 draws the whole outline, 0 to 3 one side.
  static bool DrawBorderInMetafile(Graphics* g, CViewInfo* vi, CBoxStyle* style, const CDRect& rect, double total,
                                   double outer, double inner, bool noDeflate, int edge);

  // Pictures in frames; sizes in inches.
  static void GetPictureSize(const CZtImageStyle& style, double& width, double& height);
  static RectF GetAspectRatioRect(const CDRect& frame, const CDSize& size, const CZtImageStyle* style);
  // A picture shown at its own size: the size its frame is fitted to and the size it is drawn at.
  static void GetOwnSizes(IZtImage* image, const CZtImageStyle& style, CDSize& fitted, CDSize& drawn);
  static void GetPictureSizes(IZtImage* image, const CZtImageStyle& style, const CShadowStyle* shadow, CDSize& frameSize,
                              CDSize& pictureSize, CDPoint& offset);
  static bool DrawPicture(Graphics* g, CViewInfo* vi, const CDRect& rect, IZtImage* image, const CZtImageStyle& style,
                          const CShadowStyle* shadow, IElementChart* chart);
  static bool DrawPicture(CDC* dc, const CDRect& rect, IZtImage* image, const CZtImageStyle& style,
                          const CShadowStyle* shadow, IElementChart* chart);

  // Samples for the format dialogs, in device pixels of the control's rectangle: the shadow's
  // offset is limited to the control and the sample shrunk to keep the shadow inside it. The
  // records are their own again when the call returns; a picture sample may have no image.
  static void DrawPreview(CDC* dc, CRect& rect, CBoxStyle& style, CShadowStyle* shadow);
  static void DrawPreview(CDC* dc, CRect& rect, CZtImageStyle& style, IZtImage* image, CShadowStyle* shadow);

  static constexpr double kDefaultPictureWidth = 20.0 / 72;
  static constexpr double kDefaultPictureHeight = 25.0 / 72;

protected:
  bool DrawSmallBox(Graphics* g, const CDRect& rect, bool useBorderColour);

private:
  void Init();
  void GetBorderInfo();
  bool drawShadow(Graphics* g, CViewInfo* vi, const CDRect& rect, bool noFill);
  CDRect backgroundRect(const CViewInfo* vi, const CDRect& rect) const;

  bool m_bDecorated = true;
  bool m_bBackground = true;
  bool m_bOutlineOnly = false;
  bool m_bIgnoreBorderWidth = false;
  ZTBoxDrawMode m_drawMode = ezbdmAll;
  const IElementChart* m_pChart = nullptr;
  CZTBox* m_pBox = nullptr;
  double m_dBorderWidth = 0;
  double m_dExtLineWidth = 0;
  double m_dInnerLineWidth = 0;
  int m_iExtLine = 0;
  int m_iInner = 0;
  bool m_bFillPage = false;
  bool m_bSolidShadow = false;
};
