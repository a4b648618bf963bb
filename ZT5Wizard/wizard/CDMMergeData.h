#pragma once
// The merge-fields dialog: the user moves source fields to the "To" list, names the new column
// and merges; every record then holds the chosen fields' values joined by blanks. The merges go
// into the import at once; whoever ends the dialog with anything but OK undoes them.
#include <memory>
#include <vector>

#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZT5Wizard/CSetupRecords.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CDataSettingsWA;
class CUnicodeListBox;

class ZT5WIZARD_API CDMMergeData : public CHelpDlg {
public:
  enum : UINT {
    IDD = 4163,
    IDC_LABEL = 4226,
    IDC_ADD = 4229,
    IDC_REMOVE = 4230,
    IDC_FROM = 4231,
    IDC_TO = 4232,
    IDC_NEW_NAME = 4234,
    IDC_EXCLUDE_OLD = 4236,
    IDC_MERGE = 4237,
    IDC_RESET_ALL = 4238,
    IDC_PREVIEW = 4239,
  };
  // What the run changed: nothing, fields merged, merged fields removed by "Reset All".
  enum EChanged { kUnchanged = 0, kMerged = 1, kMergesRemoved = 2 };

  CDMMergeData(XProject* importProject, CDataSettingsWA* action);
  ~CDMMergeData() override;

  int GetHelpID() override { return 322; }
  void RefreshList();
  // Undoes the merges of this run, the last first.
  void UndoDialogMerges();
  EChanged GetChangedState() const { return m_changed; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  void OnAdd();
  void OnRemove();
  void OnMerge();
  void OnResetAll();
  // Moves the selected entries, in ascending order, to the end of the other list.
  static void MoveSelected(CUnicodeListBox& from, CUnicodeListBox& to);
  void EnableMerge();

  XPtr<XProject> m_project;
  CDataSettingsWA* m_pAction;
  CListDecorModel m_decorModel{false, false, COLORREF(-1)};
  EChanged m_changed = kUnchanged;
  std::vector<CMergeRecord> m_runMerges;
  std::unique_ptr<CUnicodeListBox> m_from, m_to;
  std::unique_ptr<CCustomDecoratedListCtrl> m_preview;
  int m_excludeOld = 0;
};
