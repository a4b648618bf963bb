// Directory Settings and the Manage dialog of directories, offered to the main program as the
// library loads.
#include "Widgetry/ItemsHolder.h"
#include "Widgetry/ManageDialog.h"
#include "Widgetry/XDirectory.h"
#include "dialogs/items/DirectoryDlg.h"
#include "sheets/DirectoryDialogs.h"
#include "vlx/IApplyer.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace {

// Writes the directories holder back into the project in the caller's steps.
class CDirectoriesApplyer : public IApplyer {
public:
  CDirectoriesApplyer(XDirectoryHolder& holder, XProject* project, IApplyer* step)
      : m_holder(holder), m_project(project), m_step(step) {}

  void Apply() override { m_holder.SaveDirectories(m_project); }
  void BeginChange() override {
    if (m_step) m_step->BeginChange();
  }
  void EndChange() override {
    if (m_step) m_step->EndChange();
  }
  void CancelChange() override {
    if (m_step) m_step->CancelChange();
  }

private:
  XDirectoryHolder& m_holder;
  XProject* m_project;
  IApplyer* m_step;
};

class CWidgetryDirectoryDialogs final : public IDirectoryDialogs {
public:
  bool RunDirectoryDlg(XProject* project, XChIndex* directory, CWnd* parent) override {
    return project && DoCallDirictoryDlg(project, directory, parent);
  }

  LONG ManageDirectories(XProject* project, LONG currentId, IApplyer* changes, IApplyer* closing,
                         CWnd* parent) override {
    if (!project) return -1;
    XDirectoryHolder holder;
    holder.LoadDirectories(project, currentId);
    CDirectoriesApplyer applyer(holder, project, changes);
    CManageDialog(CManageDialog::edtDirectories, &holder, &applyer, project, true, nullptr, parent).DoModal();
    // A dialog that left nothing unwritten leaves no step.
    if (holder.IsModified()) {
      CDirectoriesApplyer remainder(holder, project, closing);
      remainder.BeginChange();
      remainder.Apply();
      remainder.EndChange();
    }
    XDirectory* current = holder.GetSel();
    XChIndex* original = current ? current->GetOriginalIndex() : nullptr;
    return original ? original->GetId() : -1;
  }
};

// Offered while the library is loaded.
struct CDirectoryDialogsOffer {
  CDirectoryDialogsOffer() { IDirectoryDialogs::Set(&dialogs); }
  ~CDirectoryDialogsOffer() {
    if (IDirectoryDialogs::Get() == &dialogs) IDirectoryDialogs::Set(nullptr);
  }
  CWidgetryDirectoryDialogs dialogs;
};

const CDirectoryDialogsOffer g_directoryDialogsOffer;

}  // namespace
