#pragma once
// The chart window of the main program: one view per chart tab of a document window, showing one
// sub-chart of the document's project. It binds the extended chart view to the document and its
// chart model, hands every window message first to the current tool of its viewport, routes the
// commands that neither it nor the document handles to that tool, and writes the status bar's
// message and count panes.
//
// Every view of one sub-chart of a document shares that sub-chart's edit chart, which the model
// owns; the last view that leaves it deletes it. Tool requests are posted as UM_SETTOOL, and a
// new request removes those still queued, so a burst of requests switches once.
#include <memory>
#include <vector>

#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/MemMgr.h"
#include "ZtCommon/ZentaraViewBase.h"
#include "controllers/ZTViewport.h"
#include "document/DocumentHost.h"
#include "document/ScratchDocuments.h"
#include "sheets/ICallReplacePicture.h"
#include "spelling/ISpellAgent.h"
#include "view/PasteContext.h"
#include "view/StatusPanes.h"
#include "vlx/ITemplateTargets.h"

class CFieldAssigner;
class ICondCatcher;
class CZentaraDoc;
enum EDropAction : int;
class CZTEditChart;
class CZTEditSelection;
class CZTModel;
class CZTSrvrItem;
class CTextEditController;
class COleDropTarget;
class COutlineOverlay;
class CSelTrace;
class CSpellDialog;

// The tool request: wParam the tool kind, lParam the force flag.
constexpr UINT UM_SETTOOL = UM_SETCONTROLLER;
constexpr UINT UM_ZOOMSCALE = 0x922, UM_PRERECONSTRUCT = 0x950, UM_SHOWLEVEL = 0x95B, UM_GROUPSTYLE = 0x95C,
               UM_TOOLREFRESH = 0x96A, UM_APPLYGROUP = 0x96C, UM_KEEPTOOL = 0x96E, UM_BOXPANEL = 0x973;
// Posted by the format-fields sheet's partner: run Format Fields again over the current chart.
constexpr UINT UM_REOPENFORMATFIELDS = 0x970;
// Sent to the main window: give the keyboard focus to the active view of the active child frame.
constexpr UINT UM_FOCUSACTIVEVIEW = 0x906;

class CZentaraView;
// The chart view a drag of chart objects started from, while that drag runs; null at all other
// times, also while pasting.
extern CZentaraView* g_pDragSourceView;

