#pragma once
// The main program's command line as a record of start parameters: the command, the files it works
// on and the modifier flags; and the record written back as a command line, as scheduled tasks and
// the hand-over to a running instance use it.
//
// Tokens: a double-quoted text (a quote that is never closed makes the rest of the line one plain
// token that keeps it), a switch ("-" or "/" and the characters up to the next blank, "-" or "/")
// or a plain word (up to the next blank, "-" or "/"), so names holding "-" or "/" must be quoted.
//
// The password is never written back; "-pass -" reads it from standard input, and without a pass
// switch it comes from ZT_PROJECT_PASSWORD (ResolvePassword), so that it need not stand in the
// process's command line where other users can read it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/CommandLineInfo.h"

// A read-only view of text: a start and a length in characters.
class CConstiStr {
public:
  CConstiStr() = default;
  // A negative length runs to the terminating zero.
  CConstiStr(const WCHAR* start, int length);

  int GetLength() const { return m_length; }
  const WCHAR* GetStart() const { return m_start; }
  WCHAR operator[](int index) const { return m_start[index]; }
  // Agrees case-insensitively over the view's length, and the literal ends there.
  bool operator==(const char* literal) const;
  void Advance(int count);
  CString Left(int count) const;
  CString ToString() const { return Left(m_length); }

private:
  const WCHAR* m_start = nullptr;
  int m_length = 0;
};

struct CmdLineParams {
  int32_t m_nTemplateParts;
  int32_t m_nCommand;
  int32_t m_nTargetKind;
  CString m_strFile;
  CString m_strTemplateFile;
  int32_t m_nSKind;
  int32_t m_nS1;
  int32_t m_nSS;
  CString m_strS2;
  CString m_strSN;
  CString m_strS3;
  CString m_strSecondFile;
  CString m_strFirstFile;
  CString m_strPassword;
  int32_t m_nShortcutId;
  int32_t m_nTaskId;
  bool m_bFlagN;
  bool m_bNoSave;
  bool m_bFlagY;
  bool m_bFlagU;
  bool m_bQuiet;
  bool m_bCloseOnError;
  bool m_bOpenInRunning;
  int32_t m_nNoLaunch;
  bool m_bAlsoRefresh;
  bool m_bRefreshToTemp;
  bool m_bHasTopRecord;
  uint32_t m_nTopRecordId = 0;
  std::vector<BYTE> m_TopRecordData;
};

class CParamParser : public CCommandLineInfo, public CmdLineParams {
public:
  enum ECommand {
    CmdNone = 0, CmdNew = 1, CmdNewTemplate = 2, CmdStartImport = 3, CmdOpen = 4, CmdPrint = 5, CmdPrintTo = 6,
    CmdPublish = 7, CmdShortcut = 8, CmdRefresh = 9, CmdRegister = 10, CmdUnregister = 11, CmdDde = 12,
  };
  enum ENextItem {
    NextNone = 0, NextFile = 1, NextShortcut = 2, NextTaskId = 3, NextPassword = 4, NextTopRecord = 5,
    NextTemplateFile = 6, NextSValue = 7, NextSS = 8, NextSN = 9,
  };
  enum EError {
    ErrNone = 0, ErrSwitchForArgument = 1, ErrTooManyFiles = 2, ErrTopRecord = 3, ErrUnknownSwitch = 4,
    ErrTwoCommands = 5, ErrShortcutNumber = 6, ErrSNumber = 7,
  };
  struct shrcmd {
    const char* name;
    int32_t kind;
  };
  static const shrcmd shorts[6];

  CParamParser();

  // Parses the whole line, the first token (the program) dropped when asked; stops at the first
  // error, keeping what was set before it, and gives the token it stopped at.
  EError ParseLine(const WCHAR* line, bool skipFirstToken, CConstiStr* badToken = nullptr);
  CString CreateParamString();
  void Reset();
  // A password "-" becomes the first line of `in`; no password at all takes ZT_PROJECT_PASSWORD.
  void ResolvePassword(std::FILE* in = stdin);
  // The first token of the process's command line, without its quotes.
  static CString GetAppPathName();
  // The line with the token after a pass switch replaced by "***", for messages that quote it.
  static CString MaskPassword(const WCHAR* line);

protected:
  EError ParseCommand(CConstiStr token, ENextItem& next);
  bool ParseTopRec(CConstiStr value);
  bool CheckForTwoCommands(ENextItem& next, bool& deferred, bool isSwitch);
  void UpdateBaseClass();

private:
  EError SetCommand(int32_t command);
  EError TakeFileArgument(CConstiStr token, const WCHAR*& pos);
  EError TakeAwaited(ENextItem next, CConstiStr token);
};
