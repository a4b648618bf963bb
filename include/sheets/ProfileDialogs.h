#pragma once
// The profile dialogs of the wizard and dialog libraries that the main program opens. The
// libraries register their entries when they load; until then (and in tests, which register
// fakes) the program says the feature is not available.
#include "platform/Types.h"

class CWnd;
class IApplyer;
class XChProfile;
class XProject;

class IProfileDialogs {
public:
  // The profile dialog over a profile (null: a new one); it writes the profile between the
  // applier's BeginChange and EndChange. True when a profile was saved.
  virtual bool DoCallProfileDlg(XProject* project, XChProfile* profile, IApplyer* applyer, CWnd* parent) = 0;
  // The Manage dialog of the project's profiles, the one of that id marked current (-1: none);
  // each change is written back between the applier's BeginChange and EndChange. The answer is
  // the project profile the dialog's selection was loaded from, null when none.
  virtual XChProfile* ManageProfiles(XProject* project, LONG currentId, IApplyer* applyer, bool dialogFlag,
                                     CWnd* parent) = 0;

  // Null until the libraries registered their entries.
  static IProfileDialogs* Get() { return Slot(); }
  static void Set(IProfileDialogs* dialogs) { Slot() = dialogs; }

protected:
  ~IProfileDialogs() = default;

private:
  static IProfileDialogs*& Slot() {
    static IProfileDialogs* dialogs = nullptr;
    return dialogs;
  }
};
