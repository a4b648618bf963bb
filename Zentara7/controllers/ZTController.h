#pragma once
// The base of every controller of the chart window. The viewport hands it the window's messages
// while it is the current one; it handles the keys, the right button and the double click, and
// offers the row of operations through which the view's editing commands reach the current tool.
// Each operation's base answer is the one a tool without that feature gives; the derived
// controllers answer what they support. The controller reaches its view, chart, model and
// selection through the accessors, each of which tolerates a missing link.
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "platform/CString.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdTarget.h"
#include "vlx/ITemplateDragData.h"
#include "vlx/XObj.h"
#include "vlx/XPropAgent.h"
#include "vlx/XPtr.h"

class CDC;
class CWnd;
struct CDPoint;
struct CDRect;
class CZTBox;
class CZTChart;
class CZTElement;
class CZTField;
class CZTFreeObj;
class CZTModel;
class CZTSelection;
class CZTTracker;
class CZTViewport;
class CZentaraView;
class CHitTestInfo;
class XChart;
class XChField;
class XChFieldVal;
class XChPosition;
class XProject;
namespace vlxpu {
class IPUPicture;
}

class CZTController : public CCmdTarget, public vlx::CObj, public IXPropAgent {
public:
  CZTController() = default;
  ~CZTController() override = default;
  CZTController(const CZTController&) = delete;
  CZTController& operator=(const CZTController&) = delete;

  // Plugging in: the viewport and the model; active while current.
  void SetViewport(CZTViewport* viewport) { m_viewport = viewport; }
  void SetModel(CZTModel* model) { m_model = model; }
  bool IsActive() const { return m_active; }
  void SetActive(bool active) { m_active = active; }
  // Set by the view while it is destroyed.
  void SetViewClosing(bool closing) { m_viewClosing = closing; }
  // Nothing while inactive; else the message map.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The tool's feedback over the chart: the running tracker's drag.
  virtual void Draw(CDC* dc);

