#pragma once
// The base of the main program's application object: the framework's application joined with the
// application hub and the application's printer, the flags of a workspace restore, the splash
// window, the window-title numbering of documents, the print commands' states, and the hand-over
// of a start to an instance that already runs.
//
// The hand-over goes to the windows that carry the property named by m_strWndPropName on the
// instance bus (platform/ui/InstanceBus.h), so only the user's own processes take part. What is
// handed over is the program's path and the start record written back (CParamParser::
// CreateParamString) with its files as absolute paths: never the password, and never a name the
// receiver would read against its own current folder.
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ParamParser.h"
#include "platform/ui/InstanceBus.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

// "ZT_OPENFILEREQUEST", registered when the library loads.
extern const UINT g_nOpenFileRequestMsg;

class SECSplashWndZT;

class CZentaraBaseApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder {
public:
  static constexpr DWORD kDefaultHandOverTimeout = 500;
  static constexpr UINT kSplashTime = 1500;

  // The hand-over's time-out follows the application-data setting "NewInstanceTimeout".
  CZentaraBaseApp();

  bool IsPreventOpenDocumentOnStart() const { return m_bNoDocuments && m_bOpenWorkspace; }
  bool IsRunEbedded() const { return m_nRunMode == 2; }
  bool IsOpenWorkspaceProcess() const { return m_bOpenWorkspace; }
  CString GetWndPropName() const { return m_strWndPropName; }

  IPrintDataHolder* getPrintDataHolder() override { return this; }
  // Keeps the File menu's recent-file placeholder (the item of ID_FILE_MRU_FILE1 at `position`,
  // with a separator after it) only while the list holds a file; the framework fills in the files.
  void CheckRecentFileList(HMENU menu, int position);
  // Numbers the frames of every open document of every template in their titles.
  void UpdateFrameCounts();
  // The active child frame's chart view; null when any step is missing or of another kind.
  CZTView* GetActiveZTView() const;
  // The notification service's active view, and so the hub's.
  CZTView* GetActiveView() override { return GetActiveZTView(); }
  CZTView* getActiveView() override { return GetActiveView(); }
  // The picture of the application-data setting "Splash Screen", shown for a while in the middle
  // of the screen; null when the picture does not load. The caller keeps it in m_pSplashWnd.
  SECSplashWndZT* ShowSplashScreen();
  // Closes the splash window, if it is still there.
  void DismissSplashScreen();

  int m_nRunMode = 0;
  bool m_bNoDocuments = false;
  bool m_bOpenWorkspace = false;
  CString m_strWndPropName;
  DWORD m_nHandOverTimeout = kDefaultHandOverTimeout;
  // Cleared by the splash window itself when it goes.
  SECSplashWndZT* m_pSplashWnd = nullptr;

protected:
  // Restores the stored workspace; a start that carries a command (or runs embedded or automated)
  // reopens none of its documents, and register and unregister restore nothing.
  int OpenWorkspace(CParamParser* params);
  // The restore itself: 0 until the main frame has a workspace manager.
  virtual int OpenWorkspace() { return 0; }
  // True when a running instance took the start over; the caller then ends the start.
  bool TryOpenInRunnedInstance(CParamParser* params);

  // Print Setup, Print and Print Preview need an active view.
  void OnUpdateFilePrint(CCmdUI* cmdUI);

  DECLARE_MESSAGE_MAP()
};

// The receiving side of the hand-over, for the main frame's handlers.
class CHandOverReceiver {
public:
  // Publishes the frame's window under the application's property name (from OnCreate).
  static BOOL PublishFrame(CWnd& frame);
  // The answer to g_nOpenFileRequestMsg: 1 when this instance takes the start, 0 when it runs
  // embedded, the application is no CZentaraBaseApp, or the frame shows a print preview.
  static LRESULT AnswerOpenFileRequest(bool inPrintPreview);
  // WM_COPYDATA: refuses a record whose data word is not 1; otherwise replies at once, parses the
  // command line and runs it. A line that does not parse is dropped silently.
  static BOOL ReceiveCommandLine(CWnd& frame, const COPYDATASTRUCT* data);
};
