#pragma once
// The main program's application object: its start-up and shut-down, its options, the documents it
// makes for the commands and the command line, and the application commands that belong to no
// document or view. Documents and the command-line runner reach it as their host.
//
// A start that carries a job (print, publish, shortcut, refresh, a quiet file) or that has no
// display is a batch run: the main frame stays hidden, message boxes answer themselves, and the
// process's exit status says whether the job succeeded.
#include <atomic>
#include <memory>

#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/IDefaultEventHandler.h"
#include "ZTViewCtrl/ICommentsEdit.h"
#include "ZTViewCtrl/IPersonEdit.h"
#include "ZTViewCtrl/IProfile.h"
#include "ZTViewCtrl/ISubchartsEdit.h"
#include "ZtCommon/AppMiscCallback.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/ui/Frame.h"
#include "app/ImportEngine.h"
#include "app/PublishEngine.h"
#include "app/RefreshEngine.h"
#include "app/RecentFiles.h"
#include "app/ZTOptions.h"
#include "document/DocumentHost.h"
#include "runner/RunnerHost.h"
#include "sheets/PropSheetCallBack.h"
#include "templates/TemplPalette.h"
#include "view/ViewOptions.h"
#include "vlx/ITemplateDragData.h"

class CDirectoryEdit;
class CFileWatch;
class CTreePanelEdit;
class CPaletteManager;
class CParamRunner;
class CZTDocTemplate;
class CZTModel;
class CZentaraView;
class XChart;
class XChSubChart;

class CBackground;

