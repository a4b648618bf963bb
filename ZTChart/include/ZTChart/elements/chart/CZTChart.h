#pragma once
// The root of the element model of one sub-chart: it owns the box tree built from the
// sub-chart's positions, the free objects, the auxiliary lines, the title and the six header
// and footer parts, and keeps them in step with engine changes.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/CZTPrintElem.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "platform/gdi/GdiGeometry.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "ZTChart/layout/IOutline.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XDataIO.h"
#include "ImgKit/EImgType.h"
#include "platform/gdi/MetafileHandles.h"

class CDataInterfaceHolder;
class CDrawingChanges;
class CBitmap;
class IZtImage;
class CChartGrid;
class XChBoxDesign;
class XIFHolder;
class CDC;
class CHitTestFilter;
class CHitTestGroupInfo;
class CHitTestInfo;
class CPageSettings;
class CZTField;
class CSelectionInfo;
class CZTComment;
class CZTLegend;
class CZTLegendItem;

// The page a layout makes of the chart, in inches; the chart lends it to its layouter.
struct ZTCHART_API CChartGeometry {
  CDSize size;  // the chart without its page margins
  CDRect pageMargins;
  CDRect innerMargins;  // what the frame and the widened margins take inside the size
  CDSize viewMargin;
  double borderWidth = 0.0;  // the frame's
  int visibleLevels = 0;     // the box levels laid out

  CDPoint Origin() const { return {-pageMargins.left, -pageMargins.top}; }
  CDSize SizeWithMargins() const {
    return {size.cx + pageMargins.left + pageMargins.right, size.cy + pageMargins.top + pageMargins.bottom};
  }
  CDSize SizeWithoutViewMargins() const {
    const CDSize all = SizeWithMargins();
    return {all.cx - 2 * viewMargin.cx, all.cy - 2 * viewMargin.cy};
  }
};

class ZTCHART_API CZTChart : public CZTPrintElem, public nsLayout::IOutline, public IElementChart, public CChartDrawing {
public:
  explicit CZTChart(XChSubChart* subChart = nullptr, const CZTChartAttr* attributes = nullptr);
  CZTChart(const CZTChart&) = delete;
  CZTChart& operator=(const CZTChart&) = delete;
  ~CZTChart() override;

  // The element
  int GetType() const override { return eztChart; }
  vlx::XObj* GetXObj() const override { return m_pSubChart; }
  CDRect GetDrawRect() const override { return GetBackgroundRect(); }
  // The sub-chart's name with each line break made one blank.
  CString GetName() const override;

  // Building and keeping in step
  // Builds the tree of the whole sub-chart, or of the branch of the given position.
  virtual void Init(XChPosition* root, CInitInfo* info);
  virtual void Reconstruct(CViewUpdateInfo& info);
  virtual bool IsValid() const;
  virtual bool IsEnableGrid() const { return false; }
  // Without deep, the inner boxes of multi-record boxes are not searched.
  virtual CZTElement* Find(vlx::XObj* object, bool deep);
  // Adds the boxes of added positions and removes those of deleted ones; false when the tree
  // must be built again instead.
  bool AddDeleteBoxes(CViewUpdateInfo& info);
  // Lays the chart out as a page: places the boxes, sizes the page around them and its titles
  // and fits it to printed pages. Changes nothing in the project: no command, no change notice.
  void Layout(CLayoutInfo* info);
  // What the chart keeps of its layout input between layouts.
  CChartLayoutCache& GetLayoutCache() override { return m_layoutCache; }
  const CChartLayoutCache& GetLayoutCache() const override { return m_layoutCache; }
  // While it lives, the title, headers and footers count in the sizing even where the chart
  // removes them.
  class CTitlesKept {
  public:
    explicit CTitlesKept(CZTChart& chart);
    CTitlesKept(const CTitlesKept&) = delete;
    CTitlesKept& operator=(const CTitlesKept&) = delete;
    ~CTitlesKept();

  private:
    CZTChart& m_chart;
    bool m_removeHeadersFooters;
    bool m_removeTitle;
  };
  [[nodiscard]] CTitlesKept KeepTitles() { return CTitlesKept(*this); }

