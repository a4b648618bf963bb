#include "ZT5Wizard/ProfileDialogsEntry.h"

#include "Widgetry/ManageDialog.h"
#include "sheets/ProfileDialogs.h"
#include "vlx/IApplyer.h"
#include "vlx/XChReports.h"
#include "wizard/profiles/ProfileDlg.h"
#include "wizard/profiles/ProfileHolder.h"

namespace {

// The caller's step around each change of the Manage dialog, which writes the holder back.
class CHolderApplyer : public IApplyer {
public:
  CHolderApplyer(XProfileHolder& holder, XProject* project, IApplyer* caller)
      : m_holder(holder), m_project(project), m_caller(caller) {}
  void Apply() override {
    m_holder.SaveProfiles(m_project);
    if (m_caller) m_caller->Apply();
  }
  void BeginChange() override {
    if (m_caller) m_caller->BeginChange();
  }
  void EndChange() override {
    if (m_caller) m_caller->EndChange();
  }
  void CancelChange() override {
    if (m_caller) m_caller->CancelChange();
  }

private:
  XProfileHolder& m_holder;
  XProject* m_project;
  IApplyer* m_caller;
};

class CWizardProfileDialogs : public IProfileDialogs {
public:
  bool DoCallProfileDlg(XProject* project, XChProfile* profile, IApplyer* applyer, CWnd* parent) override {
    return ::DoCallProfileDlg(project, profile, nullptr, applyer, parent);
  }
  XChProfile* ManageProfiles(XProject* project, LONG currentId, IApplyer* applyer, bool, CWnd* parent) override {
    if (!project) return nullptr;
    XProfileHolder holder;
    holder.LoadProfiles(project, currentId);
    CHolderApplyer steps(holder, project, applyer);
    // Each change is written back in its own step as it is made.
    CManageDialog(CManageDialog::edtProfiles, &holder, &steps, project, true, nullptr, parent).DoModal();
    XProfile* current = holder.GetSel();
    return current ? current->GetOriginalProfile() : nullptr;
  }
};

}  // namespace

IProfileDialogs& WizardProfileDialogs() {
  static CWizardProfileDialogs dialogs;
  return dialogs;
}
