#pragma once
// The document of the main program: one project in its windows. It owns the chart model, which
// owns the project; it makes the project new or reads it from a file, saves it in the kind the
// user chooses, and carries the file commands and the display switches of its command map. It
// hears the hub's notices first and passes them to its model, its views and their frames.
//
// Views and frames that follow the notices implement INotifyElement; a frame hears each notice
// once however many of the document's views it holds. Frames that show rulers implement
// IRulerFrame and follow the project's ruler switch.
//
// The groups of operations live in files of their own: new and open (DocumentOpen.cpp), save and
// close (DocumentSave.cpp), the display switches (DisplayToggles.cpp), the property sheets it
// opens for the sheets and dialogs that call back and the dotted-line settings they make
// (DocumentSheets.cpp); a stored split applied again on opening goes through CChartSplit
// (ChartSplit.cpp).
#include <memory>
#include <optional>
#include <vector>

#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/SaveHelper.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "document/ChartSplit.h"
#include "document/ZTModel.h"
#include "sheets/PropSheetCallBack.h"

class CApplyTemplateFile;
class CZTTransaction;
class CCmdUI;
class CFrameWnd;
class CSortInfoExt;
class IChartFrame;
class IZentaraDocHost;
struct CDocumentOptions;

class IRulerFrame {
public:
  virtual void ShowRuler(bool show) = 0;

protected:
  ~IRulerFrame() = default;
};

class CCmnFieldDef;

