#pragma once
// The chart select controller, the tool of kind 0: the normal state of a chart window. A click
// selects at the release, never at the press: a press on an element arms a possible drag, which
// the drag delay or a move beyond the drag distance turns into a drag; a release before that is
// the click. A press on a selected element may start its tracker or its in-place editing.
#include <vector>

#include "controllers/EdgeController.h"
#include "controllers/SelController.h"
#include "document/ScratchDocuments.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/ChartGeometry.h"

class CAuxLineHitTestInfo;
class CHitTestInfo;
class CPersonToDelete;
class CZTFreeObjBox;
class CZTAuxLine;
class CZTFreeObjLine;
class CZTTracker;

class CSelectController : public CSelController, public CEdgeController {
public:
  // Window timer of the chart view that runs the drag delay.
  static constexpr UINT_PTR kDragTimer = 1;
  // The least drag distance (pixels) and delay (milliseconds), whatever the profile says.
  static constexpr int kMinDragDistance = 4, kMinDragDelay = 1000;

  CSelectController();
  ~CSelectController() override;

  bool SupportsGrid() const override { return true; }
  // Only for a selection of free objects.
  bool IsSnapToGrid() const override;
  int GetControllerKind() const override { return 0; }
  bool NeedsSelectToolToPaste() const override { return false; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  bool CanShowProperties() const override { return !IsChartLocked(); }
  bool ShowsTrackerInfo() const override { return true; }
  bool CanSortSelection() const override { return !IsChartLocked(); }
  // Two or more selected boxes that form a group to sort (one of them, not the last, has
  // subordinates, or two share a parent) are the sort's selection; else the base sort.
  void SortSelection() override;
  bool CanEditChart() const override { return !IsChartLocked(); }
  // Nothing is dropped on, pasted into or styled in a locked chart.
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override {
    return IsChartLocked() ? DROPEFFECT_NONE : CSelController::OnDragOver(data, keyState, point);
  }
  bool OnDrop(COleDataObject* data, const CPoint* point, bool drop) override {
    return !IsChartLocked() && CSelController::OnDrop(data, point, drop);
  }
  bool ApplyTemplateToSelection(const CTemplateStyles& styles) override {
    return !IsChartLocked() && CSelController::ApplyTemplateToSelection(styles);
  }
  bool ApplyTemplateAtCursor(COleDataObject* data) override {
    return !IsChartLocked() && CSelController::ApplyTemplateAtCursor(data);
  }
  // The active element is a free object showing a legend.
  bool IsLegendActive() const override;
  bool SwitchToSelectBeforeDrop() const override { return false; }
  void OnDoubleClick(int x, int y) override;
  UINT GetContextMenuId() const override;
  bool CanEditInPlace() const override { return !IsChartLocked(); }
  // The clipboard (SelectClipboard.cpp). Copy takes anything but connector segments and
  // auxiliary lines; Cut leaves a selection of comments alone; Paste takes chart contents (a
  // branch only over an active box without a sub-chart below it), text and pictures.
  bool CanCopy() const override;
  bool CanCut() const override;
  bool CanPaste() const override;
  // A lone comment as its text; else the selection with its branches as chart contents. False
  // when nothing reached the clipboard.
  bool Copy() override;
  void Paste() override;
  // The hot box alone as a project under the contents format (with its text) or the format
  // format; Paste applies them to the selected boxes (CSelController).
  bool CanCopyBoxData() const override;
  void CopyBoxContents() override;
  void CopyBoxFormat() override;
  // Some selected element may be deleted: anything but a connector segment, or a box that may go.
  bool CanDelete() const override;
  bool CanDeleteBox(CZTBox* box) const;
  // The selection with what its boxes take along, as one step; the persons left without a
  // position go too, unless the user holds Ctrl on the command.
  void Delete(bool fromCommand) override;
  bool CanTrackElements() const override { return !IsChartLocked(); }
  // Select All: the selectable boxes and the shown connector segments; the free objects in
  // master-page mode.
  void OnSelectCommand() override;
  // A free object is selected and the chart may change.
  bool CanChangeOrder() const override;
  // Every selected free object moves on its own: to the front or back, or past its neighbour in
  // the drawing order, all in one step.
  void ChangeOrder(bool toFront, bool oneStep) override;
  // The selection holds a hidden or a shown box or connector segment.
  bool CanShowObjects() const override;
  bool CanHideObjects() const override;
  // The selected boxes and connector segments shown or hidden in one step; others are left.
  void ShowHideObjects(bool show) override;
  // The active element is a free text with date tags and the chart may change.
  bool CanFormatDate() const override;
  // The date format the user chooses, starting from the active text's first one, given to the
  // date tags of every selected free text in one step.
  void FormatDate() override;
  // The date stamp's kind and format from the date stamp dialog.
  void FormatDateStamp(vlx::XObj* stamp, LONG kind);
  bool CanFormatDateOfText() const override { return CanFormatDate(); }
  // The hot box's comment: Insert Comment only for a box without one, the others only for a box
  // with one, and none of them on a locked chart.
  bool CanInsertComment() const override;
  bool CanEditComment() const override;
  // A new comment for the hot box, in one step, then opened for typing.
  void InsertComment() override;
  void EditComment() override;
  void DeleteComment() override;
  // Shows the hot box's comment while the chart hides comments, in sight and selected.
  void ShowComment() override;
  // Besides a box's text: a free object's that is neither the last text kind nor a picture, a
  // comment's, and a legend's first entry.
  bool CanEditText() const override;
  void EditText() override;
  bool CanEditObjects() const { return !IsChartLocked(); }
  // Besides a box's picture field, a free picture's picture (SelectPictures.cpp).
  bool CanEditPicture() const override;
  // The picture that the command would replace names no source yet.
  bool HasNoPicture() const override;
  void EditPicture() override;
  // The auto-text field of the tag (a command 70 to 86 less 70) as a new free text sized to it,
  // 100 logical units right of and below the window's top left corner, in one step; nothing for a
  // tag without a value.
  bool InsertAutoTextElement(int tag);
  void FormatDateOfText() override { FormatDate(); }
  // A link field of the active box, else a selected free object that can carry a link.
  bool CanEditHyperlink() const override;
  // The box's first link field in Hyperlink Properties; without one the address and title of the
  // first such free object, what OK confirms going to its drawing in one step.
  void EditHyperlink() override;

  // The property panel's agent: the selection, or the shown sub-chart with nothing selected;
  // nothing on a locked chart.
  bool preAnalyze(XProperty* property) override;
  void getPropsDescription(CString& title) override;
  bool setXProp(XProperty* property, LONG mask) override;
  // By the apply mode's scope, and first the chart's defaults with its defaults bit; each apply
  // one step. Whether anything changed.
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;
  // Text kinds also go to every field and label of the selected boxes, in the same step.
  bool ApplyPropertyToSelection(XProperty* property, LONG mask) override;
  bool ApplyPropertiesToSelection(CStdPropList* list, EApplyMode mode) override;
  bool ApplyPropertyToSubChart(XProperty* property, LONG mask);
  bool ApplyListToSubChart(CStdPropList* list);
  // The chart's defaults for what the mode's scope names (scope 0: what is selected); they
  // answer false, having opened their step whatever they changed.
  bool ApplyLineDefaults(CStdPropList* list, EApplyMode mode);
  bool ApplyBoxDefaults(CStdPropList* list, EApplyMode mode);
  bool ApplyTextDefaults(CStdPropList* list, EApplyMode mode);
  bool ApplyToSubChartPositions(CStdPropList* list);
  bool ApplyToSubChartPositionsAndConnectors(CStdPropList* list);
  // Answers true; changed tells whether any object took the list.
  bool ApplyToAllPositionsAndConnectors(CStdPropList* list, bool* changed = nullptr);
  bool ApplyToAllSubCharts(CStdPropList* list);
  // Every position of the main sub-chart and of all the sub-charts below it.
  bool ApplyToSubChartTree(CStdPropList* list);
  // The text and picture kinds of the list on every field of the shown sub-chart's boxes, or of
  // every sub-chart's, that the project's field definitions know.
  bool ApplyFieldPropsToSubChart(CStdPropList* list);
  bool ApplyFieldPropsToChart(CStdPropList* list);
  // The text kinds of the list on the text items of the positions' box-content layouts, nested
  // layouts too; each box whose layout took them has it as a copy of its own.
  bool ApplyLayoutTextStyles(CStdPropList* list, const std::vector<XPtr<XChPosition>>& positions);
  // Boxes selected: their fields too.
  bool AnalyzeSelectionProperties(IXPropAnalyzer* receiver, IXPropSelector* selector) override;
  // XProped: the selection, else the shown sub-chart; nothing on a locked chart.
  void GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) override;
  // The selected boxes' fields of the definition: their properties of the kinds (ended by -1),
  // intersected; the list on all of them in one step.
  bool getFieldPropList(XChFieldDef* def, CStdPropList* list, const EXProperty* kinds) override;
  void setFieldPropList(XChFieldDef* def, CStdPropList* list) override;
  // While the selection is dragged: the properties of the selected boxes' fields by definition
  // id and those of the selection under -1.
  bool CollectSelectionProps(std::map<LONG, std::unique_ptr<CStdPropList>>& result) override;
  // The style code arranges each group of selected boxes under its parent, one command a group,
  // all in one step.
  bool ApplyChartStyleToGroups(LONG style);
  // The style of the selected boxes' groups when they all share one, else -1.
  void GetCommonGroupStyle(int& style) const;
  // Every field the field definitions know takes part.
  static constexpr LONG kFieldFilter = -1;

