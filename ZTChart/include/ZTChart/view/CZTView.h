#pragma once
// The window that shows one chart, or the pages of a chart book: it owns the chart's element
// model (or the book's print elements), keeps the view's selection, converts between device
// pixels, the scroll view's logical units and chart inches, zooms and scrolls, draws through the
// off-screen buffer and follows engine changes. Derived views give the hooks their content.
#include "ZTChart/ZTChartApi.h"
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/view/IConstantEdit.h"
#include "ZTChart/view/IScaleProvider.h"
#include "ZTChart/view/ISelectAction.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTChart/view/ITreeDataHolder.h"
#include "ZTChart/view/ZTSECPanView.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/ChartGeometry.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CZTBox;
class CZTChart;
struct CZTChartAttr;
class CZTElement;
class CZTFreeObj;
class CZTPrintElem;
class CZTSelection;
class CZTViewUpdator;
class CViewUpdateInfo;
class CZTField;
class XChart;
class XChField;
class XChPosition;
class XChSubChart;
class XProject;
class XNotify;
class XChPerson;
class CBoxHitTestInfo;
class CHitTestInfo;
class CViewInfo;
class CDataInterfaceHolder;
class CPageSettings;
namespace Gdiplus {
class Graphics;
}

// 0 normal; 1 zoom rectangle armed; 2 zoom rectangle dragged; 3 editing the inner boxes of a
// multi-record box.
enum EViewMode : int { evmNormal = 0, evmZoomArmed = 1, evmZoomDragged = 2, evmInnerBoxes = 3 };

// One criterion of a search from the command line: the text that the box's field of the
// definition must hold.
struct ZTCHART_API STGvxFindStruct {
  CString text;
  LONG field = -1;
};

// What a click leaves to its caller: 0 nothing more to do, 1 a branch was expanded or collapsed
// (the tree and the scroll sizes changed).
using ZTAction = int;

// Where the view was before a rebuild: an element's object and the centre of its drawing
// rectangle in device pixels.
struct ZTCHART_API CViewPositionMark {
  vlx::XObj* object = nullptr;
  double x = 0.0;
  double y = 0.0;
};

