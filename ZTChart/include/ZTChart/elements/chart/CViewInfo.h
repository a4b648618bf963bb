#pragma once
// How a chart is being drawn: scale, device and mode. Travels from the view or the export
// through the chart root to every element that draws or measures.
#include "ZTChart/ZTChartApi.h"
#include "vlx/ChartGeometry.h"

class CZTSelection;
class IElementView;
class CDC;
namespace Gdiplus {
class Graphics;
}

// Render layers: which part of the chart a rendering pass draws.
enum ZTRenderLayer : int {
  ezrlShadows = 0,
  ezrlConnectors = 1,
  ezrlFreeFormBoxes = 2,
  ezrlBoxes = 3,
  ezrlConnectorsAndBoxes = 4,
};

class ZTCHART_API CViewInfo {
public:
  CViewInfo() : CViewInfo(1.0, nullptr) {}
  CViewInfo(double zoom, CZTSelection* selection) : m_pSelection(selection), m_dZoom(zoom) {}
  // Drawing in the view: its zoom (the pan zoom while panning), selection and master-page mode.
  explicit CViewInfo(IElementView* view);

  CZTSelection* GetSelection() const { return m_pSelection; }
  IElementView* GetView() const { return m_pView; }
  // The view whose pages are drawn, without taking its zoom or selection.
  void SetView(IElementView* view) { m_pView = view; }
  double GetViewZoom() const { return m_dZoom; }
  int GetRenderLayer() const { return m_iRenderLayer; }
  void SetRenderLayer(int layer) { m_iRenderLayer = layer; }
  bool IsConnectorRender() const { return m_iRenderLayer == ezrlConnectors || m_iRenderLayer == ezrlConnectorsAndBoxes; }
  bool IsBoxRender() const { return m_iRenderLayer == ezrlBoxes || m_iRenderLayer == ezrlConnectorsAndBoxes; }
  bool IsShadowOnly() const { return m_iRenderLayer == ezrlShadows; }
  bool IsPanMode() const { return m_bPanMode; }
  bool IsDCMetafile() const { return m_bDCMetafile; }
  void SetDCMetafile(bool metafile, bool wmf) {
    m_bDCMetafile = metafile;
    m_bWMF = wmf;
  }
  bool IsWMF() const { return m_bWMF; }
  bool IsEnableBkGrd() const { return m_bEnableBkGrd; }
  void EnableBkGrd(bool on) { m_bEnableBkGrd = on; }
  bool IsRenderChildren() const { return m_bRenderChildren; }
  void SetRenderChildren(bool on) { m_bRenderChildren = on; }
  bool IsPrinting() const { return m_bPrinting; }
  void SetPrinting(bool on) { m_bPrinting = on; }
  bool IsMetafileOrPrinting() const { return m_bDCMetafile || m_bPrinting; }
  // Drawn for a publishing job.
  bool IsPublishing() const { return m_bPublishing; }
  void SetPublishing(bool on) { m_bPublishing = on; }
  bool IsPreviewMode() const { return m_bPreviewMode; }
  void SetPreviewMode(bool on) { m_bPreviewMode = on; }
  bool IsFadedDrawing() const { return m_bFaded; }
  void SetFadedDrawing(bool on) { m_bFaded = on; }
  bool IsMasterPageOnly() const { return m_bMasterPageOnly; }
  void SetMasterPageOnly(bool on) { m_bMasterPageOnly = on; }
  bool IsChartBackground() const { return m_bChartBackground; }
  void SetChartBackground(bool on) { m_bChartBackground = on; }
  bool IsFixedLineWidths() const { return m_bFixedLineWidths; }
  void SetFixedLineWidths(bool on) { m_bFixedLineWidths = on; }
  bool IsScaleMPO() const { return m_bScaleMPO; }
  void SetScaleMPO(bool on) { m_bScaleMPO = on; }
  bool IsMPORendering() const { return m_bMPORendering; }
  void SetMPORendering(bool on) { m_bMPORendering = on; }
  bool IsDrawComments() const { return m_bDrawComments; }
  // Set by any drawing step that failed; the caller of the pass reads and clears it.
  bool IsDrawFailed() const { return m_bDrawFailed; }
  void SetDrawFailed(bool failed = true) { m_bDrawFailed = failed; }
  void SetDrawComments(bool on) { m_bDrawComments = on; }
  // An export leaves the view margins and the symbols out without changing the chart's own settings.
  bool IsWithoutViewMargins() const { return m_bWithoutViewMargins; }
  void SetWithoutViewMargins(bool on) { m_bWithoutViewMargins = on; }
  bool IsWithoutSymbols() const { return m_bWithoutSymbols; }
  void SetWithoutSymbols(bool on) { m_bWithoutSymbols = on; }

