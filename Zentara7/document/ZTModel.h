#pragma once
// The chart model of one open document: it owns the document's engine project, reads and writes
// it, keeps the edited charts of the document's windows and the modified flag, passes the hub's
// notices on to the edited charts, and runs every edit as one named transaction (an undo step).
//
// The model's operations fall into groups, each in a file of its own: the project and its files
// (ZTModel.cpp), transactions and the change operations (ModelTransactions.cpp), boxes, field
// values and pictures (ModelBoxOperations.cpp), creating, deleting and moving objects
// (ModelObjectOperations.cpp), single-field property changes (ModelPropertyChanges.cpp).
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "document/MvcModel.h"
#include "document/ZTEditChart.h"
#include "platform/CString.h"
#include "vlx/IPUImageProvider.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class CProjectStyle;
class CSortInfo;
class CZTBox;
class CZTElement;
class CZTChart;
class CZTFreeObj;
class IElementChart;
struct CDRect;
class CZTGroupBox;
class CZTModel;
class CXPropList;
class CZTCommand;
class CZTSelection;
class XIterator;
class XProperty;
class XReadBytes;
class XSaveBytes;
class XCommand;
class IXFieldAssigner;
class CWnd;
struct tagXOFN;
namespace vlxl6 {
class ILSBoxLayout;
}

// What the model needs of the document that owns it.
class IZTModelOwner {
public:
  virtual void SetModifiedFlag(bool modified) = 0;
  // True while the document is serialised for the embedded-object server.
  virtual bool IsServerSerializeProcess() = 0;
  // The save choice over the document that the project writer is handed.
  virtual XSaveChoice* GetSaveChoice() = 0;
  // Shows and selects the box in the first of the document's windows that shows the chart; false
  // when none does.
  virtual bool ShowPosition(XChart* chart, XChPosition* box) = 0;
  // The document's full file name; empty before it is saved.
  virtual CString GetDocumentPath() = 0;
  // The model of the chart document the application opens (or already has) for the file; null
  // when the file does not open as one.
  virtual CZTModel* OpenProjectDocument(const CString& path) = 0;

protected:
  ~IZTModelOwner() = default;
};

// Loading found a protected file that was not opened; the user has been told already.
class CProtectedException {};

// Where a chart link leads: a chart and a sub-chart by name (empty matches any), and the box whose
// fields show the texts of the criteria (none: the first box of the sub-chart).
struct CLinkTarget {
  struct Criterion {
    LONG fieldDefId = -1;
    CString text;
  };
  CString chart;
  CString subChart;
  std::vector<Criterion> criteria;
};

// A picture to choose for a box field or a free picture: the object that holds it (the field's
// value, or the picture's drawing) with its picture placement (none when it has none), and the
// picture the choice made. Without a holder the choice is for a free picture still to be made.
struct CPictureRequest {
  enum ETarget : int { kFieldTarget = 1, kFreePictureTarget = 3 };
  XPtr<vlx::XObj> holder;
  XPtr<XProperty> placement;
  ETarget target = kFieldTarget;
  // Bit 0: the dialog offers its fourth option too.
  DWORD options = 0;
  XPtr<vlxpu::IPUPicture> picture;
  // The choice takes the holder's picture away: a link to nothing.
  bool removed = false;
  // A file was chosen, but no picture could be made of it.
  bool unreadable = false;
};

class CZTModel : public CMvcModel, public vlxpu::IPUDownloadNotify {
public:
  // Result codes of editing: 0 to 9 success (1 nothing changed), 10 no project or no open step.
  static constexpr LONG kNoTransaction = 10;

  explicit CZTModel(IZTModelOwner* owner);
  ~CZTModel() override;
  CZTModel(const CZTModel&) = delete;
  CZTModel& operator=(const CZTModel&) = delete;