class ZTCHART_API CZTView : public ZTSECPanView,
                             public IElementView,
                             public IScaleProvider,
                             public ISelectAction,
                             public ISelectionChange,
                             public IConstantEdit,
                             public ITreeDataHolder {
public:
  // The zoom steps and the default limits.
  static constexpr float kZoomSteps[] = {0.1f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 4.0f, 8.0f, 10.0f, 16.0f, 20.0f};
  static constexpr float kDefaultZoomMin = 0.0002f;
  static constexpr float kDefaultZoomMax = 20.0f;

  CZTView();
  CZTView(const CZTView&) = delete;
  CZTView& operator=(const CZTView&) = delete;
  ~CZTView() override;

  // Creates the window (a child of parent) and runs the first update.
  bool CreateView(CWnd* parent, const CRect& rect);
  void OnInitialUpdate() override;

  // What the view shows
  virtual void Init(XChSubChart* subChart, XChPosition* position, CZTChartAttr* attributes);
  virtual void DoInit();
  virtual void CreateZTChart(XChSubChart* subChart, XChPosition* position, CZTChartAttr* attributes);
  virtual XChSubChart* GetInitXSubChart();
  virtual void ClearRenderObjects();
  void releaseAllData();
  // The render element of a page across all elements (the current page when negative); null
  // past the end.
  virtual CZTPrintElem* GetRenderElement(int page) const;
  virtual CZTChart* GetZTChart() const;
  XChSubChart* GetXSubChart() const override;
  // The shown chart root's chart, without a reference added; the view holds it until it is
  // asked again, its pages go or its window goes, so that no window keeps it past its project.
  virtual XChart* GetXChart() const;
  XProject* GetXProject() const override;
  CZTView* GetChartView() override { return GetZTChart() ? this : nullptr; }
  virtual bool IsChartView() const { return true; }
  int GetRenderObjects() const override { return static_cast<int>(m_renderObjects.size()); }
  CZTPrintElem* GetRenderObject(int index) const { return m_renderObjects[size_t(index)]; }
  void AddRenderObject(CZTPrintElem* element) { m_renderObjects.push_back(element); }
  void SetOwnRenderObjects(bool own) { m_bOwnRenderObjects = own; }
  bool IsOwnRenderObjects() const { return m_bOwnRenderObjects; }
  int GetPageCount() const override;
  // The current page's index within its element.
  int GetElementPage() const override;
  // One-based first page of the first cover (4), contents (5) or index (6) element, or of the
  // first chart of the sub-chart with the 64-bit id; one past the last page when there is none.
  int GetPageNumberByType(int contentType) const override;
  int GetPageNumberBySubChartID(LONGLONG subChartId) const override;
  // The largest width and the largest height among the charts, without view margins.
  CDSize GetMaxChartSize() const;
  // The publishing job of the first element, or an empty holder shared by the process.
  const CDataInterfaceHolder& GetZTPubAdvancedDataInterface() const;
  // Whether the view shows the published pages of a book rather than a chart to work on.
  bool IsPagePublishTarget() const;
  CZTSelection* GetSelection() const override { return m_pSelection; }
  // A selection the caller keeps; the view then never deletes it.
  void SetSelection(CZTSelection* selection);
  virtual CZTSelection* CreateSelection();
  virtual CZTBox* GetActiveBox() const;
  virtual CZTBox* GetHotBox() const;

  // How it is drawn
  EViewMode GetViewMode() const { return m_viewMode; }
  void SetViewMode(EViewMode mode);
  double GetZoom() const override { return GetZoomLevel(); }
  void SetZoom(double zoom) { SetZoomLevel(static_cast<float>(zoom)); }
  using ZTSECPanView::SetPanMode;
  // Drawing into the overview: the zoom is the overview's.
  bool IsPanMode() const override { return m_bPanDrawing; }
  void SetPanMode(bool on, double panZoom) {
    m_bPanDrawing = on;
    m_fPanZoom = static_cast<float>(panZoom);
  }
  // The zoom used while drawing the overview, else the view's zoom.
  double GetPanViewZoom() const override { return m_bPanDrawing ? m_fPanZoom : GetZoomLevel(); }
  bool IsMasterPageOnly() const override { return m_bMasterPageOnly; }
  void SetMasterPageOnly(bool on) { m_bMasterPageOnly = on; }
  int GetPageNumber() const override { return m_iPageNumber; }
  void SetPageNumber(int page) { m_iPageNumber = page; }
  bool IsPublishMode() const { return m_bPublishMode; }
  void SetPublishMode(bool on) { m_bPublishMode = on; }
  bool IsInchUnit() const override { return true; }
  // Grid spacing: 1/32 inch in inch units, else one millimetre.
  double GetGridNode() const { return IsInchUnit() ? 1.0 / 32 : 1.0 / 25.4; }

  // Coordinates. Sizes scale by the zoom the view draws with; points and rectangles follow the
  // window's scroll position as well. Without a chart, logical units are the screen's pixels.
  CDSize DPtoABS(int cx, int cy) const override;
  virtual void DPtoABS(CDPoint& point) const;
  virtual void DPtoABS(CDRect& rect) const;
  void ABStoDP(CDSize& size) const override;
  virtual void ABStoDP(CDPoint& point) const;
  void ABStoDP(CDRect& rect) const override;
  void LPtoABS(CDRect& rect) const;
  void ABStoLP(CDRect& rect) const;
  void LPtoABS(CDPoint& point) const;
  void ABStoLP(CDPoint& point) const;
  // Marks a part of the window, in device pixels, to be drawn again.
  void InvalidateRect(const CRect& rect, bool erase) override;
  using CWnd::GetClientRect;
  // The window's drawing area in device pixels; empty without a window.
  CRect GetClientRect() const override;

  // Selection notices: a batch (CZTSelChanger) notifies once, when its outermost guard ends.
  void IncreaseSelChange() { ++m_iSelChangeDepth; }
  void DecreaseSelChange();
  void notifySelChanged();
  // The host's notice service, reached through the chart's project; null when there is none.
  XNotify* GetNotify() const;

  // Switches
  virtual bool IfNeedRestoreCurrentPosition() const { return m_bRestoreCurrentPosition; }
  virtual void SetNeedRestoreCurrentPosition(bool on) { m_bRestoreCurrentPosition = on; }
  virtual bool IsEnableBackground() const { return m_bEnableBackground; }
  virtual void EnableBackground(bool on) { m_bEnableBackground = on; }
  virtual bool IsEnableSelect() const { return m_bEnableSelect; }
  virtual bool IsEnableRButtonDown() const { return m_bEnableRButtonDown; }
  virtual void SetEnableRButtonDown(bool on) { m_bEnableRButtonDown = on; }
  virtual bool IsNeedSelectInEditTextMode() const { return false; }
  bool IsLockUpdateReplace() const { return m_bLockUpdateReplace; }
  void SetOffscreen(bool on) { m_bOffscreen = on; }
  bool IsOffscreen() const { return m_bOffscreen; }
  void SetLockNavigate(bool on) { m_bLockNavigate = on; }
  // The off-screen lock doubles as the mark of an update in progress.
  void SetLockOffscreen(bool on) override { m_bLockOffscreen = on; }
  bool GetLockOffscreen() const override { return m_bLockOffscreen; }
  void SetLockScrollUpdate(bool on) { m_bLockScrollUpdate = on; }
  bool GetLockScrollUpdate() const { return m_bLockScrollUpdate; }
  virtual void ScrollLockUpdate() {}
  virtual void ScrollUnlockUpdate() {}
  void SetActiveViewUpdator(CZTViewUpdator* updator) override { m_pActiveUpdator = updator; }
  CZTViewUpdator* GetActiveViewUpdator() const { return m_pActiveUpdator; }
  // The element edited in place, and whether its edit rectangle is drawn.
  CZTElement* GetEditElem() const override { return m_pEditElem; }
  bool GetEditElemFlag() const { return m_bEditElemFlag; }
  void SetEditElem(CZTElement* element, bool flag = false) override {
    m_pEditElem = element;
    m_bEditElemFlag = flag;
  }
  // The in-place editors of the chart's texts, as the elements ask for them.
  CZTEditor* CreateEditor(CZTElement* element, EEditorKind kind) override;
  void ForbidSelector() { m_bSelector = false; }
  bool IsSelectorAllowed() const { return m_bSelector; }
  CXFieldArray& getFieldArray() { return m_fieldArray; }
  void getTreeData(std::map<int, bool>*& data) override { data = &m_treeData; }
  static bool IsZoomWheel() { return s_bZoomWheel; }
  static void SetZoomWheel(bool on) { s_bZoomWheel = on; }
  virtual bool IsActiveTabPage() const { return true; }
  bool GetMasterPageMode() const;

  // Zoom and scrolling
  void GetZoomMinMax(float& min, float& max) const;
  bool IsCorrectZoomLevel(float zoom) const;
  float GetNextZoom(bool up) const;
  void ZoomIn(CPoint* point, float factor) override;
  void ZoomOut(CPoint* point, float factor) override;
  // Zooms so that a logical rectangle fills the window.
  void ZoomIn(CRect& rect);
  void ZoomFit() override;
  void DoZoomIn();
  void DoZoomOut();
  void DoZoomToFit();
  void DoZoomToWidth();
  virtual void DoZoomToChart();
  void DoActualSize();
  void DoSetZoomLevel(double zoom);
  void DoZoomToScale(float zoom, CPoint* point);
  void DoZoomRect(UINT flags, CPoint point);
  virtual BOOL DoZoomWheel(UINT flags, short delta, CPoint screenPoint);
  // Command states. Zoom to fit and the overview are toggles: always offered, checked while on.
  void DoUpdateZoomIn(CCmdUI* ui);
  void DoUpdateZoomOut(CCmdUI* ui);
  void DoUpdateZoomToFit(CCmdUI* ui);
  void DoUpdateOverviewWindow(CCmdUI* ui);
  double GetFitToPageZoom() const;
  double GetFitPageScale() const override { return GetFitToPageZoom(); }
  double GetFitWidthScale() const override;
  double GetMinScale() const override;
  double GetMaxScale() const override;
  double GetCurrentScale() const override { return GetZoomLevel(); }
  void Layout();
  virtual void UpdateScrollSize(bool overview);
  void ScrollToPosition(POINT logical);
  void ScrollToRect(CRect rect, bool alignTop, bool enlarge);
  void ScrollToBox(CZTBox* box, bool alignTop, bool enlarge);
  void ScrollToCollapsedSymbol(CZTBox* box, CPoint mouse);
  void EnsureVisible(CPoint point);
  void EnsureVisible(CRect& rect, CPoint* point) override;
  virtual void SendThumbScrollMessage(bool horizontal, int position, HWND bar);
  void DoOverviewWindow();
  void DoOverviewWindow(CPoint topRight);
  void ReOverView();
  // The logical size of the chart with its margins.
  CSize GetChartLogicalSize() const;

  // Drawing
  void OnDraw(CDC* dc) override;
  virtual void DrawContent(CDC* dc, CPrintInfo* info);
  // What a print or a publishing job asks of the drawing: the publishing flag, and on paper the
  // comments only when the chart's page set-up asks for them.
  void TakeJobFlags(CViewInfo& vi, bool printing);
  virtual void DrawViewBackground(CDC*) {}
  // Draws a chart for a preview into a context its caller mapped, at the chart's own size.
  static void DrawChartPreview(CDC* dc, CZTChart* chart);
  void UpdateWindowOffscreen();
  void RedrawElemDrawRect(CRect rect);
  void RedrawElement(CZTElement* element) override;
  virtual void RedrawElements(const CZTElementList& elements);
  virtual void RedrawSelection(bool always);
  void SetHighlightRect(const CDRect& rect);

  // Selection and navigation
  virtual void ClearSelection(bool notify, bool redraw);
  virtual void SetActiveElement(CZTElement* element, bool clear, bool notify, bool withGroup);
  virtual void UnselectElement(CZTElement* element, bool notify);
  virtual void SelectMRBInnerBox(CZTBox* box);
  virtual bool DoSelectPosition(XChPosition* position, bool keepZoom, bool innerBox);
  // The target is a position.
  void doSelectAction(DWORD_PTR target) override;
  int getAction() override { return 0; }
  // The selection is shown and holds positions.
  bool HasSelectedPositions() const;
  virtual void DoSelectPerson(XChPerson* person);
  // Selects everything of one kind (a SelectTargetEnum value).
  virtual void OnSelect(int target);
  // The view became the active one (its chart tab or window was chosen), after `previous`: it
  // takes over the open overview window and runs a first navigation put off while it was hidden.
  virtual void Activate(CZTView* previous);
  // Another view becomes the active one.
  virtual void DeActivate(CZTView* /*next*/) {}
  // Another view whose open overview window moves to this one when it becomes active.
  virtual CZTView* GetViewWithOverView() { return nullptr; }
  void GetObjList(CZTElementList& list, int target, CZTElement* reference, CZTBoxList* selectedBoxes);
  // The lists behind the targets; each appends and answers whether the list holds anything.
  static bool GetDirectReportList(CZTElementList& list, CZTBoxList* boxes);
  static bool GetBranchList(CZTElementList& list, CZTBoxList* boxes);
  static bool GetLowestLevelList(CZTChart* chart, CZTElementList& list);
  // Visible objects anchored to a box: to one of the boxes when any are given.
  static bool GetAnchoredObjList(CZTChart* chart, CZTElementList& list, CZTBoxList* boxes);
  // The boxes the object is anchored to, or those of every anchored object without one.
  static bool GetPositionsWithAnchoredList(CZTChart* chart, CZTElementList& list, CZTFreeObj* object);
  // The deepest level among the boxes, at least 1.
  static int GetLowestLevel(const CZTBoxList& boxes);
  virtual void Navigate();
  // Showing one branch: the hot box's branch, or the whole chart again.
  bool IsEnableBranchMode() const;
  void DoBranch();
  virtual void Navigate(CZTBox* box, bool exact);
  virtual void Navigate(CZTFreeObj* object, bool exact);
  virtual void Navigate(CZTSelection* selection);
  virtual CZTView* NavigateSubchart(XChSubChart* subChart, XChPosition* position);
  // Collects, into the CXPositionArray of the context, the first-level boxes a walk reaches.
  static void FindSubchartFirstLevelBoxesFunc(XChPosition* position, void* context);
  CZTBox* FindTopMostBox() const;
  CZTBox* FindBottomMostBox() const;
  virtual void SetBoxVisible(CZTBox* box);
  virtual void SetBoxVisible(CZTBoxList& boxes);
  // Searching from the command line: the first box whose person's name holds the text, or whose
  // fields meet every criterion, is selected; the view's sub-chart only, or its whole chart.
  void doFindFromCommandLine(CString text, std::vector<STGvxFindStruct>& criteria, bool subChartOnly);
  bool IsFoundFromCommandLine() const { return m_bFound; }
  const CString& GetFindText() const { return m_findText; }
  // Selects the first box whose value of the named field (of any field without a name) reads as
  // the value; true when one was selected.
  bool doGvSelectBox(CString fieldName, CString value, int flag);
  // Whether the element's drawing rectangle lies with both corners inside the window.
  bool IsInsideClient(CZTElement* element) const;

  // Input
  virtual ZTAction DoLButtonDown(UINT flags, CPoint point);
  virtual bool DoLButtonDownMRB(UINT flags, CPoint point);
  virtual void DoCollapsed(CZTBox* box, CPoint& point);
  virtual void KeyScroll(UINT key);
  // The tool tip's text at a point (line feeds as blanks, carriage returns dropped) and its id; 0
  // when nothing is hit.
  int GetToolTip(CPoint point, CString& text);
  // The tip covers the whole client area.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  virtual bool DoHyperLink(const CString&) { return false; }
  virtual int GetCalloutOrder(CZTBox*) { return 0; }
  virtual bool ActivateProfileTooltip(const CBoxHitTestInfo*) { return false; }
  virtual bool ActivateCommentTooltip(CZTBox*) { return false; }
  virtual bool isViewBehaviour() const { return false; }
  // Whether the application edits a free table in place; a click then activates the view as any
  // view of a frame. The application's views know its table editor.
  virtual bool IsTableEditorActive() const { return false; }
  // The cursors over a box's symbols and links, by their resource ids.
  static constexpr UINT kCursorSubChartBelow = 3036, kCursorSubChartAbove = 3058, kCursorLink = 3276,
                        kCursorExpand = 3277, kCursorCollapse = 3278, kCursorDottedLine = 3305;
  // The cursor of the id, loaded once; null when it cannot be loaded.
  static HCURSOR GetSymbolCursor(UINT id);
  // The cursor the point's symbol or link asks for; 0 for none.
  UINT GetCursorIdAt(CPoint point) const;
  virtual void OnVkTab(UINT) {}
  virtual void OnVkReturn(UINT) {}
  virtual void OnVkInsert(UINT) {}
  virtual void OnVkDelete(UINT) {}
  virtual void OnVkPrior(UINT) { KeyScroll(VK_PRIOR); }
  virtual void OnVkNext(UINT) { KeyScroll(VK_NEXT); }
  virtual void OnVkLeft(UINT) { KeyScroll(VK_LEFT); }
  virtual void OnVkUp(UINT) { KeyScroll(VK_UP); }
  virtual void OnVkRight(UINT) { KeyScroll(VK_RIGHT); }
  virtual void OnVkDown(UINT) { KeyScroll(VK_DOWN); }
  virtual void OnVkHome(UINT);
  virtual void OnVkEnd(UINT);
  virtual void OnVkAdd(UINT) { DoZoomIn(); }
  virtual void OnVkSubtract(UINT) { DoZoomOut(); }
  // Opens a link clicked in the chart through the link opener's allowlist, a local file after
  // asking; 0 when it failed (a file the user chose not to open is no failure).
  virtual int OpenLink(const CString& target);

  // Engine changes
  virtual void PreReconstruct(CViewUpdateInfo& info);
  virtual void PostReconstruct(CViewUpdateInfo& info);
  virtual void SaveCurrentPosition(CViewUpdateInfo& info);
  virtual void RestoreCurrentPosition(CViewUpdateInfo& info);
  const CViewPositionMark* GetSavedPosition() const { return m_pSavedPosition.get(); }

  // ISelectionChange
  XProject* getXProject() override { return GetXProject(); }
  XChScenario* getXScenario() override;
  XChHierarchy* getXHierarchy() override;
  XChart* getXChart() override { return GetXChart(); }
  XChSubChart* getXSubchart() override { return GetXSubChart(); }
  CZTSelection* getZtSelection() override { return GetSelection(); }
  IConstantEdit* getCnstHelper() override { return this; }

  // IConstantEdit, through the locale and backing services of the chart's project's host.
  bool cvtValue(XVariant& value, int type) override;
  bool getConstants(XIterator** constants) override;
  // A plain chart view writes no constants: it opens no step, and the main program's view does.
  CZTTransaction* beginConstantChange(const CString&) override { return nullptr; }
  void changeConstant(XChConstant*, const CString&, XVariant) override {}
  void endConstantChange(CZTTransaction*) override {}

  // Printing. The render elements' pages are the job's pages, in order.
  // The page settings of the view's chart; false without a chart.
  bool GetPageSettings(CPageSettings* settings);
  // Draws the framework's current page (from 1).
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  int GetCountPages() const { return GetPageCount(); }
  virtual void DoUpdatePageSetupFromDevmode() {}

  // Hooks of the derived views.
  // Redraws after an update that was not locked.
  void RedrawAfterUpdate() override;
  virtual int DoFilePageSetup() { return 2; }
  virtual void GoHome() {}
  virtual void GoEnd() {}
  virtual void UpdateCursor() {}
  virtual bool SaveZTSelection() { return false; }
  virtual bool RestoreZTSelection() { return true; }

protected:
  void PostOverview() override;
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBackground(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
  LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnScrollToBoxMessage(WPARAM wParam, LPARAM lParam);
  // A hit test at a device point: the element hit and its record, or false.
  bool HitTestAt(CPoint point, CHitTestInfo& info) const;
  // Sets the chart's size with margins as the scroll size.
  void SetChartScrollSizes();
  // Draws the current page into the shared buffer and copies it to the window.
  bool DrawOffscreen(CDC* dc, CZTPrintElem* element, CViewInfo& vi);
  // Renders the element at the view's zoom and scroll on a graphics of the context.
  void RenderElement(CDC* dc, CZTPrintElem* element, CViewInfo& vi);
  // The view's zoom and scroll on an inch graphics of the resolution; offset in inches.
  void MapToView(Gdiplus::Graphics& g, const CDSize& factors, const CDSize& offset);
  // A published book's paper in logical units, white with a frame, and where its printable
  // area begins on it (inches).
  CRect GetPaperRect() const;
  void DrawPaper(CDC* dc);
  CDSize GetPaperOffset() const;

  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  static inline bool s_bZoomWheel = false;
  static inline bool s_bInWheelZoom = false;

  bool m_bOwnRenderObjects = true;
  std::vector<CZTPrintElem*> m_renderObjects;
  int m_iPageNumber = 0;
  bool m_bPublishMode = false;
  CZTSelection* m_pSelection = nullptr;
  bool m_bOwnSelection = false;
  mutable XPtr<XChart> m_shownChart;
  std::unique_ptr<CViewPositionMark> m_pSavedPosition;
  bool m_bRestoreCurrentPosition = true;
  bool m_bEnableSelect = true;
  bool m_bEnableRButtonDown = false;
  bool m_bEnableBackground = true;
  CZTBox* m_pMRBInEdit = nullptr;
  CXFieldArray m_fieldArray;
  bool m_bLockUpdateReplace = false;
  CString m_findText;
  bool m_bFound = false;
  EViewMode m_viewMode = evmNormal;
  int m_iSelChangeDepth = 0;
  bool m_bNavigateOnActivate = false;
  bool m_bLockNavigate = false;
  bool m_bOffscreen = false;
  bool m_bFitOnFirstShow = true;
  std::map<int, bool> m_treeData;
  bool m_bSelector = true;
  CZTElement* m_pEditElem = nullptr;
  bool m_bEditElemFlag = false;
  CZTViewUpdator* m_pActiveUpdator = nullptr;
  bool m_bLockOffscreen = false;
  bool m_bLockScrollUpdate = false;
  bool m_bMasterPageOnly = false;
  bool m_bPanDrawing = false;
  float m_fPanZoom = 1.0f;
};

// A batch of selection changes: the view notifies once, when the outermost batch ends. Inert with
// a null view or when told not to count.
class ZTCHART_API CZTSelChanger {
public:
  explicit CZTSelChanger(CZTView* view, bool inert = false) : m_pView(inert ? nullptr : view) {
    if (m_pView) m_pView->IncreaseSelChange();
  }
  CZTSelChanger(const CZTSelChanger&) = delete;
  CZTSelChanger& operator=(const CZTSelChanger&) = delete;
  ~CZTSelChanger() {
    if (m_pView) m_pView->DecreaseSelChange();
  }

private:
  CZTView* m_pView;
};

// Suspends the derived views' own scroll-bar updates while zoom and scroll sizes change.
class ZTCHART_API CScrollLockGuard {
public:
  explicit CScrollLockGuard(CZTView* view);
  CScrollLockGuard(const CScrollLockGuard&) = delete;
  CScrollLockGuard& operator=(const CScrollLockGuard&) = delete;
  ~CScrollLockGuard();

private:
  CZTView* m_pView = nullptr;
};
