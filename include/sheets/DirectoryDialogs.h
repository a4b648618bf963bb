#pragma once
// The directory dialogs of the dialog library that the main program opens: Directory Settings and
// the Manage dialog of directories. The library registers its entries when it loads; until then
// (and in tests, which register fakes) the program says the feature is not available.
#include "platform/Types.h"

class CWnd;
class IApplyer;
class XChIndex;
class XProject;

class IDirectoryDialogs {
public:
  // Directory Settings over the directory (a new one when null), saved on OK; false when cancelled.
  virtual bool RunDirectoryDlg(XProject* project, XChIndex* directory, CWnd* parent) = 0;
  // The Manage dialog of the project's directories, the one of that id current (-1: none). Each
  // change is written back between the `changes` applier's BeginChange and EndChange; what the
  // dialog left unwritten when it closed, between the `closing` applier's, and only when there is
  // any. The answer is the id of the directory current when it closed, -1 when none.
  virtual LONG ManageDirectories(XProject* project, LONG currentId, IApplyer* changes, IApplyer* closing,
                                 CWnd* parent) = 0;

  // Null until the libraries registered their entries.
  static IDirectoryDialogs* Get() { return Slot(); }
  static void Set(IDirectoryDialogs* dialogs) { Slot() = dialogs; }

protected:
  ~IDirectoryDialogs() = default;

private:
  static IDirectoryDialogs*& Slot() {
    static IDirectoryDialogs* dialogs = nullptr;
    return dialogs;
  }
};