  const CDRect* GetClipRect() const { return m_pClipRect; }
  const CDRect* GetExcludeRect() const { return m_pExcludeRect; }
  void SetClipRects(const CDRect* clip, const CDRect* exclude) {
    m_pClipRect = clip;
    m_pExcludeRect = exclude;
  }
  const void* GetPrintInfo() const { return m_pPrintInfo; }
  CDC* GetDC() const { return m_pDC; }
  void SetDC(CDC* dc) { m_pDC = dc; }
  int GetMarginHit() const { return m_iMarginHit; }
  void SetMarginHit(int hit) { m_iMarginHit = hit; }
  // Used when above 0.000001.
  double GetTextScale() const { return m_dTextScale; }
  void SetTextScale(double scale) { m_dTextScale = scale; }
  bool IsBoxRelativeBackground() const { return m_bBoxRelativeBackground; }
  void SetBoxRelativeBackground(bool on) { m_bBoxRelativeBackground = on; }
  bool IsBorderClip() const { return m_bBorderClip; }
  void SetBorderClip(bool on) { m_bBorderClip = on; }
  // Metafile borders clipped to their pen's extent, so previews show nothing past the border.
  bool IsPenExtentClip() const { return m_bPenExtentClip; }
  void SetPenExtentClip(bool on) { m_bPenExtentClip = on; }
  CDSize GetScale() const { return m_scale; }
  void SetScale(const CDSize& scale) { m_scale = scale; }

  // The device size in inches; the last pair asked and its answer are kept.
  CDSize GetABSSize(int width, int height);

  // Size tests at the drawing scale.
  bool IsSmallFont(int height) const;
  bool IsSmallLine(const CDPoint& from, const CDPoint& to) const;
  bool IsSmallBox(const CDRect& rect) const;
  bool IsSmallTextSize(const CDSize& size, double a, double b) const;

private:
  CZTSelection* m_pSelection;
  IElementView* m_pView = nullptr;
  const void* m_pPrintInfo = nullptr;  // the framework's print information
  const CDRect* m_pClipRect = nullptr;
  const CDRect* m_pExcludeRect = nullptr;
  CDC* m_pDC = nullptr;
  int m_iRenderLayer = ezrlBoxes;
  int m_iMarginHit = 0;  // 8 left, 4 right, 2 top, 6 bottom
  double m_dZoom;
  double m_dTextScale = -1.0;  // unset
  bool m_bPanMode = false;
  bool m_bDCMetafile = false;
  bool m_bWMF = false;
  bool m_bEnableBkGrd = true;
  bool m_bRenderChildren = true;
  bool m_bBoxRelativeBackground = false;
  bool m_bPrinting = false;
  bool m_bPreviewMode = false;
  bool m_bPublishing = false;
  bool m_bFaded = false;
  bool m_bMasterPageOnly = false;
  bool m_bBorderClip = false;
  bool m_bPenExtentClip = false;
  bool m_bChartBackground = false;
  bool m_bFixedLineWidths = false;
  bool m_bScaleMPO = false;
  bool m_bMPORendering = false;
  bool m_bDrawComments = true;
  bool m_bDrawFailed = false;
  bool m_bWithoutViewMargins = false;
  bool m_bWithoutSymbols = false;
  int m_cachedDevice[2] = {0, 0};
  CDSize m_cachedSize;
  CDSize m_scale{1.0, 1.0};  // changed only for printing
};

// Whether a drawing goes to a screen: neither the drawing context (which may be null) nor the
// device is a metafile or a printer. The view's overlays, selection marks and page lines, are
// drawn only there.
bool IsScreenDrawing(Gdiplus::Graphics& g, const CViewInfo* vi);