  // The project and its state
  XProject* GetProject() const { return m_project.get(); }
  // The owning document's file name; empty before it is saved or without a document.
  CString GetDocumentPath() const { return m_owner ? m_owner->GetDocumentPath() : CString(); }
  // Adopts the caller's reference and releases the one it held.
  void SetProject(XProject* project);
  bool IsModified() const override { return m_modified != 0; }
  void SetModified(int modified) { m_modified = modified; }
  bool GetSaveMode() const { return m_saveMode; }
  bool SetSaveMode(bool saveMode);
  // Not -1: the file opened was a template and the project is a new one made from it.
  LONG GetTemplateKind() const { return m_templateKind; }
  LONG GetLastLoadResult() const { return m_lastLoadResult; }
  // The protection a viewer file had when it was opened; its type (0 for none), with the
  // password and the stored protection value copied out.
  LONG GetViewerProtection(CString& password, XVariant& protection) const;
  bool IsIdle() const { return m_idle; }
  vlx::XObj* GetLastInsertedObject() const { return m_lastInserted; }
  // The object a new chart window is to show, set by the document while it makes the window.
  void SetWindowObject(vlx::XObj* object) { m_windowObject = XPtr<vlx::XObj>(object); }
  vlx::XObj* GetWindowObject() const { return m_windowObject.get(); }

  // Reading and writing. Loading throws CProtectedException for a protected file that was not
  // opened; every other outcome is in GetLastLoadResult. The model is not modified afterwards.
  void Load(XReadBytes* reader, const WCHAR* extension);
  void Store(XSaveBytes* writer);

  // The edited charts
  void AddEditChart(CZTEditChart* chart) { m_editCharts.Add(chart); }
  CZTEditChart* FindEditChart(XChSubChart* subChart) const { return m_editCharts.Find(subChart); }
  void RemoveEditChart(CZTEditChart* chart) { m_editCharts.Remove(chart); }
  void DeleteAllEditCharts() { m_editCharts.DeleteAll(); }
  void DeleteUnviewedEditCharts() { m_editCharts.DeleteUnviewed(); }
  const CZTEditChartList& GetEditCharts() const { return m_editCharts; }

  // The hub's notices, passed on to every edited chart; a change of another project is ignored.
  virtual void OnItemsChanged(XUpdator* updator);
  virtual void OnSelectionChanged(ISelectionChange* change, CZTView* view);
  virtual void OnDocumentOpened(XProject* project);
  virtual void OnDocumentClosed(XProject* project);

  // Transactions. Only the outermost end commits: it announces a change once, sets the modified
  // flag for a change that succeeded, and answers 0 after an announced change, else the project's
  // code. An inner end answers the code of its commands so far (0 while they succeed).
  void BeginTransaction(const WCHAR* name, LONG beginHint, LONG flags, int recordUndo);
  bool SetStepText(const WCHAR* name, bool force);
  LONG EndTransaction(LONG endHint, bool merge, bool announceOnly);
  void Rollback();
  LONG DoCommand(const CZTCommand& command);
  // How many commands DoCommand has sent, for benches that weigh what a change costs.
  size_t GetCommandsSent() const { return m_commandsSent; }

  // Change operations: one step each, rolled back when the command fails; true on success.
  bool ChangeProperties(vlx::XObj* target, XProperty* property, LONG endHint, LONG beginHint);
  bool ChangeProperties(vlx::XObj* target, CXPropList* properties, LONG endHint, LONG beginHint);
  bool ChangeProperties(XIterator* targets, CXPropList* properties, LONG endHint, LONG beginHint);
  bool ChangeProperties(XIterator* targets, XProperty* property, LONG endHint, LONG beginHint);
  bool ChangeContents(const XVariant& value, vlx::XObj* target, LONG endHint, LONG beginHint);
  // The object wrapped in a one-element list.
  bool ChangeObjectProperties(vlx::XObj* object, XProperty* property, LONG endHint, LONG beginHint);
  bool ApplyProperties(vlx::XObj* object, CXPropList* properties, LONG endHint, LONG beginHint);
  bool ApplyProperty(XIterator* targets, XProperty* property, LONG endHint, LONG beginHint);
  bool ApplyProperty(vlx::XObj* object, XProperty* property, LONG endHint, LONG beginHint);
  bool DoCommandOnObject(vlx::XObj* object, XProperty* property, LONG endHint, LONG beginHint);
  // Of the selected elements' objects (a CZTEditSelection or a view's own); false for an empty one.
  bool ChangeSelectionProperties(CZTSelection* selection, XProperty* property);
  // The property on every selected element's object (code 6, update kind 6).
  bool SetPropertyOnSelection(CZTSelection* selection, XProperty* property);
  // The properties on the objects of the elements, in their order (code 6, update kind 6); false
  // when no element has an object.
  bool SetPropertiesOnElements(const CZTElementList& elements, CXPropList* properties);
  // The object goes into the box's content holder.
  bool PutIntoBox(vlx::XObj* object, XChPosition* box);
  bool Undo();
  bool Redo();
  void ApplyChartRules(XChart* chart);