class CZentaraApp : public CZentaraBaseApp,
                    public CZTOptions,
                    public IZentaraDocHost,
                    public IParamRunnerHost,
                    public IAppMiscCallback,
                    public IXPropSheetCallBack,
                    public ITemplateHost,
                    public IProfile,
                    public IDefaultEventHandler,
                    public ISubchartsEdit,
                    public IPersonEdit,
                    public ICommentsEdit,
                    public IZentaraViewOptions,
                    public ITemplateDragData {
public:
  static constexpr UINT kMainFrameResource = 128;
  static constexpr UINT kStartupNewChart = 33096;
  // The exit status of a run whose job failed or whose command line did not parse.
  static constexpr int kFailureStatus = 1;

  CZentaraApp();
  ~CZentaraApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // The main program is the full editing host, version 7.0.554.
  int GetAppKind() override { return 0; }
  int64_t getProgramVersion() override;
  // The start-up, the message loop while the main window is up, and the shut-down; the exit
  // status of the process.
  int Run();
  CDocument* OpenDocumentFile(LPCWSTR path) override;
  void AddToRecentFileList(LPCWSTR path) override;

  // "NewInstanceTimeout" of the application data: a number of 1 or more, or exactly "0" (no
  // limit), becomes the hand-over's time-out; anything else leaves it.
  void ReadNewInstanceTimeout();
  // Runs the runner's job; a command that is none goes to the framework. False ends the start.
  bool RunCommandLine(CParamRunner& runner);
  int RunCommandLineNested(CParamRunner& runner) override;

  // IXPropSheetCallBack: the format sheets the property panel's model opens.
  int runPropSheet(CStdPropList* list, CWnd* parent, UINT page) override;
  int runFullPropSheet(CXPropInfo* info, CWnd* parent, UINT page, CStdPropList* list) override;
  int runDialogBasedProperty(CStdPropList*, EXProperty, CWnd*, UINT) override { return 2; }
  int runFormulasSheet(XProperty*, CWnd*) override { return 2; }

  // The toolbar's font choices, applied to the selection's text.
  void SetTextFace(const CString& face, int charSet);
  void SetTextSize(int size);
  void SetTextColour(COLORREF colour);
  // The field edited while Font Properties runs; -1 otherwise.
  int GetFontSheetField() const { return m_nFontSheetField; }

  // A new document of the kind through the framework's new-file processing.
  void NewDocumentOfKind(int kind);
  // A new untitled chart document without a window, marked as made by the program; null when
  // none could be made.
  CDocument* NewDocument();
  void NewDocumentFromProject(XProject* project) override;
  bool SaveOpenDocumentAs(const CString& path) override;
  bool OpenProjectAsDocument(XProject* project, const CString& path) override;
  // The active chart view, its sub-chart; null when no chart view is active.
  CZentaraView* GetActiveChartView() const;
  XChSubChart* GetActiveSubChart() const;

  // The model of the active chart view's document; null when no chart view is active.
  CZTModel* GetActiveModel() const;
  // The model of the first open chart document that holds exactly this project; null when none.
  CZTModel* GetModelOfProject(XProject* project) const;
  // The chart of the active chart view; null without one.
  XPtr<XChart> GetActiveChart() const;

  // The panels' call-backs.
  IProfile* getIProfile() override { return this; }
  IPersonEdit* getIPersonEditor() override { return this; }
  ISubchartsEdit* getISubchartsEdit() override { return this; }
  ICommentsEdit* getICommentsEdit() override { return this; }
  IDefaultEventHandler* getIDefaultEventHandler() override { return this; }
  IDirectoryEdit* getIDirectoryEdit() override;
  ISearchPanelEdit* getISearchPanelEdit() override;
  ITreePanelEdit* getITreePanelEdit() override;

  // IProfile: without a chart view a new profile is no failure, an edited one is.
  bool newProfile(XProject* project) override;
  bool modifyProfile(XProject* project, XChProfile* profile) override;
  bool setCurrentProfile(XProject* project, XChProfile* profile) override;
  bool manageProfiles(XProject* project, bool dialogFlag, bool withParent) override;
  void setProfileText(XProject* project, vlx::XObj* item, const WCHAR* text, bool label) override;
  void setProfileTextStyle(XProject* project, vlx::XObj* item, const CTextStyle& style) override;

  // IDefaultEventHandler: the key goes to the active chart view's window.
  bool onDefaultKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  // The main frame's Reports palette, shown or hidden only on the main window's own thread;
  // false elsewhere and without a main window.
  bool showReportsBar(bool show) override;
  // Disable requests nest: the main window is enabled again when the last one is taken back. An
  // enable without a disable before it changes nothing.
  void enableMainWindow(bool enable) override;
  // The main frame's Find by Photo palette.
  void implementShowDockableFindByFace(bool show) override;

  // IPersonEdit, over the person the object is or holds.
  bool changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) override;
  bool editFieldHyperlink(XChField* field) override;
  bool setPersonPicture(vlx::XObj* object, vlx::XObj* picture, LONG fieldId) override;

  // ICommentsEdit, over the comments of the active chart view.
  bool insertComment(XChDrawing** comment) override;
  bool hasComment() override;
  void deleteComment(CXObjList& comments) override;
  bool changeCommentText(XChDrawing* comment, const WCHAR* text, XProperty* style) override;
  bool editCommentFont(CStdPropList* properties) override;

  // ISubchartsEdit, over sub-charts of the active chart view's project.
  bool renameSubchart(XChSubChart* subChart, const WCHAR* name) override;
  bool canEditSubcharts() override { return true; }
  void createOrgUnitChart(const WCHAR* name, int levels, bool headcounts) override;
  bool splitSubchart(XChSubChart* subChart) override;
  bool reconnectSubcharts(XProject* project, const std::vector<XChSubChart*>& subCharts) override;
  void insertNewChart() override;
  void createSubcharts(bool alternative) override;

  // The folder of the program file, ending in "/".
  static CString GetProgramFolder();
  // The installation's data folder (the machine's "DataDir", else <prefix>/share/zentara7 beside
  // the program's folder), ending in "/".
  static CString GetInstalledDataFolder();
  // Copies the predefined field list of the installation's "en" folder over the user's copy when
  // the user has none, or when the installation's is newer.
  static void InstallPredefinedFields(const CString& source, const CString& target);

  // IZentaraDocHost
  XProject* TakePendingProject() override;
  // The hub's SMTP settings are the options' own.
  int GetSMTPRecipientCount() override { return GetSmtpRecipientLimit(); }
  int GetSMTPPortApp() override { return GetSmtpPort(); }
  bool GetSMTPServerApp(CString& server) override { return GetSmtpServer(&server); }
  bool GetSMTPPwdApp(CString& password) override { return GetSmtpPassword(&password); }
  bool GetSMTPMailApp(CString& mail) override { return GetSmtpSenderAddress(&mail); }

  // The views' options are the options' own.
  void SetZoomWheelOption(bool on) override;
  void GetMailSettings(CSMTPSettingsStrings& settings) override { settings = m_smtp; }
  bool GetSendThroughSmtp() override { return m_bSMTPLastState; }
  void SetSendThroughSmtp(bool on) override;
  // New boxes get persons of their own while the options say so.
  bool autoCreatePersons() override { return m_bCreatePersonsAutomatically; }
  int GetNewDocumentMode() override { return m_nNewDocumentKind; }
  CString GetPendingTemplatePath() override { return CString(); }
  const CDocumentOptions& GetOptions() override;
  CString GetTemplatesFolder() override;
  bool IsOpeningFromRecentList() override { return m_recentFiles.IsOpeningFromList(); }
  void ShowPalette(EPalette palette) override;
  bool IsPaletteVisible(EPalette palette) override;
  // The ids the Sub-charts palette of the main frame has checked (or its selected one); none
  // without that palette.
  void GetSelectedSubchartIDs(std::vector<int64_t>& ids) override;
  // The navigation's selection is the active chart view's; none without one.
  ISelectionChange* getNavISelChange() override;
  void DismissSplashScreen() override { CZentaraBaseApp::DismissSplashScreen(); }
  // The user's settings database, opened on first use and kept until the shut-down; null while it
  // cannot be opened (the next call tries again).
  XZTDbMgr* GetDbMgr() override;
  // The command line of the running job, for the libraries that follow its switches.
  bool GetRunningParams(const CmdLineParams** params) const override;
  bool UpdatePIDsByRunningParams(XProject* project) const override;

  // IParamRunnerHost
  void SetNewDocumentKind(int kind) override { m_nNewDocumentKind = kind; }
  double GetRefreshObsolescencePeriod() override { return m_dRefreshObsolescensePeriod; }
  bool ApplyTemplateFile(XProject* project, const CString& templateFile, LONG parts) override;
  IRunnerImport* GetImportEngine() override { return &m_importEngine; }
  IRunnerPublish* GetPublisher() override { return &m_publishEngine; }
  IRunnerRefresh* GetRefreshTools() override { return &m_refreshEngine; }

  // XBacking: the user's template folder (type 0), its "Box" (1) or "Branch" (2) folder, with a
  // trailing "/"; `create` makes a missing one (one level). False, with the path as it would be,
  // when it is no folder.
  bool GetTemplatesPath(ETemplateType type, CString& path, bool create) override;
  // The thumbnails' background: the Templates palette's, taken when the main frame is set up.
  // The template loader asks from its own thread, which must not walk the frame's palettes.
  COLORREF GetTemplatesBkColor() override { return m_templatesBkColor.load(); }

  // IAppMiscCallback: the welcome page's links; without a main frame only opening a file acts.
  void doWelcomeAction(int action, const CString& text) override;
  // Makes the Welcome palette's page anew, when the palette exists.
  void ActivateWelcomePanel();
  void setModalRunning(bool running) override { m_bModalRunning = running; }
  bool IsModalRunning() const { return m_bModalRunning; }

  // ITemplateHost: the Templates palette's services. Applying goes to the active chart view's
  // template application; false without a chart view or when the view offers none.
  bool ApplyTemplateToActiveView(const CString& path, int mode) override;
  // Hands the change to the global property-panel model; that model's notification side, null
  // (doing nothing) while there is no model.
  INotifyElement* NotifyPropertyModel(XUpdator* updator);
  bool HasActiveChartView() override { return GetActiveChartView() != nullptr; }
  // Whether the selection that the navigation reports holds a box.
  bool SelectionHoldsBox() override;
  bool HasSelectedSubcharts() override;
  // The installation's "Templates" and "Charts" folders in its data folder.
  bool GetTemplateAndChartFolders(CString& templates, CString& charts) override;
  CFileWatch* GetFileWatch() override;
  // The main frame's Templates palette, null without one.
  CTemplPalette* GetTemplatePalette() const;
  bool CanDropTemplate(COleDataObject* data, bool& copy);
  bool GetDroppedTemplatePath(COleDataObject* data, CString& path);
  // ITemplateDragData: a template dragged from this program's Templates palette. The palette
  // gives no styles of its own, so a drop applies the template file.
  bool IsTemplateData(COleDataObject* data) override;
  CString GetTemplatePath(COleDataObject* data) override;
  bool GetTemplateStyles(COleDataObject*, CTemplateStyles& styles, CZTModel*, DWORD) override;

  bool IsBatchRun() const { return m_bBatchRun; }
  // Takes the thumbnails' background from the Templates palette, when there is one; on the
  // user-interface thread.
  void TakeTemplatesBkColor();
  // The fill of the toolbar's Field Fill Color and the type of its Field Borders: the fields of
  // the selected boxes or the selected fields take them, or a field edited in a box.
  void ApplyFieldFill(const CBackground* fill);
  void ApplyFieldBorderToItem(int type);
  // Whether they have something to act on in the active chart view.
  bool CanApplyFieldFormats();
  bool IsHandedOver() const { return m_bHandedOver; }
  CZTDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  // Set before the start-up when no display can show the main window.
  bool m_bNoDisplay = false;
  time_t m_tStartTime = 0;
  int m_nNewDocumentKind = 0;

