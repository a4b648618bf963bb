// The view's group commands: editing, managing, choosing, creating and showing the project's
// expression groups, and mailing the people of the selection, the shown group or the chart.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PubKit/CChartMail.h"
#include "PubKit/MailAddress.h"
#include "PubKit/MailHandOver.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/SendToDlg.h"
#include "ZTViewCtrl/XChartApp.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "view/MailAttachmentCopy.h"
#include "view/ViewOptions.h"

#include "Widgetry/GroupDialog.h"
#include "Widgetry/ItemsHolder.h"
#include "Widgetry/ManageDialog.h"
#include "Widgetry/XGroup.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZtCommon/GroupSelection.h"
#include "app/Applyer.h"
#include "controllers/PersonsController.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/WinApp.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kGroupsSection = u"GroupsDialog";
constexpr const WCHAR* kViewGroupEntry = u"ViewGroup";

XPtr<XChExpGroup> CurrentGroup(XChart* chart) {
  XPtr<XChExpGroup> group;
  if (chart && chart->GetFilterGroup(&group) <= 0) group.Release();
  return group;
}

// Manage Groups' changes are written back as the dialog applies them, in the dialog's step.
class XApplyer : public CApplyer {
public:
  XApplyer(XGroupHolder& holder, CZTModel* model, XProject* project, XChart* chart)
      : CApplyer(model, IDS_EDIT_GROUP), m_holder(holder), m_project(project), m_chart(chart) {}
  void Apply() override { m_holder.SaveGroups(m_project, m_chart); }

private:
  XGroupHolder& m_holder;
  XProject* m_project;
  XChart* m_chart;
};

// The number a name "Group<digits>" spells (0 for no digits), or -1 for any other name. Numbers
// too large to matter count as -1.
long GroupNumber(const CString& name, const CString& base) {
  if (name.GetLength() < base.GetLength() || name.Left(base.GetLength()).CompareNoCase(base) != 0) return -1;
  long number = 0;
  for (int i = base.GetLength(); i < name.GetLength(); ++i) {
    const WCHAR digit = name[i];
    if (digit < u'0' || digit > u'9') return -1;
    if (number > 100000000L) return -1;
    number = number * 10 + (digit - u'0');
  }
  return number;
}

// The recipients of E-mail Group: the persons of the selected boxes, else the shown group's
// members, else the chart's people to choose from.
std::unique_ptr<MailAddress::IMailAddress> GroupMailOf(XProject* project, XChart* chart, CZTSelection* selection) {
  std::vector<CZTBox*> boxes;
  if (selection)
    for (CZTElement* element : selection->GetSelectionList())
      if (auto* box = element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr) boxes.push_back(box);
  if (!boxes.empty()) {
    auto mail = std::make_unique<MailAddress::CChartMail>(project, chart);
    const long field = mail->GetPrimaryEmailId();
    for (CZTBox* box : boxes) {
      const XPtr<XChPerson> person = PersonOfBox(box);
      if (field == -1 || !person) continue;
      auto* part = new MailAddress::CAddrPersonBit(person.get(), field);
      part->AddRef();
      mail->addAddr(part, MailAddress::eaTo);
      part->Release();
    }
    return mail;
  }
  if (const XPtr<XChExpGroup> group = CurrentGroup(chart)) {
    auto mail = std::make_unique<MailAddress::CGroupMail>(project, group.get(), chart);
    if (mail->GetPrimaryEmailId() != -1) return mail;
  }
  return std::make_unique<MailAddress::CChartMail>(project, chart);
}

constexpr int kMailThroughClient = 0, kMailThroughSmtp = 1;

std::vector<CString> AddressesOf(MailAddress::IMailAddress& mail, MailAddress::EAddAddr which) {
  CString text;
  std::vector<CString> addresses;
  if (mail.getAddrs(&text, which)) MailAddress::GetAddressFromString(&text, &addresses);
  return addresses;
}

// The message the send dialog made, with the settings in their sealed text form.
mailhandover::SMailData MessageOf(MailAddress::IMailAddress& mail, const CSendToDlg& dialog,
                                  const CSMTPSettingsStrings& settings) {
  mailhandover::SMailData message;
  message.to = AddressesOf(mail, MailAddress::eaTo);
  message.cc = AddressesOf(mail, MailAddress::eaCc);
  message.bcc = AddressesOf(mail, MailAddress::eaBcc);
  message.subject = dialog.m_subject;
  message.body = dialog.m_body;
  message.transport = dialog.m_sendThrough;
  message.smtpSettings = nsPID::EncodeSmtpSettings(settings);
  return message;
}

// The document's copy attached to the message; none for a document without a file, and none,
// said, when the copy cannot be saved. A mail client reads it after the mail sender has ended.
std::shared_ptr<CMailAttachmentCopy> AttachChart(CZentaraDoc* document, int saveFlags, mailhandover::SMailData& message) {
  if (!document || document->GetPathName().IsEmpty()) return nullptr;
  std::shared_ptr<CMailAttachmentCopy> copy = CMailAttachmentCopy::Save(*document, saveFlags);
  if (!copy) {
    AfxMessageBox(ModelString(IDS_MAIL_NO_ATTACHMENT), MB_ICONEXCLAMATION);
    return nullptr;
  }
  message.files = {copy->GetPath()};
  message.names = {copy->GetName()};
  if (message.transport == kMailThroughClient) copy->Keep();
  return copy;
}

}  // namespace