  // Sorting: no step of its own; the caller's transaction names it.
  bool SortBoxes(XIterator* boxes, const CSortInfo* sortInfo);

  // Boxes and field values
  // Placements 13 manager, 14 assistant, 15 subordinate, 16 left and 17 right co-worker.
  bool CreateNewBox(int placement, XChPosition* source, XChPosition** out, bool parentFallback);
  bool CopyPositionFormat(XChPosition* destination, XChPosition* source);
  bool CopyFormatFromSibling(XChPosition* box, bool parentFallback);
  bool CopyFormatToManager(XChPosition* manager, XChPosition* source);
  bool SetCurrentProfile(vlx::XObj* chart, vlx::XObj* profile);
  bool SetCurrentDirectory(vlx::XObj* chart, vlx::XObj* directory);
  bool RenameSubChart(const WCHAR* name, XChSubChart* subChart);
  // Before or after the reference; without one, to the end or the start of the list.
  bool ChangeOrder(vlx::XObj* object, bool before, vlx::XObj* reference);
  bool ChangeBoxSize(XChPosition* box, const double size[2]);
  bool ChangePerson(XChPerson* person, LONG fieldId, const XVariant* value);
  bool SetPersonFieldValues(XChPerson* person, const CXFieldValVector* values);
  // Inside the caller's step; maps the field ids through the assigner.
  bool CopyPersonFieldValues(XChPerson* destination, XChPerson* source, IXFieldAssigner* assigner);
  bool ChangeChartOffset(vlx::XObj* subChart, double x, double y, bool xFlag, bool yFlag, LONG beginHint);
  // The program's picture dialog over the holder's picture; the file chosen becomes a picture of
  // the project, stored in it ("Open") or linked to the file or address ("Open as Link"); a link
  // to nothing marks the picture removed. False when nothing was chosen or no picture could be
  // made of it.
  bool SelectPicture(CPictureRequest* request, CWnd* parent);
  // Of the free objects only picture drawings hold a picture.
  static bool IsPictureDrawing(vlx::XObj* object);
  // The picture a field value or a drawing holds; none when it holds none.
  static XPtr<vlxpu::IPUPicture> HeldPicture(vlx::XObj* holder);
  // A box field or a free picture takes the picture the user chooses, as one step; a link field
  // also links to it. False when nothing was chosen or a command failed.
  bool ChangePicture(CZTElement* element, CWnd* parent);
  // The holder (a field value or a picture drawing) shows the picture, as one step.
  bool ReplacePicture(vlx::XObj* holder, vlxpu::IPUPicture* picture);
  // The dialog that SelectPicture runs; null for the program's own.
  using PictureDialog = BOOL (*)(tagXOFN* request);
  static void SetPictureDialog(PictureDialog dialog);
  // Shows the label of the first item of the layout that shows the field; straight into the
  // item, as no undo step. False when no item shows it.
  bool MarkL6Item(vlxl6::ILSBoxLayout* layout, LONG fieldDefId);
  // Follows a "Zentara:" link: another project when it names one, then the chart, sub-chart and
  // box its query names. False when nothing was shown.
  bool OpenChartLink(const CString& link);
  // The first box of the project's order that the link names and a window of the document shows.
  bool GoToLinkTarget(const CLinkTarget* target);
  // Every criterion's field shows its text exactly.
  static bool MatchLinkCriteria(XChPosition* box, const CLinkTarget& target);