  // Searches and walks
  CZTGroupBox* FindBox(XChPosition* position, int flags) override;
  CZTGroupBox* FindBox(LONG id, int flags);
  // The box that shows the position here: its own, or the stand-in for a box that opens this
  // sub-chart.
  CZTGroupBox* FindShownBox(XChPosition* position, int flags);
  // The field element that shows the field, the inner boxes of multi-record boxes searched too;
  // flags as FindBox's.
  CZTField* FindField(XChField* field, int flags);
  // The picture field whose value shows the image.
  CZTField* FindPicture(IZtImage* image);
  // The segment of a box's connectors that shows the connector.
  CZTConnectorSegment* FindConnectorSegment(XChConnector* connector, bool flag);
  // The comment among the free objects that shows the drawing.
  CZTComment* FindComment(XChDrawing* drawing) override;
  // The item of the legend that shows the object.
  static CZTLegendItem* FindLegendItem(const vlx::XObj* object, const CZTLegend* legend);
  void ForEachBox(ZTBoxFunc callback, int flags, void* context);
  // skip, when given, passes by a node with all below it.
  CZTGroupBox* FindFirstOf(ZTBoxTest test, int flags, void* context, ZTBoxTest skip = nullptr);
  CZTGroupBox* FindFirstOfRight(ZTBoxTest test, int flags, void* context, ZTBoxTest skip = nullptr);
  void GetBoxList(CZTBoxList* list, int flags);
  bool GetVisiblePositions(CZTBoxList& list);
  bool GetVisibleAndHiddenPositions(CZTBoxList& list) override;
  void GetHiddenBoxes(CZTBoxList& list);
  bool IsHiddenBoxes();

  // Accessors
  CZTGroupBox* GetRootGroupBox() const { return m_pRootGroupBox; }
  CDPoint GetRootPosition() const;
  // 0 the title, 1 to 6 the header and footer parts, null for anything else.
  CZTTitle* GetTitle(int subTitle) override;
  const CZTHeader* GetHeader(int index) const;
  CZTFreeObjList& GetFreeObjList() override { return m_freeObjects; }
  CZTFreeObjList& GetFreeMPObjList() override { return m_mpFreeObjects; }
  CZTAuxLineList& GetAuxLineList() override { return m_auxLines; }
  XChSubChart* GetXSubChart() const override { return m_pSubChart; }
  XPtr<XChart> GetXChart() const override;
  XProject* GetXProject() const override;
  void GetSubchartId(LONGLONG* id) const;
  void SetHighlightRect(const CDRect& rect) { m_highlightRect = rect; }
  CDRect GetHighlightRect() const { return m_highlightRect; }
  int GetChartInstance() const { return m_iChartInstance; }
  int GetLevelCount() const override { return m_iLevelCount; }
  bool IsBranchMode() const { return m_bBranchMode; }
  XChPosition* GetBranchRootPosition() const { return m_pBranchRoot; }
  void Invalidate() { m_bInvalid = true; }

  // Attributes
  const CZTChartAttr& GetAttributes() const { return m_attributes; }
  bool IsIgnoreCollapsed() const override { return m_attributes.ignoreCollapsed; }
  bool IsRemoveSpaces() const override { return m_attributes.removeSpaces; }
  bool IsPrintMarginsIncluded() const { return !m_attributes.removeSpaces; }
  bool IsExcludeDrillSpaces() const { return m_attributes.excludeDrillSpaces; }
  bool IsExtToPage() const { return m_attributes.extendToPage; }
  double GetSideRatio() const { return m_attributes.sideRatio; }
  bool IsNeedShadow() const { return m_attributes.needShadow; }
  bool IsEnableShowSymbols() const override { return m_attributes.enableShowSymbols; }
  void EnableShowSymbols(bool on) { m_attributes.enableShowSymbols = on; }
  bool IsEnableViewMargins() const { return m_attributes.enableViewMargins; }
  bool IsRemoveHeadersFooters() const override { return m_attributes.removeHeadersFooters; }
  bool IsRemoveTitle() const override { return m_attributes.removeTitle; }
  bool IsRemoveMPO() const { return m_attributes.removeMPO; }
  bool IsLockTitleHitTest() const { return m_attributes.lockTitleHitTest; }
  bool IsIncludeDrillButtons() const override { return m_attributes.includeDrillButtons; }
  bool IsWaitLinkImages() const { return m_attributes.waitLinkImages; }
  void SetWaitLinkImages(bool on) { m_attributes.waitLinkImages = on; }
  bool IsFixedLineWidths() const { return m_attributes.fixedLineWidths; }
  bool IsIncludeShowManagers() const override { return m_attributes.includeShowManagers; }