void CZentaraView::MakeNewGroupName(XProject* project, CString& name) {
  const CString base = u"Group";
  std::set<long> taken;
  XPtr<XIterator> groups;
  if (project) project->EnumRefGroups(&groups);
  for (XPtr<vlx::XObj> item; groups && groups->GetNext(&item);)
    taken.insert(GroupNumber(GetObjectName(item.get()), base));
  long n = 1;
  while (taken.count(n)) ++n;
  const std::string digits = std::to_string(n);
  name = base + CString(std::u16string(digits.begin(), digits.end()).c_str());
}

void CZentaraView::ApplyGroup(LONG id) {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  XChart* chart = GetXChart();
  XPtr<XChExpGroup> group;
  if (!model || !project || !chart || !project->GetRefGroup(id, &group) || !group) return;
  if (CurrentGroup(chart).get() == group.get()) return;
  CZTViewUpdator update(this);
  CZTTransaction step(model, ModelString(IDS_CHANGE_GROUPS));
  model->DoCommand(CZTCommand(XCommand(kLinkCode, static_cast<vlx::XObj*>(group.get()), chart), 0, 2));
}

void CZentaraView::OnEditGroup() {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  const XPtr<XChExpGroup> current = CurrentGroup(GetXChart());
  if (!model || !project || !current) return;
  XPtr<XGroup> group;
  XGroup::NewGroup(&group, current.get());
  CGroupDialog dialog(project, group.get(), true, this, this, false, CGroupDialog::ehmEdit);
  if (dialog.DoModal() != IDOK) return;
  CZTTransaction step(model, ModelString(IDS_EDIT_GROUP));
  group->Save(project);
}

void CZentaraView::OnUpdateEditGroup(CCmdUI* ui) { ui->Enable(CurrentGroup(GetXChart()) != nullptr); }

void CZentaraView::OnDataGroups() {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!GetDocument() || !model || !project) return;
  XChart* chart = GetXSubChart() ? GetXChart() : nullptr;
  CloseEditors();
  const XPtr<XChExpGroup> current = CurrentGroup(chart);
  XGroupHolder holder;
  holder.LoadGroups(project, current ? current->GetId() : -1);
  XApplyer applyer(holder, model, project, chart);
  CManageDialog(CManageDialog::edtGroups, &holder, &applyer, project, true, this, nullptr).DoModal();
  // What the dialog left unapplied is written back however it ended; an unchanged holder writes
  // nothing.
  CZTTransaction step(model, ModelString(IDS_CHANGE_GROUPS));
  holder.SaveGroups(project, chart);
}

void CZentaraView::OnSelectGroup() {
  XProject* project = GetXProject();
  const XPtr<XChExpGroup> current = CurrentGroup(GetXChart());
  if (!project || !current) return;
  CSelectGroupDlg dialog(project, int(current->GetId()), this);
  if (dialog.DoModal() == IDOK) ApplyGroup(dialog.GetGroupId());
}

void CZentaraView::OnCreateGroup() {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!model || !project) return;
  XPtr<XGroup> group(new XGroup);
  MakeNewGroupName(project, group->name);
  CGroupDialog dialog(project, group.get(), true, this, this, true, CGroupDialog::ehmManage);
  CWinApp* app = AfxGetApp();
  dialog.SetSelGroup(app ? app->GetProfileInt(kGroupsSection, kViewGroupEntry, 1) : 1);
  if (dialog.DoModal() != IDOK) return;
  {
    CZTTransaction step(model, ModelString(IDS_EDIT_GROUP));
    group->Save(project);
  }
  if (XChExpGroup* made = group->getOriginal(); made && dialog.GetSelGroup()) ApplyGroup(made->GetId());
  if (app) app->WriteProfileInt(kGroupsSection, kViewGroupEntry, dialog.GetSelGroup());
}

void CZentaraView::OnUpdateGroupCommand(CCmdUI* ui) { ui->Enable(GetModel() && GetXProject() && GetXChart()); }

void CZentaraView::OnEmailGroup() {
  XProject* project = GetXProject();
  XChart* chart = GetXChart();
  IZentaraViewOptions* options = GetZentaraViewOptions();
  if (!project || !chart || !options || !getXChartApp() || getXChartApp() != AfxGetChartApp()) return;
  const std::unique_ptr<MailAddress::IMailAddress> mail = GroupMailOf(project, chart, GetSelection());
  MailAddress::CSimpleAddrCreator creator;
  CSendToDlg dialog(nullptr, mail.get(), &creator, CSendToDlg::emailGroup);
  int attach = 1;
  dialog.m_attachChart = &attach;
  dialog.m_sendThrough = options->GetSendThroughSmtp() ? kMailThroughSmtp : kMailThroughClient;
  if (dialog.DoModal() != IDOK) return;
  CSMTPSettingsStrings settings;
  options->GetMailSettings(settings);
  settings.m_rememberPassword = true;
  if (dialog.m_sendThrough == kMailThroughSmtp && (settings.m_server.IsEmpty() || settings.m_senderAddress.IsEmpty())) {
    AfxMessageBox(ModelString(settings.m_server.IsEmpty() ? IDS_MAIL_NO_SERVER : IDS_MAIL_NO_SENDER), MB_ICONEXCLAMATION);
    return;
  }
  options->SetSendThroughSmtp(dialog.m_sendThrough == kMailThroughSmtp);
  mailhandover::SMailData message = MessageOf(*mail, dialog, settings);
  std::shared_ptr<CMailAttachmentCopy> copy =
      attach ? AttachChart(GetZentaraDocument(), dialog.m_saveFlags, message) : nullptr;
  // The send job owns the copy: it goes once the mail sender has ended.
  mailhandover::SendMail(message, [copy]() mutable { copy.reset(); });
}