  // Creating, deleting and moving objects
  bool NewPerson(XChPosition* box, XChPerson** out, const CXFieldValVector* values);
  // An unassigned person of the scenario, as one "New person" step.
  bool NewPerson(XChScenario* scenario, XChPerson** out);
  // The position's office holds the object (a person; null empties it), as a "Change contents"
  // step that joins an open one; false without an office.
  bool PutObjectIntoBox(vlx::XObj* object, XChPosition* position);
  // The new line becomes the last inserted object.
  bool InsertAuxLine(CXPropList* properties, XChPosition* from, XChPosition* to, LONG fromAnchor, LONG toAnchor);
  // With a chart, the drawings among the objects are unbound from their boxes first.
  bool DeleteObjects(XIterator* objects, LONG hint, CZTChart* chart = nullptr);
  // The drawings among the objects hang on the chart's sub-chart instead of their boxes, at the
  // same place.
  bool UnanchorObjects(XIterator* objects, CZTChart* chart, LONG hint);
  bool UnanchorObject(vlx::XObj* drawing, CZTChart* chart, LONG hint);
  // Drop actions 1 to 8 as the chart's boxes report them.
  bool MoveSelectedObjects(XIterator* objects, XChPosition* target, int dropAction, bool multiRecord);
  // A drawing of the container's chart (a sub-chart or a chart) with the list's properties; it
  // becomes the last inserted object.
  bool InsertFloatingObject(CXPropList* properties, vlx::XObj* container, LONG hint, LONG content);
  // A comment for the box, right of it beside its comment mark, with the chart's defaults for
  // comments, in one step "Insert comment"; false when the box has one already. It becomes the
  // last inserted object.
  bool InsertComment(CZTChart* chart, CZTBox* box, LONG hint);
  // The box roots a new sub-chart, named as given or "Sub-chart<n>"; null when it may not.
  XChSubChart* InsertSubChartBreak(XChPosition* box, bool peersAndAbove, const WCHAR* name, LONG option);
  // While a batch is open, split sub-charts wait to be laid out, and pages to be fitted to their
  // contents (a page size of 0 x 0), until the outermost batch closes; then all of them are laid
  // out once and their pages fitted together: a split of many breaks does not lay the chart out
  // again after each one. Close it inside the breaks' step.
  class CBreakBatch {
  public:
    explicit CBreakBatch(CZTModel* model);
    ~CBreakBatch();
    CBreakBatch(const CBreakBatch&) = delete;
    CBreakBatch& operator=(const CBreakBatch&) = delete;

  private:
    CZTModel* m_model;
  };
  // The free object moved or resized to the rectangle (normalised, snapped to a grid above 0),
  // stored relative to its anchor, with the line direction for lines.
  bool MoveFreeObject(CZTFreeObj* object, const CDRect* rect, LONG lineDirection, double grid, LONG beginHint);
  // The free object bound anew (-1 keeps a value: anchor kind 0 the chart's owner, 256 the
  // sub-chart, 512 the anchor object's box; binding 0 to 2; side 0 to 0x30), keeping its place.
  // Inside the caller's step.
  bool SetFreeObjectAnchor(CZTChart* chart, CZTFreeObj* object, vlx::XObj* anchorObject, LONG anchorKind, LONG binding, LONG side);
  // The same, as a step of its own: the placement as the chart gives it (horizontal in bits 0 to 3,
  // vertical in 4 to 7, the anchor kind 256 or 512 above them; 0 the chart's owner).
  bool ChangeObjectPlacement(CZTFreeObj* object, LONG placement, vlx::XObj* anchorObject);
  // A drawing bound to the chart or its sub-chart takes the binding of where it now lies.
  bool RebindDrawing(vlx::XObj* drawing, CZTChart* chart);
  // A new or moved drawing brought up to date on the chart: its binding and its offset from it,
  // and the chart's free objects made again, so that it shows at once. The caller clears any
  // selection of free objects first.
  bool RefreshDrawing(vlx::XObj* drawing, CZTChart* chart);
  // A box or a connector segment shown when hidden or hidden when shown; false when the element
  // is not in the state given.
  bool ToggleElementHidden(CZTElement* element, bool hidden);
  static LONG PlacementOfDropAction(int dropAction);

  // Restructuring inside a branch: one mode flag per command.
  enum ERestructure : int {
    kGroupLeft = 1,
    kGroupRight = 2,
    kDemoteLeft = 4,
    kDemoteRight = 8,
    kPromote = 16,
    kUngroup = 32,
    kDemoteBox = 256,
    kPromoteBox = 512,
  };
  // The positions arranged in the branch style of the code, inside the caller's step.
  void ArrangePositions(const std::vector<XChPosition*>& positions, LONG styleCode);
  // The modes possible for the elements; a mode acts only on the boxes for which it is possible.
  LONG GetRestructureFlags(const CZTElementList& elements);
  // Inside the caller's step, which names it; any other mode changes nothing.
  void Restructure(const CZTElementList& elements, int mode);