class CZentaraDoc : public CZentaraDocBase,
                    public IXPropSheetCallBack,
                    public IZTModelOwner,
                    public INotifyElement,
                    public ICallDottedLineDialog,
                    public IApplyDotLine {
public:
  // The document's commands.
  enum ECommand : UINT {
    ID_SHOW_HIDDEN_FIELDS = 175,
    ID_REPORT_SETTINGS = 194,
    ID_NOT_STARTED = 287,
    ID_RESERVED = 32937,
    ID_SHOW_PAGE_LINES = 176,
    ID_SHOW_SYMBOLS = 177,
    ID_SHOW_HIDDEN_LINES = 179,
    ID_SHOW_HIDDEN_BOXES = 181,
    ID_RECALCULATE = 32916,
    ID_AUTO_RECALCULATE = 32917,
    ID_DISCARD_CHANGES = 32915,
    ID_SHOW_GRID = 33237,
    ID_SHOW_RULER = 33238,
    ID_SHOW_COMMENTS = 33242,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_SEND_MAIL = 57612,
    ID_DEFINE_FIELDS = 138,
    ID_REFRESH_DATA = 133,
    ID_REFRESH_PROPERTIES = 32992,
    ID_INSERT_NEW_CHART = 32933,
    ID_PHOTO_MANAGER = 33032,
  };
  // Hints of UpdateAllViews around a reload of the file: the chart views' hints that remember the
  // shown sub-chart and show it again in the new project.
  static constexpr LPARAM kHintBeforeReload = 0x969, kHintAfterReload = 0x968;

  // Registers with the application's hub, at the head of its list.
  CZentaraDoc();
  ~CZentaraDoc() override;

  CZTModel& GetModel() { return m_model; }
  // The levels last chosen with Select Levels, offered again the next time.
  std::vector<long>& GetSelectedLevels() { return m_selectedLevels; }
  XProject* GetXProject() override { return m_model.GetProject(); }
  // Adds the field to the boxes of the scope: 1 the charts over the active view's hierarchy, 2 the
  // active view's chart (every chart when no view shows the document), 3 the whole project; other
  // scopes do nothing.
  void AddFieldToBoxes(XChFieldDef* field, LONG scope);
  // The active view when it shows this document, else null.
  CZTView* GetShownView();
  // A mapped working field's formula as the engine stores it: map over its key field's values.
  static void PrepareMapFormula(CCmnFieldDef* field, XProperty* formula);
  bool IsFrameworkSave() const override { return m_model.GetSaveMode(); }
  bool SetFrameworkSave(bool on) override { return m_model.SetSaveMode(on); }
  // The file kind of an older project version the document came from; 13 for the current one.
  EFileType GetLoadedFormat() const { return m_loadedFormat; }
  // A document made for the program's own use is not announced to the hub.
  void SetInternal(bool internal) { m_bInternal = internal; }
  bool IsInternal() const { return m_bInternal; }

  void Serialize(CArchive& archive) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL modified = TRUE) override;

  // New and open
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCWSTR path) override;
  // A design template applied to every chart of the project with the parts the flags choose;
  // true, with the undo history cleared, when a chart took it.
  static bool ApplyTemplateLink(XProject* project, const CString& path, DWORD flags);
  static bool ApplyTemplateParts(XChart* chart, CApplyTemplateFile& applier, DWORD flags);
  bool ApplyOptionsTemplateToNewChart();
  // A chart that an import or collaboration wizard made: the new-chart defaults, its stored split,
  // the pending layout optimisation and the design of the options' template.
  void FinishWizardChart(XProject* project, int mode);
  void OptimizePendingLayout(XProject* project);
  // The chart laid out and given branch styles that suit its page.
  static void ShapeToPage(CZTChart& chart);
  // The top sub-chart's chart split again by the split stored with it, its sub-charts joined
  // first; true when a break was made, else the chart stays as it was.
  bool ApplySplitSettings(XProject* project);
  // Removes the sub-chart's break: its boxes go back into the sub-chart above it.
  bool ReconnectSubchart(XChSubChart* subChart);
  // Every sub-chart below the sub-chart, each after the ones below it, in one step; the result of
  // the last one.
  bool ReconnectSubchartTree(XChSubChart* subChart);
  void AnnounceOpened(XProject* project);
  // The document shows the project in place of its own, which it releases: the hub hears of the
  // one closed and the other opened, the search panel's state stays, every chart view keeps its
  // zoom (a fitted view is fitted again) and the shown tabs redraw once at the end. The document
  // is modified. Adopts the caller's reference.
  void ReplaceProject(XProject* project);
  // The options' template: the one made from the current chart or the named one; empty for none.
  static CString OptionsTemplatePath(const CDocumentOptions& options, const CString& templatesFolder);
  // Where the template made from the current chart is kept: the user's data folder.
  static CString CurrentChartTemplatePath();
  // The panel a wizard asked for with its project's flag (which goes), else the template palette.
  static void ShowNewProjectPanel(IZentaraDocHost& host, XProject* project);
  // A new project announced, then its panel shown; a panel that takes its flag on hearing of the
  // project does not keep the panel from being shown.
  void AnnounceNewProject(IZentaraDocHost* host, XProject* project);

  // Saving and closing
  BOOL DoSave(LPCWSTR path, BOOL replace = TRUE) override;
  // Saves the project into the file (its kind by the extension) with the save-choice flags, as a
  // copy: the document keeps its path, its project's file and its modified state.
  bool SaveCopy(const CString& path, int saveChoiceFlags);
  BOOL SaveModified() override;
  void OnCloseDocument() override;

  // The child frames of the document's views, each once, in view order.
  void CollectChildFrames(std::vector<CFrameWnd*>& frames) const;
  // A new chart window fills its tabs with the document's charts, the current one in front.
  void SetupChildFrame(IChartFrame* frame);
  // Prints the chart that the object belongs to through a chart window that is never shown and
  // goes again at once; true when the print command went to its view.
  bool OpenPrintFrame(vlx::XObj* object);
  // The document's chart windows show its title again.
  void RefreshFrameTitles();
  // The sort command's settings, kept for the document's project from one sort to the next; null
  // before the first sort.
  CSortInfoExt* GetSortSettings() const { return m_sortSettings.get(); }
  void SetSortSettings(std::unique_ptr<CSortInfoExt> settings);
  void RefreshSortProject();
  // A saved project that can be refreshed from its data source goes into the settings
  // database's list, once whatever the letter case.
  void RegisterRefreshable(const CString& path);

  // The split settings of the project: the split stored with its chart once it is opened, else
  // the profile's last choice.
  CSplitInfo& GetSplitInfo() { return m_splitInfo; }

  // Splitting the chart into sub-charts (DocumentSplit.cpp)
  // Create Sub-charts: the split dialog for the sub-chart, proposing a break every `levels`
  // levels, then the split in one undo step; a chart of one level opens nothing. Selected boxes
  // (null for none) let the dialog offer the selection; activeOnly proposes the sub-chart alone.
  void CreateSubcharts(XChSubChart* subChart, LONG levels, const std::vector<XPtr<XChPosition>>* selection,
                       bool activeOnly);
  // The split the settings' target asks for, inside the caller's step, which is rolled back when
  // the sub-charts were joined first and nothing could be broken. True when a break was made.
  bool SplitChart(CSplitInfo& info, CZTTransaction& step, const std::vector<XPtr<XChPosition>>* selection);
  bool SplitEntireChart(CSplitInfo& info, CZTTransaction& step);
  bool SplitActiveSubchart(CSplitInfo& info, CZTTransaction& step);
  bool SplitSelection(CSplitInfo& info, const std::vector<XPtr<XChPosition>>* selection);
  // The split stored with the chart; false when it has none.
  static bool GetChartSplitInfo(XChart* chart, CSplitInfo& info);
  // Stores the settings as the object's split, outside any undo step of its own.
  void StoreSplitStyle(vlx::XObj* object, const CSplitInfo& info);
  // Whether the project has a field of persons.
  bool HasPersonFields();
  // The sub-charts of the keys joined into the ones above them, in one step; true when one was.
  bool ReconnectSubcharts(const std::vector<LONGLONG>& ids);
  // Joins the sub-charts below the sub-chart of the box (or the sub-chart itself) into it.
  bool ReconnectSubchartOf(vlx::XObj* object);

  // What the property sheets and dialogs call back; the wizard library shows them.
  int runPropSheet(CStdPropList* list, CWnd* parent, UINT page) override;
  int runFullPropSheet(CXPropInfo* info, CWnd* parent, UINT page, CStdPropList* list) override;
  int runDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT page) override;
  // Only for the document of the active chart view, whose constants the sheet offers.
  int runFormulasSheet(XProperty* property, CWnd* parent) override;
  void ShowDottedLineDialog(IApplyDottedLine* applier) override;
  // Nothing without a project.
  void ApplyDotLine() override;

  // The hub's notices
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;

  // What the model asks of its document
  void SetModifiedFlag(bool modified) override { SetModifiedFlag(BOOL(modified)); }
  bool IsServerSerializeProcess() override { return CZentaraDocBase::IsServerSerializeProcess(); }
  XSaveChoice* GetSaveChoice() override;
  bool ShowPosition(XChart* chart, XChPosition* box) override;
  CString GetDocumentPath() override { return GetPathName(); }
  CZTModel* OpenProjectDocument(const CString& path) override;

  // The display switches of the project, false without a project.
  bool GetProjectSwitch(LONG member);