  // The row of operations, with the base answers.
  virtual void OpenHyperlink() {}
  virtual bool SupportsGrid() const { return false; }
  virtual int GetControllerKind() const = 0;
  virtual bool OnSetCursor(CWnd*, UINT) { return false; }
  // Clamps each end into the chart's device rectangle; a slanted line keeps its slope.
  virtual bool ClipLineToChart(int& x1, int& y1, int& x2, int& y2, bool withMargins);
  virtual bool ClipRectToChart(CRect& rect, bool withMargins);
  virtual bool CanShowProperties() const { return false; }
  virtual bool ShowsTrackerInfo() const { return false; }
  virtual bool CanChangeOrder() const { return false; }
  virtual bool CanSelectAll() const { return true; }
  virtual bool CanShowObjects() const { return false; }
  virtual bool CanHideObjects() const { return false; }
  virtual bool CanSortSelection() const { return true; }
  // Sort with the scope the user chooses in the sort dialog.
  virtual void SortSelection();
  // The sort dialog, then the positions of the scope left in it reordered among their siblings
  // in one step; the given positions are the "Selection" scope, none disables it.
  void SortBoxes(const std::vector<XChPosition*>* positions);
  virtual bool CanEditText() const { return false; }
  virtual bool CanEditPicture() const { return false; }
  virtual bool CanEditChart() const { return false; }
  // The view's chart may not be edited.
  virtual bool IsChartLocked() const;
  virtual bool HasNoPicture() const { return false; }
  virtual void EditText() {}
  virtual void EditPicture() {}
  virtual void EditHyperlink() {}
  virtual void CopyHyperlink() {}
  virtual void FormatDateOfText() {}
  virtual bool CanOpenHyperlink() const { return false; }
  virtual bool CanCopyHyperlink() const { return false; }
  virtual bool CanEditHyperlink() const { return false; }
  virtual bool CanFormatDate() const { return false; }
  virtual bool CanFormatDateOfText() const { return false; }
  virtual bool IsLegendActive() const { return false; }
  virtual void FormatDate() {}
  // The selected free objects to the front or back of the drawing order, or one place.
  virtual void ChangeOrder(bool /*toFront*/, bool /*oneStep*/) {}
  virtual void ShowHideObjects(bool /*show*/) {}
  // In one step, collapses every box at the level or deeper and expands the others; nothing below 1.
  virtual void ShowLevels(int level);
  // Select All: the view's select command, free objects in master-page mode.
  virtual void OnSelectCommand();
  // Shows or hides the view's selection marks; only a selection controller shows them.
  virtual void EnableViewSelection(bool show, bool quiet);
  virtual bool IsSelectionController() const { return false; }
  // Whether the view takes the select tool before chart contents are pasted or dropped.
  virtual bool NeedsSelectToolToPaste() const { return true; }
  virtual void OnBeforeActivate() {}
  virtual bool CanCut() const { return CanCopy() && CanDelete(); }
  virtual bool CanCopy() const;
  virtual bool CanPaste() const { return false; }
  virtual bool CanDelete() const { return CanCopy(); }
  // Copy, then Delete in one step; nothing changes when the copy did not reach the clipboard.
  virtual void Cut();
  virtual void Paste() {}
  // True when the copy reached the clipboard.
  virtual bool Copy() { return false; }
  virtual void Delete(bool /*askedByUser*/) {}
  virtual void OnDeactivate(int /*nextKind*/) {}
  virtual void OnActivate() {}
  virtual int IncrementCreateCount() { return 1; }
  virtual bool HasCreateCount() const { return false; }
  virtual int GetCreateCount() const { return 1; }
  virtual bool IsDragging() const { return false; }
  // The element a drag that runs from this tool started from; null when none runs.
  virtual CZTElement* GetDragState() const { return nullptr; }
  virtual void InsertComment() {}
  virtual void EditComment() {}
  virtual void DeleteComment() {}
  virtual void ShowComment() {}
  virtual bool CanEditComment() const { return false; }
  virtual bool CanInsertComment() const { return false; }
  virtual bool SwitchToSelectBeforeDrop() const { return true; }
  // Drops (ControllerDrop.cpp): the effect a drop of the data at the client point would have,
  // and the drop (drop false: a paste of the clipboard's data, without a point). Chart contents
  // are taken over the chart, moved, with Ctrl copied.
  virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  virtual bool OnDrop(COleDataObject* data, const CPoint* point, bool drop);
  virtual DROPEFFECT DragOverChart(DWORD keyState, CPoint point);
  // A template of the Templates panel over the chart: copied; elsewhere none.
  virtual DROPEFFECT DragOverTemplate(COleDataObject* data, DWORD keyState, CPoint point);
  // Templates (ControllerTemplates.cpp). The template's styles at the mouse: on a selected
  // element for the whole selection, else for the element hit (which becomes active), or the
  // chart where nothing is hit; one "Apply template" step.
  virtual bool ApplyTemplateAtCursor(COleDataObject* data);
  // The styles for every element of the selection, one step; true when one changed.
  virtual bool ApplyTemplateToSelection(const CTemplateStyles& styles);
  // The template's styles for the element types from the Templates panel; false without any.
  bool GetTemplateStyles(COleDataObject* data, CTemplateStyles& styles, DWORD elementTypes);
  // A box takes the styles of its fields' keys and of key -1; a field its own key's, else key
  // -1's; any other element key -1's.
  bool ApplyTemplateToElement(CZTElement* element, const CTemplateStyles& styles);
  bool ApplyTemplateToBox(CZTBox* box, const CTemplateStyles& styles);
  bool ApplyTemplateToField(CZTField* field, const CTemplateStyles& styles);
  // A design or branch template dropped applies to the whole chart; a box template to the
  // selection when dropped on one of its boxes, else to the box it is dropped on. A path that
  // names no template changes nothing.
  bool DropTemplate(COleDataObject* data, CPoint point);
  // Whether the data carries a template of the Templates panel.
  static bool HoldsTemplate(COleDataObject* data);
  // Copied persons over a box: moved, with Ctrl copied; elsewhere none.
  virtual DROPEFFECT DragOverPersons(COleDataObject* data, DWORD keyState, CPoint point);
  // A person of a panel over a box that takes a person: copied; elsewhere none.
  virtual DROPEFFECT DragOverUnassignedPersons(COleDataObject* data, DWORD keyState, CPoint point);
  // The tree panel's boxes over a box: moved, with Ctrl copied; the keys are kept for the drop.
  virtual DROPEFFECT DragOverTreeItems(COleDataObject* data, DWORD keyState, CPoint point);
  // The tree panel's boxes under the box at the point (the active box when pasting): moved, or
  // copied with the Ctrl of the last drag-over. A payload whose ids the panel does not all know
  // is refused whole after the message.
  virtual bool DropTreeItems(COleDataObject* data, CPoint point, bool drop);
  // Text and pictures of other programs: moved, with Ctrl copied.
  virtual DROPEFFECT DragOverPicture(COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT DragOverText(COleDataObject* data, DWORD keyState, CPoint point);
  // The feedback of boxes dragged from this view with the effect: over a box, the cursor of
  // where they would land and the box highlighted; false (the desktop's cursor, no highlight)
  // where they land nowhere.
  virtual bool DragOverBox(DROPEFFECT effect);
  virtual void SyncWithActiveElement() {}
  // The project changed or the chart is about to be rebuilt, so the chart's elements may go: a
  // tool lets go of any it holds.
  virtual void ReleaseElements() {}
  virtual CZTField* GetFieldAt(CPoint point);
  virtual int StartTextEditor(CZTElement* element, CPoint point, int mode, int extra1, int extra2);
  // A free object that takes no typing: the last text kind, and with its locks a picture.
  static bool TakesNoText(const CZTFreeObj* object, bool locksToo);
  // Starts the text editor on the element: a box's first field that is no picture, or the label
  // or field under the point; 0 when nothing starts.
  int EditElementText(CZTElement* element, CPoint point, WCHAR character, UINT keyData, int mode);
  // A call the view queued behind the waiting messages for the current tool (PostToolCall).
  virtual void OnDeferredCall(DWORD) {}
  virtual void StartTableEditor(CZTElement* element, bool force, CPoint point, int mode, int extra1, int extra2);
  virtual void OnDoubleClick(int x, int y);
  // Asks for the select controller, at once.
  virtual void ReturnToSelect();
  // A person's field on a box without a person gets a new person first, when the option allows it.
  virtual bool AssignNewPerson(XChField* field);
  virtual bool AssignNewPersonToBox(CZTField* field);
  // The copied contents or format in the data (a drop's, or the clipboard's when pasting) onto
  // the selected boxes; false when nothing changed.
  virtual bool PasteContents(const COleDataObject& /*data*/) { return false; }
  virtual bool PasteFormat(const COleDataObject& /*data*/) { return false; }
  // Copy Contents and Copy Format: the hot box alone on the clipboard.
  virtual void CopyBoxContents() {}
  virtual void CopyBoxFormat() {}
  virtual bool CanCopyBoxData() const { return false; }
  virtual UINT GetContextMenuId() const { return 0; }
  // The menu of GetContextMenuId at the cursor, trimmed to the commands that can run now and
  // those of the context commands; the chosen command goes to the view.
  void ShowContextMenu();
  // A press on a box's collapse mark (17 expands, 18 collapses) or sub-chart mark (19 down, 20 up).
  virtual bool OnClickExpandSymbol(int x, int y);
  virtual void CollapseBox(CZTElement* element, bool collapse);
  virtual bool OnClickSubchartSymbol(int x, int y);

  // ---- The trackers' side (ControllerTracking.cpp): the chart area in client pixels, grid
  // snapping, the report of a tracked rectangle, and the tracker whose drag the view's paint
  // draws after the chart.
  virtual bool IsSnapToGrid() const;
  // Told of every adjusted rectangle of a drag: a tool that shows tracker information writes it
  // into the status bar through the view.
  virtual void ShowTrackerInfo(const CRect& rect, CZTTracker* tracker);
  static void SnapRectToGrid(CZTChart* chart, CDRect& rect, double step, bool keepSize);
  void SnapDeviceRectToGrid(RECT& rect) const;
  void SetTracker(CZTTracker* tracker) { m_tracker = tracker; }
  CZTTracker* GetTracker() const { return m_tracker; }
  // ---- end of the trackers' side

  // ---- What other programs put on the clipboard or drop (ControllerPaste.cpp)
  // The data's text (rich text kept) in a new text box: 1 x 1 inch at the cursor, or 0.5 x 0.5
  // inch in the middle of the window, as one step; false when there is no text.
  bool PasteTextAsTextBox(const COleDataObject& data, bool atCursor);
  // The data's picture as a new picture object of the picture's size, at the cursor or at half
  // an inch from the chart's corner, as one step; false when there is no readable picture.
  bool PastePictureAsObject(const COleDataObject& data, bool atCursor);
  // A dropped picture into the picture object or picture field under the cursor (not the one the
  // drag came from), else as a picture object at the cursor; false when nothing changed.
  bool DropPicture(const COleDataObject& data);
  // The data's picture as the holder's value (a picture object, a picture field's value).
  bool SetPictureFromData(vlx::XObj* holder, const COleDataObject& data);
  // The data's picture into a picture field that has a value to hold it.
  bool SetFieldPictureFromData(CZTField* field, const COleDataObject& data);
  // The project's picture of the file path (kind 1) or address (kind 2) as the holder's value.
  bool SetPictureFromLink(vlx::XObj* holder, const CString& path, LONG kind);
  // The path and kind of a picture field's linked picture; false for a stored picture or none.
  static bool GetFieldPictureLink(CZTField* field, CString& path, LONG& kind);
  // Dropped text into the text field, the free text, text box, title or header under the cursor
  // (not the one the drag came from), else as a text box at the cursor; false when nothing changed.
  bool DropText(const COleDataObject& data);
  // A writable data field that shows no formula takes the text (rich text made plain) in one step.
  bool SetFieldText(CZTField* field, CString text);
  // A dropped date (the date format) into the date field under the cursor, unless the drag came
  // from that field; off the fields its text becomes a text box. False when nothing changed.
  bool DropDate(COleDataObject* data);
  // A date field, not a formula, takes the date (its box given a person first) in one step.
  bool SetFieldDate(CZTField* field, double date);
  // The data's bitmap or enhanced metafile as a picture of the project; null without one.
  XPtr<vlxpu::IPUPicture> PictureFromData(const COleDataObject& data) const;
  // The rectangle (chart units) moved so that its centre is the window's; never above or left of 0.
  void CenterRectInView(CDRect& rect) const;
  // ---- end of the clipboard of other programs

  // ---- Free objects (FreeObjectPlacement.cpp)
  // Aligns the selected free objects and free-form boxes, two or more, in one step: 1 left,
  // 2 centre, 3 right, 4 top, 5 middle, 6 bottom; false when nothing moved.
  bool AlignFreeObjects(int mode);
  // The selected free objects not bound to a box take the place of the page (horizontal 0 to 2,
  // vertical 0, 0x10, 0x20 or 0x30), where they lie, in one step.
  void AnchorFreeObjects(LONG horizontal, LONG vertical);
  // The object moved by the offset, in chart units, snapped to the grid when the tool snaps, as
  // one step; unless the anchor is kept, it is bound to the page at its place afterwards.
  bool MoveFreeObject(CZTFreeObj* object, const CDPoint& by, bool keepAnchor = true);
  // Every selected free object but the comments moved by the offset in device pixels, one step.
  bool MoveFreeObjects(CZTSelection* selection, CSize by, bool keepAnchor);
  // The same by an offset in chart units.
  bool MoveFreeObjectsBy(CZTSelection* selection, const CDPoint& by, bool keepAnchor);
  // The selection moved so that the point (chart units) comes under the cursor, as far as it
  // stays inside the chart.
  bool MoveSelectionToCursor(CZTSelection* selection, const CDPoint& from, bool keepAnchor);


  // Helpers of the derived controllers.
  void RequestControllerKind(int kind, bool always);
  bool HitTest(CPoint point, CHitTestInfo& info) const;
  // The chart's device rectangle, in client or screen coordinates; false without a chart.
  bool GetChartRect(CRect& rect, bool screen, bool withMargins) const;
  bool IsCursorInChart(bool withMargins) const;
  bool IsCursorOverBox() const;
  bool IsExpandSymbolAt(int x, int y) const;
  // The box at the point and its hot spot there; null when no box is hit.
  CZTBox* HitBox(CPoint point, int* spot = nullptr) const;
  // A cursor of the program's resources, loaded once and kept; null when there is none.
  static HCURSOR GetToolCursor(UINT id);
  // Shows it; the system cross for id 0.
  static void ShowToolCursor(UINT id);
  // The cursor of a hit part (resize edges, text, the box symbols); false when it has none.
  bool SetCursorForHitPart(int part) const;
  // The symbol cursor under the mouse (the collapse marks only when asked for).
  bool SetCursorAtCursorPart(bool withExpandSymbols) const;
  // The view recomputes the cursor as it does when the mouse moves, while the mouse is over it.
  void RefreshCursor() const;
  // The drawing the model made last becomes the view's active element.
  void SelectNewDrawing(bool scroll);
  // The first box of an empty top sub-chart, as one step; false anywhere else.
  bool CreateRootBox();
  // Opens a hyperlink: project files as projects, everything else through the link opener,
  // which opens web and mail addresses but no local file and no program.
  bool OpenLink(const CString& link, bool showError);
  // Opens the address that a field value keeps as its hyperlink; false without one.
  bool OpenObjectHyperlink(XChFieldVal* value, bool showError);
  // The link address and shown text of a box field, a person's value or a free object's drawing in
  // Hyperlink Properties; what OK changes is written in one "Edit Hyperlink" step, the address
  // trimmed. False when nothing was written.
  bool EditObjectHyperlink(vlx::XObj* object);
  // The same for a box field, whose person is made first when the field needs one.
  bool EditFieldHyperlink(XChField* field);

  // Accessors; null when the link is missing.
  CZTModel* GetModel() const { return m_model; }
  XProject* GetXProject() const;
  CZTViewport* GetViewport() const { return m_viewport; }
  CZentaraView* GetView() const;
  CZTChart* GetZTChart() const;
  XChart* GetXChart() const;
  CZTSelection* GetSelection() const;
  bool IsSelectionEmpty() const;
  CZTElement* GetActiveElement() const;
  bool IsMasterPageMode() const;
  bool IsCutting() const { return m_cutting; }
  // The chart's properties may be analysed: it has its engine chart, and the change being
  // analysed did not delete it.
  bool CanAnalyzeProperties() const;

  // IXPropAgent: the base accepts no kinds and applies nothing.
  bool setStdPropList(CStdPropList*, EApplyMode) override { return true; }
  bool setXProp(XProperty*, LONG) override { return true; }
  bool changeProjectProp(XProperty* property) override;
  bool applyProjectProp(CXPropList* properties) override;
  void getPropsDescription(CString&) override {}
  // While one of the model's steps is open, unless the view is closing.
  bool isBusy() override;
  bool onItemsChanged(IXPropAnalyzer* analyzer, XUpdator* updator) override;
  // The selection's properties by field definition id (-1 the selection itself) while the
  // selection is being dragged; the base gathers nothing.
  virtual bool CollectSelectionProps(std::map<LONG, std::unique_ptr<CStdPropList>>&) { return false; }
  bool getFieldPropList(XChFieldDef*, CStdPropList*, const EXProperty*) override { return false; }
  void setFieldPropList(XChFieldDef*, CStdPropList*) override {}
  // XProped: no properties of its own.
  bool GetProp(LONG, XProperty* property) override;
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override;

protected:
  // The commands the context menu keeps even while they are disabled.
  std::list<UINT> m_contextCommands;

  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  bool MoveFreeFormBox(CZTElement* element, const CDPoint& by);
  // Moved, and flush with its own box on the mode's axis when it is bound to a free-form box.
  bool MoveAlignedObject(CZTFreeObj* object, const CDRect& rect, const CDPoint& by, int mode);

  CZTViewport* m_viewport = nullptr;
  CZTModel* m_model = nullptr;
  bool m_active = false;
  bool m_viewClosing = false;
  bool m_cutting = false;
  // The change notice of the analysis that runs, for its duration.
  XUpdator* m_analysisContext = nullptr;
  CZTTracker* m_tracker = nullptr;
  DWORD m_treeKeyState = 0;
};
