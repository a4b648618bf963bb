// The Profile panel's changes of the project's profiles, each an undo step of the document.
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "app/Applyer.h"
#include "app/ZentaraApp.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "sheets/ProfileDialogs.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"

namespace {

// Runs the command in a step of its own on the model; a failed command leaves no step.
void RunInProfileStep(CZTModel* model, XProject* project, const XCommand& command) {
  CZTTransaction step(model, ModelString(IDS_EDIT_PROFILE));
  project->ExecuteCommand(command);
  if (project->GetResult() > 9) step.Rollback();
}

}  // namespace

bool CZentaraApp::RunProfileDialog(XProject* project, XChProfile* profile, UINT stepName) {
  IProfileDialogs* dialogs = IProfileDialogs::Get();
  if (!dialogs) {
    TellNotAvailable();
    return false;
  }
  CApplyer applyer(GetModelOfProject(project), stepName);
  return dialogs->DoCallProfileDlg(project, profile, &applyer, m_pMainWnd);
}

bool CZentaraApp::newProfile(XProject* project) {
  if (!GetActiveChartView()) return true;
  return RunProfileDialog(project, nullptr, IDS_NEW_PROFILE);
}

bool CZentaraApp::modifyProfile(XProject* project, XChProfile* profile) {
  if (!GetActiveChartView()) return false;
  return RunProfileDialog(project, profile, IDS_EDIT_PROFILE_DIALOG);
}

bool CZentaraApp::setCurrentProfile(XProject*, XChProfile* profile) {
  CZTModel* model = GetActiveModel();
  XPtr<XChart> chart = GetActiveChart();
  return model && chart && model->SetCurrentProfile(chart.get(), profile);
}

bool CZentaraApp::manageProfiles(XProject* project, bool dialogFlag, bool withParent) {
  CZTModel* model = GetActiveModel();
  if (!model) return false;
  IProfileDialogs* dialogs = IProfileDialogs::Get();
  if (!dialogs) {
    TellNotAvailable();
    return false;
  }
  LONG currentId = -1;
  XPtr<XChProfile> current;
  if (XPtr<XChart> chart = GetActiveChart()) chart->GetProfile(&current);
  if (current) currentId = current->GetId();
  CApplyer applyer(model, IDS_PROFILE_CHANGES);
  XChProfile* selected = dialogs->ManageProfiles(project, currentId, &applyer, dialogFlag, withParent ? m_pMainWnd : nullptr);
  CProfileStyle style;
  // A profile kept out of the list is never made current.
  if (!selected || !selected->GetProfileStyle(style) || (style.flags & CProfileStyle::M_EXCLUDE_FROM_SELECTOR)) return false;
  return setCurrentProfile(project, selected);
}

void CZentaraApp::setProfileText(XProject* project, vlx::XObj* item, const WCHAR* text, bool label) {
  CZTModel* model = GetActiveModel();
  if (!project || !item || !model || !text) return;
  if (label) {
    RunInProfileStep(model, project, XCommand(text, item));
    return;
  }
  XPtr<XProperty> shown = ReadProperty(item, XP_PROFILE_ITEM);
  auto* style = dynamic_cast<CProfileItemStyle*>(shown.get());
  if (!style) return;
  style->value.SetString(text);
  shown->SetMembers(CProfileItemStyle::M_VALUE);
  RunInProfileStep(model, project, XCommand(shown.get(), item));
}

void CZentaraApp::setProfileTextStyle(XProject* project, vlx::XObj* item, const CTextStyle& style) {
  CZTModel* model = GetActiveModel();
  if (!project || !item || !model) return;
  CTextStyle whole = style;
  whole.members = CTextStyle::kAllMembers;
  RunInProfileStep(model, project, XCommand(MakeProperty(XP_TEXT, whole).get(), item));
}