  // Project and chart settings, read on demand
  bool IsShowSymbols() const override;
  bool IsShowHiddenBoxes() const override;
  bool IsShowHiddenLines() const override;
  bool IsShowPageLines() const;
  bool IsShowComments() const override;
  int GetChartArrowStyle() const override;
  CDSize GetDrillSize() const override;
  double GetSingleLineWidth() const override { return m_pSubChart ? 1.0 / 144 : 1.0 / 72; }

  // Sizes and rectangles, in inches
  CDSize GetSize() const override { return m_geometry.size; }
  void SetSize(const CDSize& size) { m_geometry.size = size; }
  CDRect GetPageMargins() const { return m_geometry.pageMargins; }
  void SetPageMargins(const CDRect& margins) { m_geometry.pageMargins = margins; }
  CDSize GetViewMargin() const { return m_geometry.viewMargin; }
  void SetViewMargin(const CDSize& margin) { m_geometry.viewMargin = margin; }
  CDPoint GetOrigin() const { return m_geometry.Origin(); }
  CDSize GetSizeWithMargins() const { return m_geometry.SizeWithMargins(); }
  CDSize GetSizeWithoutViewMargins() const { return m_geometry.SizeWithoutViewMargins(); }
  CDRect GetChartRect() const override { return {0.0, 0.0, m_geometry.size.cx, m_geometry.size.cy}; }
  CDRect GetBackgroundRect() const override;
  CDPoint GetBackgroundOrigin() const;
  // Keeps the rectangle within the chart.
  void CorrectRect(CDRect& rect) const;
  // Nothing widens the chart beyond its size, and free objects keep no distance from it.
  CDSize GetExtSize() const { return {}; }
  double GetFreeObjDis() const override { return 0.0; }
  CDRect GetInnerMargins() const { return m_geometry.innerMargins; }
  CDPoint GetLeftTopPageMargin() const override { return {m_geometry.pageMargins.left, m_geometry.pageMargins.top}; }
  // The background rectangle in hundredths of a millimetre.
  CSize GetHiMetricSize() const;
  double GetBorderWidth() const { return m_geometry.borderWidth; }
  bool GetLayoutMPMode() const override { return m_bLayoutMPMode; }
  bool IsUniformMPO() const override { return m_bUniformMPO; }
  double GetUniformMPOScale() const override { return m_dUniformMPOScale; }
  double GetDotReportHeaderHeight() const override { return m_dDotReportHeaderHeight; }
  void SetDotReportHeaderHeight(double height) override { m_dDotReportHeaderHeight = height; }
  void EnableWaitCursor(bool on) { m_bWaitCursorEnabled = on; }
  bool IsWaitCursorEnabled() const { return m_bWaitCursorEnabled; }
  void SetExtTextMode(bool on) { m_bExtTextMode = on; }
  bool IsExtTextMode() const override { return m_bExtTextMode; }
  int GetVisibleLevels() const { return m_geometry.visibleLevels; }
  bool HasFreeFormBoxes() const { return m_bHasFreeFormBoxes; }
  bool HasMRBBoxes() const { return m_bHasMRBBoxes; }
  // The pages of the print information.
  int GetPageCount() override;
  // With mp the master-page heights.
  double GetTitleHeight(bool mp) const override { return mp ? m_title.GetMPHeight() : m_title.GetHeight(); }
  double GetHeaderHeight(bool mp) const override;
  double GetFooterHeight(bool mp) const;