  // The active element is a multi-record box.
  bool IsMultiRecordBoxActive() const;
  // The fields of the selected boxes, of their sub-boxes and of their further records.
  static void CollectSelectedFields(const CZTSelection& selection, CZTElementList& fields);
  // The cursor when nothing else set one: none.
  virtual bool OnIdleCursor() { return false; }
  // The cursor over the chart; false when it set none.
  virtual bool UpdateCursor();
  virtual void OnDoubleClickElement(const CHitTestInfo& hit, UINT flags, CPoint point);

  // The box's branch selected, added to the selection with Shift or Ctrl, and brought into view.
  void SelectBranch(CZTBox* box);
  // Two or more selected boxes that fit into the window but are not all in sight: the view is
  // centred on them.
  void FitSelectionInView();
  // The selected free objects moved by steps of 5 pixels, as far as the chart reaches, as one
  // step; the status bar shows where the last selected one now lies.
  void MoveFreeObjectsByKey(int dx, int dy);
  // The tracker of the element's hot spot: 0 the chart changed, 1 nothing tracked, 2 tracking
  // cancelled or without change.
  int OnElementCommand(CZTElement* element, const CHitTestInfo& hit, int x, int y) override;
  int TrackFreeObject(CZTElement* element, int x, int y);
  // A box's handle dragged: its size from the outline, the other selected boxes resized with it
  // when withOthers, as one step.
  int TrackResizeBox(CZTElement* element, int x, int y, bool withOthers);
  // A free object's handle dragged: its placement from the outline, the other selected boxes and
  // free objects resized with it when withOthers, as one step.
  int TrackResizeObject(CZTFreeObjBox* object, int x, int y, bool withOthers);
  // The other selected boxes and free objects as outlines that follow the tracked one; their
  // objects, in the order of the outlines.
  std::vector<vlx::XObj*> AddSelectionToTracker(CZTTracker& tracker, const CZTElement* tracked) const;
  // The elements of the objects take the rectangles their outlines were tracked to.
  bool ResizeOtherSelectedObjects(const CZTTracker& tracker, const std::vector<vlx::XObj*>& others);
  // A connector segment dragged: the bus of a branch across, or the stem's end at the bus along
  // the stem, moves the bus (SelectSegments.cpp); 1 when the segment's place is not stored.
  int TrackConnectorSegment(CZTElement* element, const CHitTestInfo& hit, int x, int y);
  // The cursor of the way a selected segment's end or body moves; false when it does not.
  bool SegmentCursor(CZTElement* element, const CHitTestInfo& hit, CPoint point);
  // In master-page mode a page margin's line (hot spots 2, 4, 6, 8) dragged sets that margin of
  // the page set-up in one step (SelectPageMargins.cpp); false for another hot spot or a locked
  // chart.
  bool TrackPageMargin(int hitCode, CPoint point);
  // The margins of the page around the laid-out chart, in pixels, none below 0.
  bool GetPageMarginsInPixels(CRect& margins) const;
  // The margins (left, top, right, bottom) in pixels stored in the chart's page set-up.
  void SetPageMarginsFromDevice(const CRect& margins);
  // A comment's handle dragged: its size changes, its top-left corner stays, as one step.
  int TrackCommentResize(CZTElement* element, int x, int y);
  // An end of a free line dragged; a straight line stays straight.
  int TrackLine(CZTFreeObjLine* line, int x, int y);
  // An auxiliary line dragged: an end to another box, which it then reaches by a new route, or a
  // middle segment sideways, which keeps the rest of the route.
  int TrackAuxLine(CZTElement* element, const CHitTestInfo& hit, int x, int y);
  // While a line's end is dragged, the box edge under the cursor is highlighted.
  void ShowTrackerInfo(const CRect& rect, CZTTracker* tracker) override;
  void OnDeactivate(int nextKind) override;
  bool IsConnectionHighlight() const { return m_connectionHighlight; }
  // A press on a title's text edits it in place; true when it did.
  bool OnTitleHit(CZTElement* element, int hitCode, CPoint point);
  // A header's text as a title's; flags other than 0 leave the text alone. The inner edge of a
  // side part dragged sets the part's width, never below 0.
  bool OnHeaderHit(CZTElement* element, int hitCode, CPoint point, UINT flags);
  // The width of the header or footer part, in pixels, stored for its sub-title as one step.
  bool SetHeaderCellSize(CZTElement* element, LONG pixels);