class CZentaraView : public CZentaraViewBase,
                     public INotifyElement,
                     public IDrawStatusString,
                     public ISpellAgent,
                     public ICallReplacePicture,
                     public ITemplateTargets {
public:
  // Ends the in-place editing of a text or a cell, keeping what was typed.
  void CloseEditors();
  // The tool kinds the view's commands compare with.
  enum EToolKind : int {
    ektSelect = 0, ektSelectPersons = 1, ektSelectFields = 2, ektPictureField = 3, ektFreeForm = 4, ektLegendKeys = 5,
    ektInnerBox = 6, ektZoomRect = 7, ektPan = 8, ektMoveChart = 9, ektTextEdit = 10, ektTableEdit = 11,
    ektComment = 12, ektNewManager = 13, ektNewAssistant = 14, ektNewSubordinate = 15, ektNewLeftPeer = 16,
    ektNewRightPeer = 17, ektNewText = 18, ektNewOctagon = 19, ektNewRectangle = 20, ektNewRoundRect = 21,
    ektNewPicture = 22, ektNewAuxLine = 23, ektNewDiagonalLine = 24, ektNewHorVertLine = 25, ektNewLegend = 26,
    ektNewTable = 27,
  };

  CZentaraView();
  ~CZentaraView() override;

  // Where the document, its model and the viewport are
  CZentaraDoc* GetZentaraDocument() const;
  CZTModel* GetModel() const;
  CZTEditSelection* GetEditSelection() const;
  CZTViewport& GetViewport() { return m_viewport; }
  const CZTViewport& GetViewport() const { return m_viewport; }
  // The sub-chart the view shows at its first update; set by the chart window for a tab.
  void SetStartSubChart(XChSubChart* subChart) { m_pStartSubChart = subChart; }
  // The current tool's kind.
  int GetToolKind() const { return m_viewport.GetActiveItem(); }

  // Publishing: a copy of the project goes to the publish wizard of the target, never the
  // project itself.
  void Publish(int target);
  // Deletes the comments of the project's first scenario.
  static void RemoveComments(XProject* project);

  // Tools
  // Removes the tool requests still queued, then posts this one.
  void PostSetTool(int kind, bool force);
  // Posts a request for the kind unless it is current; choosing the current creation tool again
  // counts up and refreshes the status text.
  void SetTool(int kind);
  // A box that may root a new sub-chart (with insert) or the split dialog's default level.
  bool CanBreakAt(CZTBox* box, bool insert) const;
  // The template file applied, in one "Apply template" step, to what the mode chooses: 0 the
  // selected elements, 6 the view's sub-chart, 7 the sub-charts selected in the Sub-charts panel,
  // 8 the chart. False while the tool is busy.
  bool ApplyTemplateToTargets(const WCHAR* path, EApplyMode mode) override;
  // The sub-chart below a box being deleted goes, with every box and drawing in it, inside the
  // open step; false when it could not, and the caller then keeps everything.
  bool RemoveBranchSubcharts(XChPosition* root);
  // After boxes were deleted, whatever holds the shown chart's root object from outside is updated.
  void RefreshRootOwner();
  static void RefreshRootOwnerOf(XChart* chart);
  // Shows a sub-chart of this view's chart at the position; null for another chart's.
  CZTView* NavigateSubchart(XChSubChart* subChart, XChPosition* position) override;
  // False in master-page mode or without a tool, else the tool's own answer.
  bool CanEditWithTool() const;

  // Status texts
  CString GetStatusText() const;
  // Into the count pane, when this is the application's active view.
  void UpdateStatusText();
  void drawStatusString(const CString& text) override;

  // Selection marks
  bool IsSelectionShown() const;
  void ShowSelection(bool show, bool notify);
  // While comments are hidden they leave the selection; a change is told only when one left.
  void RemoveCommentsFromSelection();
  // The chart frame dragged by the selection tool; false without a model or sub-chart.
  bool SetChartRect(double left, double top, double right, double bottom);

  // --- Services of the view to the rest of the program: update hints, spelling, trackers ---
  // Hints of the document's updates of its views. Around a data refresh the view forgets its
  // selection and remembers which sub-chart it shows, and shows it again afterwards (the
  // project's current sub-chart when it is gone).
  static constexpr LPARAM kHintRedraw = 0x942, kHintRememberChart = 0x969, kHintShowRememberedChart = 0x968,
                          kHintActivateFirstBox = 0x977;
  void OnUpdate(CView* sender, LPARAM hint, void* hintObject) override;
  // Switches master-page mode and rebuilds the chart for it; nothing when it is on already.
  void SetMasterPageMode(bool on);
  // Branch layouts of the chart: the style shared by the root boxes of all its sub-charts, -1
  // where they differ (or there is none).
  void GetCommonBranchLayout(int& layout, int& assistant) const;
  // The selection's style (-1 until the selection tool reports one), else the common layout.
  void GetLayoutStyles(int& selection, int& layout, int& assistant) const;
  // Whether a chart rule of the view's chart is switched on.
  bool HasActiveRules() const;
  // The style on the root box of every sub-chart of the chart, in one step; an assistant style
  // (low five bits 21) changes only the assistant arrangement.
  void SetDefaultChartStyle(int style);
  // Page settings from the page setup go to the sub-chart, or with `all` to the own sub-chart of
  // every chart of the first scenario, in one step.
  void ChangePageSettings(XChSubChart* subChart, XProperty* property, bool all) override;
  // A dragged rectangle's place for the status bar: a line from corner to corner, else the
  // normalised rectangle's corner and size; negative values show as 0.
  static CString FormatRectText(double left, double top, double right, double bottom, bool line);
  // A tracker's rectangle (device pixels) in chart units in the count pane, while a tool is
  // current; line is set for the trackers that drag a line.
  void ShowTrackerRect(const CRect* rect, bool line);
  // The same for a rectangle in chart units: a line from its top left to its bottom right.
  void ShowPlace(const CDRect& rect, bool line);
  // Writes the selected objects as the template that new charts made "by the current chart" use,
  // in the user's data folder; false when nothing is selected or the file was not written.
  bool SaveCurrentAsTemplate();
  // ISpellAgent: a title's text of the second pass is written in master-page mode.
  void CollectSpellTexts(ISpellChecker* sink, ISpellInfo* info) override;
  void ReplaceSpellText(vlx::XObj* object, const CString& text, CSpellItem* item) override;
  void ReleaseSpellObject(vlx::XObj* object) override;
  // --- end of the view's services ---

  // --- Chart contents pasted (ViewChartPaste.cpp) ---
  // The boxes of the source project under the target (as subordinates), or for a drop at the
  // point where its drop action puts them, the boxes made named in the map and listed in pasted;
  // false after message 36 when the target takes no boxes there, or when the fields do not pair.
  bool PastePositionsFromDoc(CZTBox* target, XProject* source, CPositionMap& map, CXObjList& pasted,
                             const CPoint* dropAt = nullptr);
  // The source root's boxes copied under the target's superior and placed before or after the
  // target as the drop action says (into a multi-record box as its records); copies that the
  // superior took into another of its groups stay there.
  bool PastePositionsBeside(CZTBox* target, XChPosition* root, EDropAction action, CPasteContext& context);
  // Ends the copy's change so that the views show it; false when the model refused.
  bool EndPasteChange();
  // The floating objects of the source project's current sub-chart, moved by the offset (none:
  // 0.1 inch right and down); those bound to pasted boxes stay on the copies.
  bool PasteFloatingObjectsFromDoc(XProject* source, const CPositionMap& map, CXObjList& pasted, const CDPoint* offset);
  // The current tool, switched to the select tool first unless it pastes itself.
  CZTController* SelectingController();
  // The pasted objects that the chart shows become the selection; collapsed boxes are left out.
  void SelectPasted(CXObjList& pasted);
  // The look of the source project's top box (without branch layout and spacing) on every
  // selected box, as one "Paste Format" step; false when nothing was changed.
  bool PasteSetupFromDoc(XProject* source);
  // The shown values of the source project's top box into every selected box, as one "Paste
  // contents" step; filled boxes are replaced only when the user agrees once, and Cancel leaves
  // them all as they were.
  bool PasteContentsFromDoc(XProject* source);
  // The source position's shown values, or a person's values, into the same fields of the targets'
  // positions, converted to each field's type (a value that does not convert is left out); false
  // when the user cancels the replace question or a person cannot be created.
  bool CopyPositionValues(const std::vector<XChPosition*>& targets, XChPosition* source, CFieldAssigner& assigner);
  bool CopyPersonValues(const std::vector<XChPosition*>& targets, XIterator* values, CFieldAssigner& assigner);
  // The source's only person onto the box (none when it holds more); in the persons and fields
  // tools the box is selected afterwards.
  bool DropSinglePersonDoc(CZTBox* box, XProject* source);
  // The box takes the person's twin of this view's scenario, else the person's values in one
  // "Paste person" step.
  bool PastePersonOnBox(CZTBox* box, XChPerson* person);
  // The person itself in this view's scenario, else its twin there by id, else by name.
  XPtr<XChPerson> FindMatchingPerson(XChPerson* person);
  XPtr<XChPerson> FindPersonById(LONG id);
  // The first person of the name whose data equals the twin's.
  XPtr<XChPerson> FindPersonByName(const CString& name, XChPerson* twin);
  // Every value of the second person is in a paired field of the first with an equal value.
  static bool PersonsHaveEqualData(XChPerson* one, XChPerson* two);
  // Two pictures of one file (in any letter case), one address or the same stored bytes.
  static bool ValuesEqual(vlx::XObj* one, vlx::XObj* two);
  // --- end of chart contents pasted ---

  // --- Drops on the view (ViewDrop.cpp) ---
  // The current tool answers the effect and takes the drop; the outline of a dragged selection
  // follows the mouse, and a move between hierarchies shows as a copy.
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave() override;
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  // The outline kept for the drag; with load, read afresh from the data. Null when the data
  // carries no outline; a damaged one comes back empty.
  CSelTrace* GetDragTrace(COleDataObject* data, bool load);
  void EraseDragTrace();
  // The current tool's feedback while chart contents are dragged over the view; false without a tool.
  bool QueryDragTool(DROPEFFECT effect);
  // A scroll that is really done first erases a drawn drag outline, which would stay behind.
  BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE) override;
  // destroy: the outline goes; else it is emptied.
  void ResetDragTrace(bool destroy);
  bool IsSameHierarchyAsDragSource() const;
  bool IsSameSubChartAsDragSource() const;
  // Chart contents of a drop at the client point, or of the clipboard (drop false): boxes under
  // the target box (the active box when pasting), or moved there within one hierarchy ("Move
  // boxes"), floating objects at the drop point less where the drag started (pasted beside where
  // they were copied); Ctrl on the drop copies. One "Paste" step; false when nothing was pasted
  // (a damaged payload is refused after a message, a refused target after message 36).
  bool PasteChartFromDataObject(const COleDataObject& data, int x, int y, bool drop);
  // Whether the current tool is dragging something of this view.
  bool IsDraggingFromView() const;
  // The box whose position part is under the client point, else (atCursor false) the active box.
  // Unless the mode says otherwise, the box the running drag started from is no target.
  static constexpr int kTargetWithDraggedBox = 1;
  CZTBox* GetDropTargetBox(bool atCursor, CPoint point, int mode) const;
  // The boxes selected in the drag source view moved to the target, as the drop action at the
  // point says; false after the message of a refusal.
  bool MoveBoxesFromSourceView(CZTBox* target, int x, int y, int sourceAction);
  // The chart data of the data object, under the item's format, read into the item and its
  // document; false, after the message, when there is none or it is damaged.
  static bool LoadChartItemFromDataObject(const COleDataObject& data, CZTSrvrItem& item);
  // --- end of drops on the view ---

  // --- Persons dropped and pasted (ViewPersonDrops.cpp) ---
  // The position's office loses its person, as one "Change contents" step; false without a model
  // or a position.
  bool VacatePosition(XChPosition* position);
  // Insert new person: an unassigned person of the view's scenario, as one step.
  void OnInsertNewPerson();
  void OnUpdateInsertNewPerson(CCmdUI* ui);
  // Persons of the data (copied persons, the persons palette's, the search panel's) onto the box
  // under the client point (atCursor), else onto the active box; ctrl copies a found person's box.
  // False when nothing changed; a damaged panel record is refused after the message.
  bool DropPersons(const COleDataObject& data, CPoint point, bool atCursor, bool ctrl);
  // The palette's unassigned person in a new subordinate of the target, as one "Paste person" step.
  bool DropPalettePerson(XChPosition* target, const COleDataObject& data);
  // The search panel's person under the target: its own box of this chart moved there, else a new
  // box holding it or a copy of it (Ctrl); the panel searches again afterwards. False when
  // nothing changed.
  bool DoPastePersonFromSearch(XChPosition* target, const COleDataObject& data, bool ctrl);
  XPtr<XChPosition> PastePersonFromSearch(XChPerson* person, XChPosition* target, XChart* chart, bool ctrl);
  // A new subordinate box of the position, with a new person of its own when asked.
  XPtr<XChPosition> NewSubordinateBox(XChPosition* under, bool withPerson, XChPerson** person,
                                      bool parentFallback = false);
  // The source's value of every field the target has, with their looks when asked.
  bool CopyValuesOfPerson(XChPerson* source, XChPerson* target, bool withProperties);
  // The made person takes the source's values, and each person reporting to the source, at any
  // depth, is copied once into a new subordinate box; the sources met are listed when asked.
  bool FillPastedPerson(XChPerson* source, XChPerson* made, XChPosition* box, std::vector<XPtr<XChPerson>>* sources);
  // The tree panel's boxes under the target, moved ("Move boxes") or copied ("Paste") in one step.
  bool MoveOrCopyPositions(CZTBox* target, const CXPositionList& positions, bool copy);
  // The pasted box becomes the active element in the select and persons tools.
  void SelectPastedBox(XChPosition* position);
  // The MK_ keys of the last drag over the view: a drop's own, not the keyboard's when it is handled.
  DWORD GetDragKeyState() const { return m_dragKeyState; }
  // --- end of persons dropped and pasted ---

  // Scratch documents of copied objects (ViewScratchDocuments.cpp): the project of the selection
  // (its two flags as CreateProjectBySelection takes them; markProject draws it without its
  // background), or of the positions; none when the project cannot be made.
  CScratchDocPtr CreateScratchDocFromSelection(CZTSelection* selection, bool elementPositions, bool flag,
                                               bool markProject, bool withBranches);
  CScratchDocPtr CreateScratchDocForPositions(CXPositionList* positions);

  // Services of the controllers
  void OnViewKeyDown(UINT key, UINT repeat, UINT flags) { CZTExtView::OnKeyDown(key, repeat, flags); }
  // Leaves master-page mode through the main frame.
  void PostMasterPageOff();
  // Queues a call for the current tool behind the messages already waiting.
  void PostToolCall(DWORD call);
  MemMgr& GetMemMgr() { return m_memMgr; }

  // The chart view's overrides
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;
  void ZoomFit() override;
  bool isViewBehaviour() const override { return true; }
  void CreateZTChart(XChSubChart* subChart, XChPosition* position, CZTChartAttr* attributes) override;
  XChSubChart* GetInitXSubChart() override;
  CZTSelection* CreateSelection() override;
  bool IsActiveTabPage() const override;
  void SetActiveElement(CZTElement* element, bool select, bool scroll, bool edit) override;
  void SetBoxVisible(CZTBox* box) override;
  void SetBoxVisible(CZTBoxList& boxes) override;
  void OnSelect(int target) override;
  // A chart laid out for the other master-page mode is laid out again before it shows.
  void Activate(CZTView* previous) override;
  void OnVkDelete(UINT) override { m_viewport.Delete(); }
  void OnVkAdd(UINT) override { OnZoomIn(); }
  void OnVkSubtract(UINT) override { OnZoomOut(); }
  void doSelectAction(DWORD_PTR target) override;
  // ISelectionChange: the current tool edits the selection for the property panel.
  IXPropAgent* getPropAgent() override;
  // A connector line or line shadow as the chart's default, in a step of its own; false for any
  // other kind or without a chart.
  bool SetChartDefault(XProperty* property);

  // --- The chart view's parts of the extended view: tooltips, printing, find, rulers, constants ---
  // A profile tooltip beside the box, in the selection, picture-field and legend tools only.
  bool ActivateProfileTooltip(const CBoxHitTestInfo* hit) override;
  // A print copy of the sub-chart; the layout optimisation it was marked for becomes an undo step
  // only in a project that has undo steps already.
  CZTChart* CreateZTChartForPrint(XChSubChart* subChart, XChPosition* position) override;
  // Whether a step that printing opens may become an undo step.
  static bool PrintRecordsUndo(XProject* project);
  // The find window's results are selected with the selection tool; a found text is marked in
  // the text editor.
  LRESULT OnFindFinish(WPARAM found, LPARAM index) override;
  LRESULT OnUmSelectField(WPARAM found, LPARAM index) override;
  void SelectInEditMode(CZTField* field, int first, int count) override;
  // Replaces the found text of one result (or of all, index -1) as one undo step "Replace".
  LRESULT OnReplace(WPARAM replaceData, LPARAM index);
  // A replacement runs, and one more is left after the one made.
  bool IsReplacing() const { return m_replaceInProgress; }
  bool IsMoreToReplace() const { return m_moreToReplace; }
  // Edit > Find..., Replace..., Find Next and Find Previous.
  void OnEditFind();
  void OnEditFindByPhoto();
  void OnEditReplace();
  void OnEditFindNext();
  void OnEditFindPrev();
  void OnUpdateEditFindNext(CCmdUI* ui);
  // Tools > Export Data... (the settings decide the target) and Send to Excel (every field the
  // boxes show, at once); neither in master-page mode, Send to Excel only with a workbook program.
  void OnExportData();
  void OnSendToExcel();
  void OnUpdateSendToExcel(CCmdUI* ui);
  // The chart window's rulers follow the view.
  void UpdateGridRulers() override;
  void OnPanScrollGridRulers(int dx, int dy) override;
  // The shown tab scrolls itself through its tab window, which moves the rulers with it.
  void SendThumbScrollMessage(bool horizontal, int position, HWND bar) override;
  // IConstantEdit: the constants are written in one undo step of the model, which ending the
  // step closes; null without a model.
  CZTTransaction* beginConstantChange(const CString& stepName) override;
  void endConstantChange(CZTTransaction* step) override;
  // Creates, renames (and retypes to the value's type), deletes or assigns a constant through the
  // project's commands.
  void changeConstant(XChConstant* constant, const CString& name, XVariant value) override;
  // --- end of the extended view's parts ---

  // INotifyElement: the edit charts hear the changes through the model; the tool lets go of the
  // elements it holds, and the view's status text counts the boxes anew.
  void OnItemsChanged(XUpdator*) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override { UpdateStatusText(); }
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override { UpdateStatusText(); }

  // Commands whose handlers other parts of the program call too
  void OnZoomIn();
  void OnZoomOut();
  // 1 and more a percentage, -1 fit to window, -2 fit to width, anything else no zoom.
  void ZoomRequest(int request);
  void ShowLevel(int level);

  // The command map, built on first use.
  const AFX_MSGMAP* GetMessageMap() const override;
  static const AFX_MSGMAP* GetThisMessageMap();
  // The ids of commands whose features come later: disabled, and choosing one does nothing.
  static const std::vector<UINT>& LaterFeatureCommands();

protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Window messages
  void OnDestroy();
  void OnSetFocus(CWnd* previous);
  LRESULT OnSetTool(WPARAM kind, LPARAM force);
  LRESULT OnKeepTool(WPARAM remember, LPARAM);
  LRESULT OnZoomScale(WPARAM request, LPARAM);
  // Sent before the chart rebuilds: the tool lets go of the elements it holds.
  LRESULT OnPreReconstructMessage(WPARAM, LPARAM);
  LRESULT OnShowLevelMessage(WPARAM level, LPARAM);
  LRESULT OnGroupStyle(WPARAM, LPARAM) { return 0; }
  LRESULT OnToolRefresh(WPARAM, LPARAM) { return 0; }
  LRESULT OnDeferredCall(WPARAM, LPARAM record);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

  // Commands
  void OnRedraw();
  void OnPublishCommand(UINT id);
  // The preview of the current sub-chart over the frame, the editors closed first.
  void OnFilePrintPreview();
  // The whole print, its dialog included, inside one step of the model named by one blank.
  void OnFilePrint();
  // The project properties sheet, Optimize Branch Styles and the help topics (ViewDialogCommands.cpp).
  void OnProjectProperties();
  void OnOptimizeBranchStyles();
  void OnHelpTopic(UINT id);
  void OnUndo();
  void OnRedo();
  void OnUpdateUndo(CCmdUI* ui);
  void OnUpdateRedo(CCmdUI* ui);
  void OnCut() { m_viewport.Cut(); }
  void OnCopy() { m_viewport.Copy(); }
  void OnPaste() { m_viewport.Paste(); }
  void OnDelete() { m_viewport.Delete(); }
  void OnUpdateCut(CCmdUI* ui);
  void OnUpdateCopy(CCmdUI* ui);
  void OnUpdatePaste(CCmdUI* ui);
  void OnUpdateDelete(CCmdUI* ui);
  void OnSelectAll();
  void OnUpdateSelectAll(CCmdUI* ui);
  void OnForwardCommand(UINT id);
  void OnUpdateForwardCommand(CCmdUI* ui);
  void OnUpdateShowProperties(CCmdUI* ui);
  // The drawing order and the visibility of the selection, through the current tool.
  void OnChangeOrder(UINT id);
  void OnUpdateChangeOrder(CCmdUI* ui);
  void OnShowHideObjects(UINT id);
  void OnUpdateShowHideObjects(CCmdUI* ui);
  // AutoText: into the edited text; the selection tool's new text boxes come with its own commands.
  void OnInsertFieldCode(UINT id);
  void OnUpdateInsertFieldCode(CCmdUI* ui);
  void OnEditDate();
  void OnUpdateEditDate(CCmdUI* ui);
  void OnRestructure(UINT id);
  void OnUpdateRestructure(CCmdUI* ui);
  void OnSelectTarget(UINT id);
  void OnUpdateNotMasterPage(CCmdUI* ui);
  void OnUpdateActiveBox(CCmdUI* ui);
  void OnUpdatePeers(CCmdUI* ui);
  void OnUpdateHiddenBoxes(CCmdUI* ui);
  void OnUpdateConnectingLines(CCmdUI* ui);
  void OnUpdateFreeObjects(CCmdUI* ui);
  void OnUpdateAuxLines(CCmdUI* ui);
  void OnUpdateFreeLines(CCmdUI* ui);
  void OnShowLevels(UINT id);
  void OnUpdateShowLevels(CCmdUI* ui);
  void OnOverview() { DoOverviewWindow(); }
  void OnUpdateOverviewCommand(CCmdUI* ui) { DoUpdateOverviewWindow(ui); }
  void OnFitToWidth();
  void OnFitToWindow();
  void OnUpdateFitToWindow(CCmdUI* ui) { DoUpdateZoomToFit(ui); }
  void OnActualSize();
  void OnUpdateActualSize(CCmdUI* ui);
  void OnZoomTo50();
  void OnZoomWheel();
  void OnUpdateZoomWheel(CCmdUI* ui);
  void OnToolCommand(UINT id);
  void OnUpdateToolCommand(CCmdUI* ui);
  // The insertion keys, and the box tools chosen with Ctrl: a new box at the hot box at once.
  void OnInsertAtHotBox(UINT id);
  void InsertAtHotBox(int kind);
  bool MayChangeBreaks() const;
  // The split dialog over the view's sub-chart, with the selected boxes that may carry a break.
  void CreateSubCharts(bool alternative);
  // The every-N proposal: the level of the active box, else of the first selected box, that may
  // carry a break and lies inside the chart; else 2.
  int GetDefaultSplitLevels() const;
  void OnInsertSubChartBreaks();
  void OnUpdateInsertSubChartBreaks(CCmdUI* ui);
  void OnRemoveSubChartBreaks();
  void OnUpdateRemoveSubChartBreaks(CCmdUI* ui);
  void OnRemoveAllBreaks();
  void OnUpdateRemoveAllBreaks(CCmdUI* ui);
  // Create Sub-charts (399) and its second form (706), and New Sub-chart(s) (193): breaks at the
  // selected boxes that may carry one, else Create Sub-charts.
  // Apply Template File (ViewTemplateCommands.cpp): a template file's look or contents for the
  // chart, the active sub-chart or the selected sub-charts, in one step rolled back on a cancel.
  void OnApplyTemplateFile();
  void OnUpdateApplyTemplateFile(CCmdUI* ui);
  void OnCreateSubCharts() { CreateSubCharts(false); }
  void OnCreateSubChartsAlternative() { CreateSubCharts(true); }
  void OnUpdateCreateSubCharts(CCmdUI* ui);
  void OnNewSubCharts();
  void OnUpdateNewSubCharts(CCmdUI* ui);
  // With the option set, the chart is laid out again once its sub-charts were reconnected.
  void OptimizeAfterReconnect();
  static CDocumentOptions DocumentOptions();
  void OnSubChartUp();
  // Delete Chart and Rename Chart (ViewChartCommands.cpp).
  void OnDeleteChart();
  void OnRenameChart();
  // Protect Project and its menu text (ViewProtectCommands.cpp).
  void OnProtectProject();
  // Push Data (PushDataCommand.cpp).
  void OnPushData();
  // A chart style from the menu or the chooser goes to the selected boxes, else it becomes the
  // chart's; the new-box tool takes it too.
  void OnChartStyle(UINT id);
  void OnUpdateChartStyle(CCmdUI* ui);
  void ApplyChartStyle(int style);
  void OnMoreChartStyles();
  void OnUpdateMoreChartStyles(CCmdUI* ui);
  void OnUpdateProtectProject(CCmdUI* ui);
  void OnUpdateSubChartUp(CCmdUI* ui);
  // The free-form box right-clicked last goes back into the automatic layout.
  void OnSnapToChart();
  void OnUpdateSnapToChart(CCmdUI* ui);
  // Align and Bind To, through the current tool (ViewFreeObjectCommands.cpp).
  void OnAlign(UINT id);
  void OnUpdateAlign(CCmdUI* ui);
  void OnBindTo(UINT id);
  void OnUpdateBindTo(CCmdUI* ui);
  // The side and flip of the free-form tool's right-clicked box's incoming line.
  void OnFreeFormLineFlag(UINT id);
  void OnUpdateFreeFormLineFlag(CCmdUI* ui);
  void OnRemoveHyperlink();
  void OnUpdateRemoveHyperlink(CCmdUI* ui);
  // Legends and tables
  void OnLegendProperties();
  void OnUpdateLegendProperties(CCmdUI* ui);
  void OnTableProperties();
  void OnUpdateTableProperties(CCmdUI* ui);
  void OnFormatLegendKey();
  void OnUpdateFormatLegendKey(CCmdUI* ui);
  // Deletes the active key and picks its neighbour; a legend keeps its last key.
  void OnClearLegendKey();
  void OnUpdateClearLegendKey(CCmdUI* ui);
  // The box sheet of the legend-keys tool, for the active key.
  void DoLegendKeyBoxProperties(int page);
  // Centring the chart on its page, left/right or up/down (ViewSubChartCommands.cpp).
  void OnCenterChart(UINT id);
  void OnUpdateCenterChart(CCmdUI* ui);
  void OnUpdateCountPane(CCmdUI* ui);
  void OnSpellCheck();
  void OnUpdateSpellCheck(CCmdUI* ui);
  // Data > Define Constants...: the constants dialog over the view's constant editor.
  void OnDefineConstants();
  void OnUpdateDefineConstants(CCmdUI* ui);
  void OnUpdateAlwaysEnabled(CCmdUI* ui);
  void OnNoAction() {}
  void OnUpdateDisabled(CCmdUI* ui);
  void OnUpdateEditWithTool(CCmdUI* ui);

  // ---- Fields inside boxes (ViewFieldCommands.cpp) ----