  // Titles, headers and footers
  // Sizes the seven parts; answers how much wider the chart became.
  double TitlesLayout(bool mp, bool single);
  // Places the seven parts for the chart size.
  void SetTitlesRects(bool mp);
  // Places only the master-page rectangles, at the uniform master-page scale.
  void SetUniformTitlesRects();

  // Drawing, in fixed passes from the background up to the comments. A pass that fails marks
  // the drawing context (IsDrawFailed); the graphics state is restored either way.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  void DrawBackground(Gdiplus::Graphics* g, CViewInfo* vi) const;
  void DrawHeadersFooters(Gdiplus::Graphics* g, CViewInfo* vi, bool titleOnly) const;
  void DrawAuxLines(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // The comments over the boxes, a selected one over the others.
  void DrawComments(Gdiplus::Graphics* g, CViewInfo* vi) const;
  bool IsChartBkgr();
  // A book page: its background, the master-page objects it keeps apart and its header and
  // footer; in book-mode layouts only.
  void DrawPage(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  // The master-page objects fitted into one printed page, in page inches.
  virtual void DrawMPO(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& page) const;
  // Prepares the graphics to draw the chart into and hands it back.
  Gdiplus::Graphics* PrepareBufferBitmap(Gdiplus::Graphics& g, CDC* dc, CViewInfo* vi);
  // A rectangle's outline, one pixel wide, unfilled.
  void DrawRect(CDC* dc, CRect rect, COLORREF colour);
  // A box design's sample box fitted into the rectangle; nothing for a design without one.
  static void DrawBoxDesign(CDC* dc, CRect& rect, XChBoxDesign* design);

  // Export (through CChartExporter). Files are written beside their path and renamed over it;
  // each answers false when the drawing or the writing failed. The chart is left as it was.
  // The caller deletes the metafile; null on failure.
  HENHMETAFILE RenderToMetaFile(bool background, bool wmf);
  HMETAFILE RenderToWMF(bool background);
  // The enhanced metafile as a Windows metafile, the script of its texts kept; the enhanced one is
  // deleted. Null on failure.
  static HMETAFILE ConvertToWMF(HENHMETAFILE emf);
  // With a publishing job (but one wall chart) the chart is drawn on its published page; the
  // size is the recorded metafile's, in inches.
  bool SaveAsMetafile(const WCHAR* path, bool background, IElementView* view, CDSize* size = nullptr,
                      EPageFile file = EPageFile::kSaved) override;
  bool SaveAsWMF(const WCHAR* path, bool background);
  // A picture of exactly width x height pixels.
  bool SavePicture(const WCHAR* path, UINT width, UINT height, EImgType type);
  // A raster picture of a fresh chart of the sub-chart, its larger side about 2048 pixels at
  // most at the resolution rasterLimit (below 10 dpi, the screen's) and each side one pixel at
  // least.
  static bool CreatePicture(const WCHAR* path, XChSubChart* subChart, EFileType type, bool background,
                            const CZTChartAttr* attributes, CDSize* size, double* ratio, UINT rasterLimit = 0);
  // With a publishing job in the holder, the job learns the page's header heights and margins.
  static bool CreateMetafile(const WCHAR* path, XChSubChart* subChart, bool background, const CZTChartAttr* attributes,
                             CDSize* size, double* ratio, const CDataInterfaceHolder& holder = CDataInterfaceHolder());
  // The master-page objects of the sub-chart laid out on a page of the rectangle, as a metafile;
  // false when the chart has none.
  static bool CreateMPMetafile(const WCHAR* path, XChSubChart* subChart, const CDRect& page, bool background);
  // The sub-chart alone as a project file that keeps only the listed field definitions (ids
  // ending with -1; none without a list) and the directories, reports and profiles the job
  // publishes. For a word processor the project's flag of mask 0x1000 is off while it is saved.
  static bool CreateChartObject(const WCHAR* path, XChSubChart* subChart, bool forWord, const CZTChartAttr* attributes,
                                CDSize* size, double* ratio, const LONG* fieldIds, const CDataInterfaceHolder& holder);

  // Previews. The preview a project file stores of a sub-chart or a box design: the Windows
  // metafile bits when they fit the buffer (7), else an 8-bit BMP fitted into width x height (1),
  // 0 when there is none or even the BMP does not fit. With size 0 the buffer argument is where
  // the address of a new buffer (freed with free) is stored, and the answer is 7 or 0; a null
  // buffer then asks for the size alone. Width and height come back as drawn.
  static int createPreview(void* buffer, LONG& size, int& width, int& height, vlx::XObj* object);
  // The stored preview of a template file of the type, drawn into a new bitmap of the box size on
  // the host's template background; null when the file is of another type or has none. With
  // open, a branch template is opened and draws its sample afresh.
  static CBitmap* createThumbnail(XIFHolder* holder, const WCHAR* path, ETemplateType type, CSize box, bool open);

  // Hit testing, in a fixed order of priority; true when an element was hit (or, for a
  // rectangle, when any lies in it). Without a filter the record's levels and flags stand.
  bool HitTest(const CDPoint& point, CHitTestInfo& info, CViewInfo* vi, CHitTestFilter* filter);
  bool HitTest(const CDRect& rect, CHitTestGroupInfo& info, CViewInfo* vi, CHitTestFilter* filter);
  // One element: a handle always counts, the body only with acceptBody.
  bool VerifyHit(CZTElement* element, const CDPoint& point, CHitTestInfo& info, bool acceptBody, CViewInfo* vi);

  // Free objects and auxiliary lines
  void InitFreeObjects();
  // The free objects put in the drawings' order again, none of them made anew.
  void OrderFreeObjects();
  // Every drawing the chart shows has its free object and every free object its drawing: a
  // change made or removed none.
  bool HasFreeObjectOfEachDrawing();
  void InitAuxLines();
  void LayoutAnchoredObjects();
  void LayoutNonAnchoredObjects(bool mp);
  // Lays out the objects bound to the page and moves them into view, growing the chart.
  void LayoutNonAnchoredWithAdjustment(bool mp);
  // Grows the chart so that every object bound to the page fits beside its binding origin.
  void AdjustChartSizebyNonAnchoredFreeObjects(bool widths, bool mp);
  void AdjustFreeObject(bool mp);
  // Mode 0 every object, 1 those anchored to boxes, 2 the others with the master-page objects.
  void OffsetFreeObjects(const CDPoint& offset, int mode);
  void AuxLinesLayout();
  void OffsetAuxLines(const CDPoint& offset);
  // Draws the master-page objects (at the uniform scale where it applies), then the chart's free
  // objects but its comments.
  void DrawFreeObjects(Gdiplus::Graphics* g, CViewInfo* vi) const;
  void ConnectorsLayout();
  bool GetConnectLineSegmentList(CZTElementList& list);
  void SetFreeFormBoxInfo();
  // Moves free-form boxes to their places; true when the chart grew.
  bool SetFreeFormBoxPositions();
  // Rebinds the master-page objects bound below the title to the top of the page, keeping their
  // place on it. The new binding is shown at once; only an editing host stores it, as one
  // command after the layout.
  void RebindMPO();
  // The drawings' rectangles as the chart sees them, with the changes its passes hold.
  CDrawingChanges& GetDrawingChanges() override { return *m_pDrawingChanges; }

  // Extents, in chart inches; a getter with nothing to measure answers the empty rectangle.
  CDRect GetAnchoredFreeObjectsRect(bool includeFreeForm);
  CDRect GetNonAnchoredFreeObjectsRect(bool mp);
  CDRect GetAuxlinesRect(bool includeFreeForm);
  CDRect GetConnectorsRect(bool includeFreeForm);
  CDRect GetShadowsRect(bool includeFreeForm);
  // The boxes with their connectors and, when asked, the anchored free objects and auxiliary
  // lines; boxesOnly receives the same without comments.
  CDRect GetBoxSizes(bool withObjects, bool includeFreeForm, CDRect* boxesOnly);
  CDSize GetMaxBoxSize();
  // The widest box's share of the chart width.
  double GetBoxRatio(bool withoutExtension);

  // The routing grid of the auxiliary lines, filled with the verges of the visible boxes.
  CChartGrid* GetChartGrid() const override { return m_pChartGrid.get(); }
  void DoBuildChartGrid(bool force);
  bool RecordBoxVerges(CZTGroupBox* box, CChartGrid* grid);

  // Master-page objects
  // The uniform scale that keeps master-page objects their size on fitted pages.
  void MPOScale();
  // Lays the master-page objects out relative to their binding origins on a page; without a
  // page only for book pages.
  void MPOLayout(const CDRect* page) override;
  void HeaderFooterLayout() override;

  // Chooses branch styles that suit the page when the boxes' shape is far from it, as one
  // undoable step; the chart is laid out again when the change reaches it.
  void OptimizeLayout();

  // The marks of one selected element (which may be null), drawn wherever the caller asks.
  void DrawSelRect(Gdiplus::Graphics* g, CViewInfo* vi, CSelectionInfo& info, CZTElement* element) const;

  // Static utilities
  // The binding a drawing at the rectangle gets: horizontal, vertical and kind bits.
  static int GetBinding(const CDRect& rect, CZTElement* element);

  // Page set-up and print information
  // From the style of the chart's main sub-chart; false when it could not be read. Not const,
  // so that a pointer never picks the overload below.
  bool GetPageSettings(CPageSettings* settings);
  // A publishing job in the holder lays the page out as it asks.
  void InitZTPrintInfo(CZTPrintInfo* info, const CPageSettings* settings,
                       const CDataInterfaceHolder& holder = CDataInterfaceHolder()) const;
  // Book pages come only from a publishing job: always for Word and PowerPoint, never for the
  // viewer file and HTML, else unless the job publishes one wall chart.
  bool IsBookModeLayout() const override;
  // The size with margins less the view margins and, unless spaces are removed, the print
  // margins.
  CDSize GetSizeWithoutPrintMargins() const;
  // The page settings the chart keeps, read from the sub-chart when none are kept or refresh
  // asks for it; null when they cannot be read.
  CPageSettings* GetPageSettings(bool refresh);
  void SetPageSettings(const CPageSettings& settings) { m_pageSettings = settings; }

  // Coordinates: chart inches, logical units (the chart factors per inch, from the page's
  // corner) and device pixels. Each converts its argument in place.
  void SetChartFactors();
  void SetABSFactors() { m_absToLP = CDSize(1.0, 1.0); }
  void SetHiMetricFactors() { m_absToLP = CDSize(2540.0, 2540.0); }
  CDSize GetABStoLPFactor() const { return m_absToLP; }
  void LPtoABS(CDSize& size) const override;
  void ABStoLP(CDSize& size) const override;
  void ABStoLP(double& cx, double& cy) const override;
  void LPtoABS(CDPoint& point) const override;
  void ABStoLP(CDPoint& point) const override;
  void LPtoABS(CDRect& rect) const override;
  void ABStoLP(CDRect& rect) const override;
  void ABStoDP(CDSize& size, CDC* dc) const;
  void DPtoABS(CDSize& size, CDC* dc) const;
  void ABStoDP(CDPoint& point, CDC* dc) const;
  void DPtoABS(CDPoint& point, CDC* dc) const;
  void ABStoDP(CDRect& rect, CDC* dc) const;
  void DPtoABS(CDRect& rect, CDC* dc) const;
  // Taking the view margin (and the print margins) out of the page margins and back.
  void RemoveViewMargins();
  void RestoreViewMargins();
  void RemoveViewAndPrintMargins();
  void RestoreViewAndPrintMargins();
  bool IsViewMarginsRemoved() const { return m_bViewMarginsRemoved; }
  // The page as this drawing places it: without the view margins when the drawing leaves them out.
  CChartGeometry GetDrawnGeometry(const CViewInfo* vi) const;
  CDRect GetPrintArea() const;
  // Prepares a graphics to draw in chart inches on the screen, a page tile or a published page.
  void InitGraphics(Gdiplus::Graphics& g, CDC* dc, CViewInfo* vi) const override;

  // The project's list of sub-charts whose layout is to be optimised.
  static bool IsSubchartToOptimizeLayout(XChProject* project, LONGLONG id);
  static void AddSubchartToOptimizeLayout(XChProject* project, LONGLONG id);
  static bool RemoveSubchartFromOptimizeLayout(XChProject* project, LONGLONG id);
  bool IsSubchartToOptimizeLayout() const;
  bool RemoveSubchartFromOptimizeLayout();
  // Optimises the layout of every listed sub-chart of the project and takes it off the list.
  static void OptimizeAllSubcharts(XChProject* project, const CDataInterfaceHolder& holder = CDataInterfaceHolder());

  // nsLayout::IOutline
  void MapOrientation(int& orientation) const override;
  bool OptimizeRatio(double& ratio) const override {
    ratio = -1.0;
    return false;
  }
  void BoxAlignment(int& alignment) const override;
  void DrillSize(double& width, double& height) const override;
  nsLayout::IContour* RootContour() const override { return m_pRootGroupBox; }
  nsLayout::EAutoStyle AutoStyles(int& styles) override {
    styles = -1;
    return nsLayout::AUTOSTYLE_NONE;
  }

protected:
  // From the publishing job, or for one wall chart and without a job from the page settings.
  void buildPrintInfo() const override;
  // The editing grid over the background, in device pixels.
  void DrawGrid(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // Makes the element of one position, and with recursive its whole branch.
  void AddGroupBox(XChPosition* position, CZTGroupBox* parent, int level, bool recursive);
  void Clear();
  void SetXSubChart(XChSubChart* subChart);
  // The dotted lines of the titles and of the printed pages; on screen only, never into a
  // metafile or a printed page.
  void DrawPageLines(Gdiplus::Graphics* g, CViewInfo* vi) const;

private:
  // Bound to this sub-chart, or to one of its boxes.
  bool isOwnDrawing(XChDrawing* drawing);
  CDRect printMargins() const;
  // Gives the chart the publishing job, measures its header bands and hands them to the job.
  void tellHeaderBands(const CDataInterfaceHolder& holder);
  // The titles' sizing pass over one row; the accumulators restart per row.
  void titlesPass(bool mp, int pass);
  void publishSize();
  // Ends building or laying out; the outermost end hands the drawing changes to the project and
  // follows the changes that arrived meanwhile.
  void endBusy();
  CZTGroupBox* addNode(XChPosition* position, CZTGroupBox* parent, int level, int& childLevel);
  void renderPasses(Gdiplus::Graphics& g, CViewInfo* vi) const;

  bool m_bInvalid = false;
  CDRect m_highlightRect;
  int m_iChartInstance = 0;
  XChSubChart* m_pSubChart;
  CZTGroupBox* m_pRootGroupBox = nullptr;
  XChPosition* m_pBranchRoot = nullptr;
  CZTFreeObjList m_freeObjects{true};
  CZTFreeObjList m_mpFreeObjects{true};
  CZTAuxLineList m_auxLines{true};
  CZTTitle m_title;
  CZTHeader m_headers[6];
  CZTMargins m_margins;
  CChartGeometry m_geometry;
  bool m_bViewMarginsRemoved = false;
  CDSize m_savedViewMargin;
  std::optional<CPageSettings> m_pageSettings;
  CDSize m_absToLP{1.0, 1.0};
  CZTChartAttr m_attributes;
  bool m_bBranchMode = false;
  int m_iLevelCount = 0;
  bool m_bLayoutMPMode = false;
  bool m_bUniformMPO = false;
  double m_dUniformMPOScale = 1.0;
  double m_dDotReportHeaderHeight = 0.0;
  bool m_bWaitCursorEnabled = true;
  bool m_bExtTextMode = false;
  bool m_bHasFreeFormBoxes = false;
  bool m_bHasMRBBoxes = false;
  std::unique_ptr<CChartGrid> m_pChartGrid;
  // The orientation MapOrientation read within the current layout, which every box asks for.
  struct CKeptOrientation {
    bool kept = false;
    bool read = false;
    int orientation = 0;
  };
  mutable CKeptOrientation m_orientation;
  CChartLayoutCache m_layoutCache{*this};
  std::vector<CViewUpdateInfo> m_deferred;
  std::unique_ptr<CDrawingChanges> m_pDrawingChanges;
};