  // The status-bar text of the box field under the point, shown when it is another field than
  // last time; another element clears the status bar. True when the field changed.
  bool ShowFieldInStatusBar(CZTElement* element, CPoint point);

  // Drags of the selection to chart windows (SelectDrag.cpp): the selected boxes, or one free
  // object, go as chart contents with their outline; the drop side does every move. True when
  // a drop took them.
  bool DragSelectedBoxes(CZTBox* box);
  bool DragFreeObject(CZTFreeObj* object);
  bool IsDragging() const override;
  // The Shift-drag of a box: its outline with the boxes after it in its branch (or the branch,
  // when the branch is selected as a whole) moves, and on release the first box of a branch or
  // a whole branch moves the branch, a later box its own offset, in one command. Offsets stay
  // at 0 or more, but the branch's left-right one. True when a command was issued.
  bool DragBoxOffset(CZTBox* box);
  // After text was moved out of a title, header or footer or a box field onto another place of
  // this view: the source is emptied. Nothing when it was dropped onto itself, outside the view or
  // on a locked chart. True when something was cleared.
  bool ClearMovedSource(CZTElement* element);
  CZTElement* GetDragState() const override { return m_dragElement; }

  int GetDragMinDistance() const { return m_dragMinDistance; }
  int GetDragDelay() const { return m_dragDelay; }
  bool IsPressPending() const { return m_pressPending; }

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  bool ApplyDefaults(CStdPropList* list, EApplyMode mode, int which);
  bool ApplyToPositionsAndConnectors(XChSubChart* subChart, CStdPropList* list);

