#pragma once
// What the framework's start-up reads of the command line: the shell command to run and its file
// and printer. A program's own parser fills it; the framework does no switch parsing of its own.
#include "platform/CString.h"

class CCommandLineInfo {
public:
  enum EShellCommand {
    FileNew = 0, FileOpen = 1, FilePrint = 2, FilePrintTo = 3, FileDDE = 4, AppRegister = 5, AppUnregister = 6,
    FileNothing = -1,
  };
  virtual ~CCommandLineInfo() = default;

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  EShellCommand m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;
};
