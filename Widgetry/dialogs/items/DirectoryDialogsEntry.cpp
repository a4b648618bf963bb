// Directory Settings and the Manage dialog of directories, offered to the main program as the
// library loads.
#include "Widgetry/ItemsHolder.h"
#include "Widgetry/ManageDialog.h"
#include "Widgetry/XDirectory.h"
#include "dialogs/HolderApplyer.h"
#include "dialogs/items/DirectoryDlg.h"
#include "sheets/DirectoryDialogs.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace {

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
    CHolderApplyer applyer([&] { holder.SaveDirectories(project); }, changes);
    CManageDialog(CManageDialog::edtDirectories, &holder, &applyer, project, true, nullptr, parent).DoModal();
    // A dialog that left nothing unwritten leaves no step.
    if (holder.IsModified()) {
      CHolderApplyer remainder([&] { holder.SaveDirectories(project); }, closing);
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