public:
  // The fields tool, selecting exactly the shown fields of the given ones.
  void SelectFindFieldArray(CXFieldArray& fields);
  // The tool that Select chooses: the picture-field tool while the fields tool holds only
  // picture fields, else the select tool.
  int SelectCommandKind() const;

protected:
  void OnSelectFields();
  void OnUpdateSelectFields(CCmdUI* ui);

  // ---- Groups (ViewGroupCommands.cpp) ----
public:
  // Shows the project's group of the id on the chart in one step; nothing when the chart shows
  // it already or the project has no such group.
  void ApplyGroup(LONG id);
  // "Group" and the smallest positive number that no group named "Group<digits>" takes.
  static void MakeNewGroupName(XProject* project, CString& name);

  // The conditional-format editor over the catcher's conditions; OK applies them in one step.
  virtual void ShowConditionalFormatting(CWnd* parent, ICondCatcher* conditions);
  // The first box of the chart whose position can be hit; null for none.
  static CZTBox* GetFirstHitBox(CZTChart* chart);
  // The first selected box's position, else the first hit box's; null for none.
  XChPosition* GetCurrentPosition() const;

protected:
  void OnConditionalFormatting();
  void OnManageRules();
  void OnApplyRules();
  void OnUpdateApplyRules(CCmdUI* ui);
  void OnEditGroup();
  void OnUpdateEditGroup(CCmdUI* ui);
  // Manage Groups: the holder is written back however the dialog ends.
  void OnDataGroups();
  void OnSelectGroup();
  void OnCreateGroup();
  // The rule of the group commands that need the chart and its project.
  void OnUpdateGroupCommand(CCmdUI* ui);
  // E-mail Group: a mail to the people of the selected boxes, the shown group or the chart, with a
  // copy of the chart attached that lives until the mail sender has ended.
  void OnEmailGroup();
  LRESULT OnApplyGroupMessage(WPARAM id, LPARAM) {
    ApplyGroup(LONG(id));
    return 0;
  }

  // ---- Command groups: zoom, pan and levels (ViewZoomCommands.cpp), selecting
  // (ViewSelectionCommands.cpp), editing modes and command states (ViewCommandStates.cpp) ----