  // Single-field property changes
  bool SetCollapsed(XChPosition* box, bool collapse, LONG hint);
  // Boxes of the list; an empty list still makes its step.
  bool ShowBranch(const std::vector<XChPosition*>& boxes, bool collapse);
  bool SetShowSymbols(bool show);
  // One byte switch of the project style (a single member bit), as a step of the name.
  bool SetProjectSwitch(LONG member, bool on, const WCHAR* stepName, LONG endHint);
  // The switch of the member in the record; null for a member that is no switch.
  static BYTE* ProjectSwitch(CProjectStyle& style, LONG member);
  // The page size is the sub-chart's paper of the custom size.
  bool SetSubChartPageSize(XChSubChart* subChart, double width, double height, LONG hint);
  // Every listed sub-chart gets the size, raised to the largest that any of their contents needs.
  bool SetPageSize(const std::vector<XChSubChart*>& subCharts, double width, double height);
  // Every sub-chart of the chart gets the largest size any of their contents needs.
  bool FitPageSizes(XChart* chart);
  bool SetSubChartRect(vlx::XObj* object, double left, double top, double right, double bottom, LONG hint);
  bool SetSubTitleValue(vlx::XObj* subTitle, double value, LONG hint);
  // True when the command's result is a success.
  bool SetColumnWidth(vlx::XObj* indexItem, LONG width, LONG hint);
  bool ChangeDateFormat(vlx::XObj* field, LONG value, const WCHAR* format);
  // The record of a multi-record box and its neighbour (the next record, or the one before the
  // last) exchange their box-content layouts, as one step.
  bool MoveInnerBox(CZTElement* innerBox);
  // The size a sub-chart's content needs; the chart's layout answers it unless a test sets it.
  using ContentSizeQuery = std::function<std::pair<double, double>(XChSubChart*)>;
  void SetContentSizeQuery(ContentSizeQuery query) { m_contentSize = std::move(query); }

  // Picture downloads concern the views, not the model.
  void notifyStartBinding(IZtImage*) override {}
  void notifyDownloaded(IZtImage*, bool) override {}
  void failedStopBinding(IZtImage*, HRESULT, const CString&, const CString&) override {}
  void notifyUpdated(IZtImage*) override {}

private:
  bool RunChange(const WCHAR* stepName, const CZTCommand& command);
  bool RunStep(UINT stepName, const CZTCommand& command);
  bool RunCommand(const CZTCommand& command) { return DoCommand(command) == 0; }
  std::pair<double, double> ContentSize(XChSubChart* subChart);
  // With the option of laying out split charts: the active view's chart at once, others later.
  void LayOutSplitCharts(const std::vector<XChSubChart*>& subCharts);
  void RunOnPositions(LONG code, const XVariant& argument, const std::vector<XChPosition*>& targets);
  void SetGroupLayout(XChPosition* node, LONG style, LONG side, LONG level, bool sideOnly);
  void GroupSide(const std::vector<CZTBox*>& boxes, bool left);
  void ChangeGroupLevels(const std::vector<CZTBox*>& boxes, int mode);
  void MoveBetweenLevels(CZTGroupBox* parent, const std::vector<CZTBox*>& boxes, bool promote, bool right);
  void Ungroup(const std::vector<CZTBox*>& boxes);
  void ChangeBandLevels(const std::vector<CZTBox*>& boxes, bool demote);
  bool Rebind(IElementChart* chart, CZTFreeObj* object, vlx::XObj* anchorObject, LONG anchorKind, LONG binding, LONG side, LONG endHint);
  // The chart, sub-chart and box a chart link's query names, in this project.
  bool OpenChartLinkQuery(const CString& query);

  CZTEditChartList m_editCharts;
  LONG m_lastLoadResult = 0;
  XPtr<XProject> m_project;
  int m_modified = 0;
  XPtr<vlx::XObj> m_windowObject;
  IZTModelOwner* m_owner;
  bool m_idle = true;
  size_t m_commandsSent = 0;
  vlx::XObj* m_lastInserted = nullptr;
  bool m_saveMode = false;
  LONG m_templateKind = -1;
  LONG m_protectType = 0;
  CString m_protectPassword;
  XVariant m_protectValue;
  ContentSizeQuery m_contentSize;
  // The sub-charts waiting for the open batch, each once, in the order met.
  struct CPendingBreaks {
    static void Add(std::vector<XPtr<XChSubChart>>& into, std::set<XChSubChart*>& seen,
                    const std::vector<XChSubChart*>& subCharts);
    std::vector<XPtr<XChSubChart>> layOut, pages;
    std::set<XChSubChart*> laidOut, sized;
  };
  std::unique_ptr<CPendingBreaks> m_pendingBreaks;
};