  // The press on what lies at the point: a band over empty chart, else the element's own press.
  void OnLButtonDownHit(UINT flags, CPoint point);
  void OnLButtonDownOnElement(const CHitTestInfo& hit, UINT flags, CPoint point);
  // A press on a box; false when the box's own rules ended the press.
  bool OnBoxPress(const CHitTestInfo& hit, UINT flags, CPoint point);
  // What every element's press comes to: arms the drag, or runs the element's tracker.
  void PressElement(const CHitTestInfo& hit, UINT flags, CPoint point);
  // Selects the elements in a dragged band; a click on empty chart clears the selection.
  void RubberBandSelect(UINT flags, CPoint point);
  bool SelectElementsInRect(const CRect& rect, UINT flags);

  void StartDragTimer(CPoint point);
  void KillDragTimer();
  // The pending press became a drag: the element is selected, then dragged.
  void OnDeferredPress();
  // A second click on a selected element opens the editor of what lies under it.
  void EditOnRelease(CPoint point, bool extend);
  // Tab, Shift+Tab and the arrows walk to the neighbouring box or free object.
  bool OnKeyOnBox(UINT key, bool ctrl, bool shift);
  bool OnKeyOnFreeObject(UINT key, UINT repeat, bool ctrl, bool shift);
  bool UpdateCursorOnElement(const CHitTestInfo& hit, CPoint point, bool ctrl);
  // The cursor of an element without its own: a selected element's handle cursor, else the move
  // cursor, unless the chart is locked; the status bar shows the field under the cursor.
  bool GeneralCursor(const CHitTestInfo& hit, CPoint point);
  // A resize or text cursor of a selected element's hot spot; false when none applies.
  bool HandleCursor(CZTElement* element, const CHitTestInfo& hit, CPoint point);
  // A selected auxiliary line's end: the cursor of the way its route leaves the box.
  bool AuxLineEndCursor(CZTElement* element, const CHitTestInfo& hit);
  int TrackAuxLineEnd(CZTAuxLine* line, const CAuxLineHitTestInfo& record, CPoint point);
  int TrackAuxLineSegment(CZTAuxLine* line, int segment, CPoint point);
  // A picture field's link area takes no handle cursor.
  bool FieldCursorAllowed(CZTElement* element, int code, CPoint point);
  // In the open step "Delete unassigned persons"; false when the command failed.
  bool DeleteUnassignedPersons(const CPersonToDelete& persons);
  void ShowPlaceOf(CZTFreeObj* object);
  // The object placed in the tracked outline, on the grid when the tool snaps.
  bool PlaceResized(CZTFreeObjBox* object, const CDRect& tracked);
  // The clipboard's side (SelectClipboard.cpp).
  bool HasSelectedBoxes() const;
  bool CopyBoxData(UINT format);
  // The scratch document of the selection; positions and drawings tell whether it holds boxes,
  // and floating objects, of the selection.
  CScratchDocPtr CreateSelectionDoc(CZTSelection* selection, bool markProject, bool& positions, bool& drawings);
  // Runs the drag of the selection that the pressed element started.
  bool DragSelection(CZTElement* pressed, bool boxes);
  // The selection a Shift-drag of the box moves; true when it is the box's whole branch.
  bool SelectOffsetDragged(CZTBox* box);
  bool OffsetBox(XChPosition* position, const CDSize& move);
  bool OffsetBranch(XChPosition* position, const CDSize& move);
  // Some selected box or connector segment is hidden (or shown).
  bool HasSelectedInState(bool hidden) const;

  CPoint m_pressPoint{0, 0};
  CDPoint m_pressPointAbs;
  // Only compared, never used: the field may have gone with a rebuilt chart.
  const CZTField* m_statusField = nullptr;
  bool m_pressPending = false;
  bool m_editOnRelease = false;
  bool m_connectionHighlight = false;
  UINT_PTR m_timerId = 0;
  // The pressed element while its drag runs.
  CZTElement* m_dragElement = nullptr;
  int m_dragMinDistance;
  int m_dragDelay;
};
