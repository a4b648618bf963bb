#pragma once
// What the elements ask of the chart they belong to: its engine objects, its settings and
// switches, its sizes and units, the boxes and the lists they find their neighbours in, and the
// layout cache they report their changes to. The chart root implements it; the elements keep
// it in place of the whole chart, which only the titles' sizing needs.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/ChartStamps.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"
#include "vlx/XPtr.h"

class CChartGrid;
class CChartLayoutCache;
class CDrawingChanges;
class CZTAuxLineList;
class CZTBoxList;
class CZTComment;
class CZTFreeObjList;
class CZTGroupBox;
class CZTTitle;
class XChDrawing;
class XChPosition;
class XChSubChart;
class XChart;
class XProject;

class ZTCHART_API IElementChart {
public:
  virtual ~IElementChart() = default;

  // The engine
  virtual XChSubChart* GetXSubChart() const = 0;
  virtual XPtr<XChart> GetXChart() const = 0;
  virtual XProject* GetXProject() const = 0;
  // What the chart keeps of its layout input; the elements report their changes to it.
  virtual CChartLayoutCache& GetLayoutCache() = 0;
  virtual const CChartLayoutCache& GetLayoutCache() const = 0;
  // The layout cache's stamps, which the elements check their kept answers against many times a
  // box in a layout: read in place, without a call.
  const CChartStamps& Stamps() const { return *m_pStamps; }

  // The elements
  virtual CZTGroupBox* FindBox(XChPosition* position, int flags) = 0;
  virtual CZTComment* FindComment(XChDrawing* drawing) = 0;
  virtual bool GetVisibleAndHiddenPositions(CZTBoxList& list) = 0;
  virtual int GetLevelCount() const = 0;
  // 0 the title, 1 to 6 the header and footer parts, null for anything else.
  virtual CZTTitle* GetTitle(int subTitle) = 0;
  virtual CZTFreeObjList& GetFreeObjList() = 0;
  virtual CZTFreeObjList& GetFreeMPObjList() = 0;
  virtual CZTAuxLineList& GetAuxLineList() = 0;
  virtual CChartGrid* GetChartGrid() const = 0;
  virtual CDrawingChanges& GetDrawingChanges() = 0;

  // Settings and switches
  virtual bool IsShowSymbols() const = 0;
  virtual bool IsEnableShowSymbols() const = 0;
  virtual bool IsShowHiddenBoxes() const = 0;
  virtual bool IsShowHiddenLines() const = 0;
  virtual bool IsShowComments() const = 0;
  virtual bool IsIgnoreCollapsed() const = 0;
  virtual bool IsIncludeDrillButtons() const = 0;
  virtual bool IsIncludeShowManagers() const = 0;
  virtual bool IsRemoveSpaces() const = 0;
  virtual bool IsRemoveTitle() const = 0;
  virtual bool IsRemoveHeadersFooters() const = 0;
  virtual bool IsExtTextMode() const = 0;
  virtual int GetChartArrowStyle() const = 0;
  virtual CDSize GetDrillSize() const = 0;
  virtual double GetSingleLineWidth() const = 0;
  virtual void MapOrientation(int& orientation) const = 0;

  // Sizes and rectangles, in inches
  virtual CDSize GetSize() const = 0;
  virtual CDRect GetChartRect() const = 0;
  virtual CDRect GetBackgroundRect() const = 0;
  virtual CDPoint GetLeftTopPageMargin() const = 0;
  virtual double GetFreeObjDis() const = 0;
  // With mp the master-page heights.
  virtual double GetTitleHeight(bool mp) const = 0;
  virtual double GetHeaderHeight(bool mp) const = 0;
  virtual bool GetLayoutMPMode() const = 0;
  virtual bool IsUniformMPO() const = 0;
  virtual double GetUniformMPOScale() const = 0;
  virtual double GetDotReportHeaderHeight() const = 0;
  virtual void SetDotReportHeaderHeight(double height) = 0;

  // Between chart inches and logical units, in place.
  virtual void LPtoABS(CDSize& size) const = 0;
  virtual void ABStoLP(CDSize& size) const = 0;
  virtual void ABStoLP(double& cx, double& cy) const = 0;
  virtual void LPtoABS(CDPoint& point) const = 0;
  virtual void ABStoLP(CDPoint& point) const = 0;
  virtual void LPtoABS(CDRect& rect) const = 0;
  virtual void ABStoLP(CDRect& rect) const = 0;

protected:
  // The implementation hands over the stamps of its layout cache once it has made it.
  void setStamps(const CChartStamps& stamps) { m_pStamps = &stamps; }

private:
  const CChartStamps* m_pStamps = nullptr;
};