protected:
  // Commands
  void OnFileSaveCommand();
  void OnUpdateFileSave(CCmdUI* ui);
  void OnFileSaveAsCommand();
  void OnDiscardChanges();
  void OnUpdateDiscardChanges(CCmdUI* ui);
  void OnShowHiddenBoxes();
  void OnShowHiddenLines();
  void OnShowHiddenFields();
  void OnShowPageLines();
  void OnShowSymbols();
  void OnShowGrid();
  void OnShowRuler();
  void OnShowComments();
  void OnAutoRecalculate();
  void OnRecalculate();
  void OnUpdateShowHiddenBoxes(CCmdUI* ui);
  void OnUpdateShowHiddenLines(CCmdUI* ui);
  void OnUpdateShowHiddenFields(CCmdUI* ui);
  void OnUpdateShowPageLines(CCmdUI* ui);
  void OnUpdateShowSymbols(CCmdUI* ui);
  void OnUpdateShowGrid(CCmdUI* ui);
  void OnUpdateShowRuler(CCmdUI* ui);
  void OnUpdateShowComments(CCmdUI* ui);
  void OnUpdateAutoRecalculate(CCmdUI* ui);
  void OnUpdateRecalculate(CCmdUI* ui);
  void OnUpdateRefresh(CCmdUI* ui);
  void OnRefreshData();
  void OnInsertNewChart();
  void OnUpdateInsertNewChart(CCmdUI* ui);
  // Commands the menus carry that do nothing (yet).
  void OnNoAction() {}
  void OnUpdateDisabled(CCmdUI* ui);
  void OnDataDefinefields();
  // Send as E-mail (DocumentSendMail.cpp): the chart as it is now, attached to a new mail.
  void OnSendMail();
  void OnUpdateSendMail(CCmdUI* ui);
  void OnRunPhotoManager();
  // The refresh properties in one undo step, rolled back when they are not confirmed.
  void OnRefreshProperties();
  // Asks for a picture field and makes it; false when declined or not made.
  bool AddPhotoField();
  DECLARE_MESSAGE_MAP()