public:
  static constexpr UINT kFirstAlignCommand = 33112, kLastAlignCommand = 33118;
  static constexpr UINT kFirstBindToCommand = 33120, kLastBindToCommand = 33131;
  static constexpr UINT kFirstFreeFormLineCommand = 33205, kLastFreeFormLineCommand = 33209;
  // The free-form line flags (CLineStyle::kFreeFormBits) of the free-form tool's right-clicked
  // box; false outside that tool or without such a box.
  bool GetFreeFormLineFlags(DWORD& flags) const;
  void SetFreeFormLineFlags(DWORD flags);
  static constexpr UINT kFirstLevelCommand = 1571, kLastLevelCommand = 1586, kShowLevelSelectCommand = 183;
  // The Chart Styles menu's numbered styles.
  static constexpr UINT kFirstChartStyleCommand = 600, kLastChartStyleCommand = 630;
  // Show branch mode: selected boxes are expanded while off, collapsed while on.
  bool IsShowBranchMode() const { return m_bShowBranch != 0; }
  void ToggleShowBranchMode();

protected:
  // Zoom, pan and levels
  void OnZoomTo();
  void OnUpdateZoomTo(CCmdUI* ui);
  void OnShowLevelSelect();
  void OnUpdateShowLevelSelect(CCmdUI* ui);
  void OnUpdateShowBranchMode(CCmdUI* ui);
  void OnStack();
  void OnSize(UINT type, int cx, int cy);
  // Selecting
  void OnUpdateHiddenConnectingLines(CCmdUI* ui);
  void OnUpdatePositionsWithAnchored(CCmdUI* ui);
  void OnUpdateSimilarFormatting(CCmdUI* ui);
  void OnUpdateAnchoredObjects(CCmdUI* ui);
  void OnUpdateShapes(CCmdUI* ui);
  void OnUpdateFreeImages(CCmdUI* ui);
  void OnUpdateLockedBoxes(CCmdUI* ui);
  // Editing modes and command states
  void OnSelectLevels();
  void OnAnchor();
  void OnUpdateAnchor(CCmdUI* ui);
  void OnUnanchor();
  void OnUpdateUnanchor(CCmdUI* ui);
  void OnShowBranch();
  void OnUpdateShowBranch(CCmdUI* ui);
  void OnUpdateBoxFormat(CCmdUI* ui);
  // The box sheet over the selection, opening at the page type (ViewBoxProperties.cpp).
  void DoBoxProperties(int page);
  void OnBoxProperties();
  void OnBoxShadow();
  void OnBoxLayout();
  void OnUpdateBoxLayout(CCmdUI* ui);
  // The box panel's buttons: 1 the sheet's third page, 2 Define Fields.
  LRESULT OnBoxPanel(WPARAM request, LPARAM);
  void OnPictureProperties();
  // The chart sheet at the command's page, the line sheet, and Properties (ViewFormatCommands.cpp).
  void OnChartFormat(UINT id);
  void DoLineProperties(int page);
  void OnLineProperties();
  void OnLineShadow();
  void OnFormatProperties();
  void OnSpacing();
  void OnFormatFields();
  void OnUpdateFormatFields(CCmdUI* ui);
  LRESULT OnReopenFormatFields(WPARAM, LPARAM);
  void OnUpdateSpacing(CCmdUI* ui);
  void replacePicture(vlx::XObj* object, vlxpu::IPUPicture* picture) override;
  void OnUpdatePictureProperties(CCmdUI* ui);
  void OnUpdateShapeButton(CCmdUI* ui);
  void OnUpdateLineFormat(CCmdUI* ui);
  void OnUpdateArrowsPicker(CCmdUI* ui);
  void OnUpdateBoxShapePicker(CCmdUI* ui);

