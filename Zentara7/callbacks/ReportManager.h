#pragma once
// The main program's report manager of the Reports panel: the report wizard for new and edited
// reports, deletion after a confirmation, the Manage dialog, and the panel's own report commands,
// each an undo step of the document that holds the project.
#include "ZTViewCtrl/IReportManager.h"
#include "vlx/XObj.h"

class CReportPanel;
class CZTModel;

class CReportManager : public IReportManager, public vlx::CObj {
public:
  CReportManager() = default;
  void SetPanel(CReportPanel* panel) { m_panel = panel; }

  XChReport* DoReportAction(ERepAction action, XChReport* report, XProject* project) override;
  void ExecuteReportCommand(XCommand& command, XProject* project, const WCHAR* undoText) override;

private:
  // The model of the open document that holds the project; null when there is none to serve.
  CZTModel* ModelFor(XProject* project) const;
  // The wizard until it is cancelled or gives a free, non-empty name; the saved report or null.
  XChReport* RunWizard(CZTModel* model, XChReport* report, XProject* project);
  XChReport* Delete(CZTModel* model, XChReport* report, XProject* project);
  XChReport* Manage(CZTModel* model, XChReport* report, XProject* project);

  CReportPanel* m_panel = nullptr;
};