protected:
  // The main window, loaded from resource 128; false when it could not be made.
  virtual CFrameWnd* CreateMainFrame();
  BOOL LoadMainFrame(CFrameWnd* frame);
  CZTDocTemplate* CreateDocTemplate();
  // The main frame's stored layout, with its documents unless the start says otherwise.
  int OpenWorkspace() override;
  void OnRecentListCountChanged() override;
  BOOL ProcessShellCommand(CCommandLineInfo& info) override;

  // Application commands.
  void OnFileNew() override;
  void OnNewOrgChart();
  void OnStartupNewChart();
  void OnFileOpen();
  // The framework's exit: the main window closes as when the user closes it, asking to save first.
  void OnAppExit();
  void OnImportData();
  void OnConsolidation();
  void OnCompareCharts();
  void OnMergeCharts();
  void OnPublishWizard();
  // The scheduler of automation tasks (one at a time), and the stored shortcuts run at once.
  void OnScheduler();
  void OnPublisher();
  void OnRecentFile(UINT id);
  void OnCloseAllWindows();
  void OnUpdateNeedsActiveView(CCmdUI* ui);
  void OnToggleSmoothing();
  void OnTogglePeersAndAbove();
  void OnUpdatePeersAndAbove(CCmdUI* ui);
  void OnUpdateShowLevel(CCmdUI* ui);
  void OnAbout();
  void OnSystemInfo();
  void OnOptions();
  void OnHelp();
  void OnWebLink(UINT id);
  // The text formats, over the global property-panel model's text target.
  void OnTextFormat(UINT id);
  void OnUpdateTextFormat(CCmdUI* ui);
  void OnUpdateFontFace(CCmdUI* ui);
  void OnUpdateFontSize(CCmdUI* ui);
  void OnUpdateFontColor(CCmdUI* ui);
  // The box and line pop-up buttons: enabled while the model offers their attribute.
  void OnUpdateBoxFormat(CCmdUI* ui);
  // Font Properties over the selection's text formats.
  void OnFont();
  DECLARE_MESSAGE_MAP()