public:
  // The ids of the field definitions last chosen in Select Fields.
  std::vector<LONG>& GetSelectedFieldIds() { return m_selectedFieldIds; }

private:
  std::vector<LONG> m_selectedFieldIds;

private:
  template <class Call>
  void ForViewsAndFrames(Call call);
  // The new project by the mode; null when none is made.
  XPtr<XProject> CreateProjectByMode(int mode);
  void ApplyNewChartDefaults(XProject* project, const CDocumentOptions& options);
  bool OpensDirectly(LPCWSTR path);
  // A data file becomes a new chart through the import wizard. The document never takes the
  // source's path, so that saving cannot write over the source.
  BOOL OpenByImport(LPCWSTR path);
  // A project made in this run and not yet saved (takes its reference) opens as the document of
  // the file it is saved to next, as reading that file would open it. Its treatment must make
  // no records that a read would key otherwise (no stored split).
  BOOL OpenMadeProject(XProject* made, LPCWSTR path);
  // Writes the made project (takes its reference) to the file; false when it is not written.
  bool WriteMadeProject(XProject* made, LPCWSTR path);
  void TellCannotOpen(LPCWSTR path);
  void TakeOpenedProtection();
  // `path` is null for an imported project, which has no file yet.
  void AfterOpening(LPCWSTR path, XProject* before);
  CChartSplit SplitterFor(const CSplitInfo& info);
  // The message for a split that broke nothing, unless the settings are silent.
  static void TellNothingSplit(const CSplitInfo& info, bool entireChart);
  // The split settings take the split stored with the top sub-chart's chart, when it has one.
  void LoadSplitInfo(XProject* project);
  // The split settings' condition follows the field type changes of the update.
  void RetypeSplitCondition(XUpdator* updator);
  BOOL SaveUnderOwnName(LPCWSTR path, BOOL replace);
  BOOL SaveUnderNewName(BOOL replace);
  BOOL SaveAsKind(const CString& path, EFileType kind, ESaveType option, BOOL replace);
  bool KeepViewerProtection(EFileType kind);
  // Runs messages already queued, so that a click still waiting acts before the switch.
  static void RunQueuedMessages();
  void ToggleModelSwitch(LONG member, UINT onName, UINT offName, LONG endHint);
  void ToggleDocumentSwitch(LONG member, UINT stepName);
  void HideComments();
  // Every frame of the document's views shows or hides its ruler by the project's switch.
  void ShowRulers();
  // The first window that shows the sub-chart, about to go, shows its parent and comes in front.
  void ShowParentInstead(XChSubChart* subChart, XChSubChart* parent);
  void UpdateSwitch(CCmdUI* ui, LONG member, bool checkedWhenOn);

  CZTModel m_model{this};
  CSplitInfo m_splitInfo;
  // 1 when the project can be refreshed from its data source, 0 when not; -1 until first asked.
  int m_refreshable = -1;
  EFileType m_loadedFormat = eflProject7;
  std::unique_ptr<CSortInfoExt> m_sortSettings;
  bool m_bInternal = false;
  // The save choice of the store that runs: the save type and the view of that store.
  std::optional<XSaveHelper> m_saveHelper;
  std::vector<long> m_selectedLevels;
};
