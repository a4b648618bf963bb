#pragma once
// The application object: the last stop of command routing, the main window, and the profile
// (settings under HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>). Reading a
// profile value never creates a key.
#include <memory>

#include "platform/CString.h"
#include "platform/GlobalMemory.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/RecentFileList.h"

class CDocManager;
class CDocument;
class CIdleStep;
class CWnd;

// Framework commands of the File menu.
constexpr UINT ID_FILE_NEW = 0xE100, ID_FILE_PAGE_SETUP = 0xE105, ID_FILE_PRINT_SETUP = 0xE106, ID_FILE_PRINT = 0xE107,
               ID_FILE_PRINT_DIRECT = 0xE108, ID_FILE_PRINT_PREVIEW = 0xE109;

class CWinApp : public CCmdTarget {
public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
  // The idle step, once the events have been handled: count 0 (the first call after new events)
  // updates the command states of the shown main window and its bars (WM_IDLEUPDATECMDUI, sent
  // to the window, its child windows and the shown frames it owns). TRUE asks for another call
  // with the next count. It runs on the event loop of a Qt application that existed when the
  // application object was made.
  virtual BOOL OnIdle(LONG count);

  // Keeps the settings under the company's key; without it they are under Software\<app name>.
  void SetRegistryKey(LPCWSTR company);
  CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr) const;
  UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const;
  // The bytes in a new[] block that the caller deletes; FALSE, with none, when there is no value.
  BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, BYTE** data, UINT* bytes) const;
  // A null value removes the entry; a null entry removes the section.
  BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
  BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
  BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT bytes);
  // The key path of a section, below HKEY_CURRENT_USER.
  CString GetSectionPath(LPCWSTR section) const;

  // Makes the default printer (CUPS's) the application's printer when it has none, or always
  // when forced; without a default printer the blocks stay as they are.
  virtual void UpdatePrinterSelection(BOOL forceDefaults);
  // Runs the start's shell command: a new document, opening, printing (the document opened, then
  // print-direct sent to the main window; the start then ends), registering or unregistering the
  // file types (the start ends). No DDE exists here: that start ends at once. FALSE ends the start.
  virtual BOOL ProcessShellCommand(CCommandLineInfo& info);
  // Through the document manager; null when it did not open.
  virtual CDocument* OpenDocumentFile(LPCWSTR path);
  virtual void OnFileNew();
  // Through the document manager: TRUE without one.
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL endSession);
  // The recent-file list of `maxFiles` entries from the section "Recent File List" (none for 0).
  void LoadStdProfileSettings(UINT maxFiles = 4);
  virtual void AddToRecentFileList(LPCWSTR path);

  CWnd* m_pMainWnd = nullptr;
  // How the main window is first shown (an SW_ value).
  int m_nCmdShow = 1;
  // The document manager, owned by the application.
  CDocManager* m_pDocManager = nullptr;
  CString m_pszAppName;
  CString m_pszRegistryKey;
  CString m_pszProfileName;
  // The printer of the application's print jobs: device mode and device names, owned here.
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  // How many pages the print preview shows at once, kept between previews (0 counts as one).
  UINT m_nNumPreviewPages = 0;
  // The command line being printed from, while ProcessShellCommand prints.
  CCommandLineInfo* m_pCmdInfo = nullptr;

private:
  CWinApp* m_previous;
  std::unique_ptr<CIdleStep> m_idleStep;
};

// Dispatches every message waiting in the queue and lets the windows repaint, so that a menu has
// closed before a long command starts.
void AfxPumpWaitingMessages();

// The application object of the process (the latest one constructed), or null.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