private:
  // The box-format rule of the box buttons and the line-format rule of the line buttons.
  bool CanFormatBoxes() const;
  bool CanFormatLines() const;
  // The shown chart's free objects of the current mode's list.
  const CZTFreeObjList* ShownFreeObjects() const;
  LONG m_bShowBranch = 0;
  // ---- end of the command groups ----

private:
  friend struct CZentaraViewMap;
  void RunToolCall(DWORD call);
  // The current tool as the text editor, or null.
  CTextEditController* TextEditor() const;
  // Builds the whole chart again, telling the view before and after.
  void RebuildChart();
  // The Undo or Redo state and its text with the step's name.
  void UpdateStepText(CCmdUI* ui, bool undo);
  // Runs the layout optimisation a sub-chart was marked for, as one step only in a modified document.
  void OptimizeMarkedLayout(CZTChart* chart);
  // The tool rule of the tool commands: enabled unless the tool may not be chosen here.
  bool IsToolAllowed(int kind) const;
  // The project defines fields of persons, which the persons tool and Insert new person need.
  bool DefinesPersonFields() const;

  MemMgr m_memMgr;
  CZTViewport m_viewport;
  XChSubChart* m_pStartSubChart = nullptr;

  // --- What the view's services keep ---
  // The identities of the shown sub-chart and what holds it, between the hints around a refresh.
  struct CShownChartIds {
    LONG subChart = -1, chart = -1, hierarchy = -1, scenario = -1;
  };
  void RememberShownChart();
  void ShowRememberedChart();
  void ActivateFirstBox();
  CShownChartIds m_shownChart;
  // --- end of what the view's services keep ---

  // --- What drops keep ---
  // The outline is shown on an overlay: drawing it again takes it away.
  void DrawDragTrace();
  void RegisterDropTarget();
  std::unique_ptr<COleDropTarget> m_pDropTarget;
  // The spelling choices, made on the first Spell Check and kept for the next.
  std::unique_ptr<CSpellDialog> m_pSpellSettings;
  std::unique_ptr<CSelTrace> m_pDragTrace;
  std::unique_ptr<COutlineOverlay> m_dragOverlay;
  // The keys of the last drag over the view: Ctrl on the drop copies.
  DWORD m_dragKeyState = 0;
  bool m_dragTraceShown = false;
  bool m_replaceInProgress = false;
  bool m_moreToReplace = false;
};