private:
  // The main frame's palette manager; null without a main frame.
  CPaletteManager* FramePalettes() const;
  // Says that the feature asked for comes later.
  static void TellNotAvailable();
  // The profile dialog over the project's model, in a step of that name.
  bool RunProfileDialog(XProject* project, XChProfile* profile, UINT stepName);
  // Batch runs: a job on the command line, or no display anyone sees.
  void DecideBatchRun(bool job);
  // The print-to printer of the command line becomes the application's printer.
  void TakeCommandLinePrinter(const CCommandLineInfo& info);
  // Why a print of the command line did not happen, where the print itself could not say.
  void TellNotPrinted(const CCommandLineInfo& info) const;
  // The user's copy of the installation's predefined field list.
  void InstallUserFieldList();
  bool StartMainWindow(CParamRunner& runner);
  void ShowMainWindow();

  CRecentFileKeeper m_recentFiles{*this};
  CZTDocTemplate* m_pDocTemplate = nullptr;
  CParamRunner* m_pCurrentCommandLine = nullptr;
  std::unique_ptr<XZTDbMgr> m_dbMgr;
  std::unique_ptr<CDirectoryEdit> m_directoryEdit;
  std::unique_ptr<CTreePanelEdit> m_treeEdit;
  std::unique_ptr<CFileWatch> m_fileWatch;
  CImportEngine m_importEngine;
  CPublishEngine m_publishEngine;
  CRefreshEngine m_refreshEngine{*this};
  XPtr<XProject> m_pendingProject;
  CDocumentOptions m_documentOptions;
  bool m_bHandedOver = false;
  int m_nFontSheetField = -1;
  bool m_bBatchRun = false;
  std::atomic<COLORREF> m_templatesBkColor{0x00FFFFFF};
  bool m_bModalRunning = false;
  int m_nMainWindowDisables = 0;
  // The job's outcome for the exit status: none yet, succeeded, failed.
  int m_nExitStatus = 0;
};

// The application object, or null when the process has another.
CZentaraApp* GetZentaraApp();
