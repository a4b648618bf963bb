// E-mail Group over the sample in a chart window: the send dialog's mail goes through the real mail
// sender to a local SMTP server, with a copy of the chart attached under the document's name.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ToolFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/AddressEditCtrl.h"
#include "ZTViewCtrl/SendToDlg.h"
#include "controllers/PersonsController.h"
#include "document/ZTTransaction.h"
#include "mail/SmtpTestServer.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace chartwin {
namespace {

constexpr UINT kEmailGroup = 33240;

class EmailGroupTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_certificates = std::make_unique<ftptest::CTestCertificates>(m_keys.Path());
    m_server = std::make_unique<CSmtpTestServer>("plain", *m_certificates);
    ASSERT_TRUE(m_server->IsRunning());
    app.mailSettings.m_senderName = u"Chart Desk";
    app.mailSettings.m_senderAddress = u"charts@example.org";
    app.mailSettings.m_server = u"127.0.0.1";
    app.mailSettings.m_port = int32_t(m_server->Port());
    app.sendThroughSmtp = true;
  }

  XProject* Project() { return document->GetXProject(); }
  // A primary e-mail field, with an address for the person of each box.
  void GiveAddresses(const std::vector<CZTBox*>& boxes) {
    CZTTransaction step(&document->GetModel(), u"E-mail");
    XPtr<XChFieldDef> field;
    Project()->CreateFieldDef(&field, -1);
    Project()->ExecuteCommand(XCommand(u"E-mail", field.get()));
    CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_PRIMARY_EMAIL);
    style.schema = efsEMail;
    style.owner = efoPerson;
    style.flags = CFieldDefStyle::F_PRIMARY_EMAIL;
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    *dynamic_cast<CFieldDefStyle*>(property.get()) = style;
    property->SetMembers(style.members);
    Project()->ExecuteCommand(XCommand(property.get(), field.get()));
    for (size_t i = 0; i < boxes.size(); ++i) {
      const XPtr<XChPerson> person = PersonOfBox(boxes[i]);
      XPtr<XChFieldVal> value;
      ASSERT_TRUE(person && person->GetFieldVal(field->GetId(), &value) && value);
      const std::u16string address = u"person" + std::u16string(1, char16_t(u'1' + i)) + u"@example.org";
      Project()->ExecuteCommand(XCommand(address.c_str(), value.get()));
    }
  }
  // Two boxes that hold persons.
  std::vector<CZTBox*> TwoPersonBoxes() {
    std::vector<CZTBox*> found;
    for (CZTBox* box : Boxes(view))
      if (found.size() < 2 && PersonOfBox(box)) found.push_back(box);
    EXPECT_EQ(found.size(), 2u);
    return found;
  }
  void Select(const std::vector<CZTBox*>& boxes) {
    CZTElementList list(false);
    for (CZTBox* box : boxes) list.AddTail(box);
    view->SelectElements(list, true);
    Pump();
  }
  // Runs E-mail Group; the send dialog gets `script` and then OK.
  void Send(const std::function<void(CSendToDlg&)>& script = {}) {
    QTimer::singleShot(0, [script] {
      auto* dialog = dynamic_cast<CSendToDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      if (script) script(*dialog);
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    Run(view, kEmailGroup);
    Pump();
  }
  // Types the address into the dialog's To box (the address edit that took the template's edit's
  // place).
  static void Type(CSendToDlg& dialog, const char16_t* address) {
    for (QWidget* child : dialog.GetSafeHwnd()->findChildren<QWidget*>())
      if (auto* edit = dynamic_cast<CAddressEditCtrl*>(CWnd::FromHandle(child)); edit && edit->GetDlgCtrlID() == CSendToDlg::IDC_TO)
        edit->ReplaceSel(address);
  }
  // What a mail reader sees in the one message the server took, waiting for it.
  std::vector<std::string> ReceivedMail() {
    for (int i = 0; i < 300 && m_server->Messages().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (m_server->Messages().size() != 1) return {};
    std::vector<std::string> lines;
    FILE* pipe = popen(("/usr/bin/python3 testsupport/mail/read_mail.py '" + m_server->Messages()[0].string() + "'").c_str(), "r");
    char line[4096];
    while (pipe && fgets(line, sizeof line, pipe)) lines.emplace_back(line, std::strcspn(line, "\n"));
    if (pipe) pclose(pipe);
    return lines;
  }
  // Whether a line starts so and holds the part.
  static bool Has(const std::vector<std::string>& lines, const std::string& start, const std::string& part = "") {
    for (const std::string& line : lines)
      if (line.starts_with(start) && line.find(part) != std::string::npos) return true;
    return false;
  }

  ftptest::CTempFolder m_keys;
  std::unique_ptr<ftptest::CTestCertificates> m_certificates;
  std::unique_ptr<CSmtpTestServer> m_server;
};

TEST_F(EmailGroupTest, TwoSelectedPersonsGetOneMailWithTheChartUnderTheDocumentsName) {
  GiveAddresses(TwoPersonBoxes());
  Pump();
  // The new field laid the chart out anew.
  Select(TwoPersonBoxes());
  const bool modified = document->IsModified();
  const CString path = document->GetPathName();
  EXPECT_TRUE(StateIn(view, kEmailGroup).enabled);
  Send([](CSendToDlg& dialog) { dialog.GetDlgItem(CSendToDlg::IDC_SUBJECT)->SetWindowText(u"Our chart"); });
  const std::vector<std::string> mail = ReceivedMail();
  ASSERT_FALSE(mail.empty()) << "no mail came";
  EXPECT_TRUE(Has(mail, "To: ", "person1@example.org") && Has(mail, "To: ", "person2@example.org"))
      << ::testing::PrintToString(mail);
  EXPECT_TRUE(Has(mail, "Subject: Our chart")) << ::testing::PrintToString(mail);
  EXPECT_TRUE(Has(mail, "attachment: ", " sample.ztx ")) << ::testing::PrintToString(mail);
  // The copy is no save of the document.
  EXPECT_EQ(document->IsModified(), modified);
  EXPECT_EQ(document->GetPathName(), path);
  EXPECT_TRUE(app.sendThroughSmtp);
}

TEST_F(EmailGroupTest, WithoutAPrimaryEmailFieldOnlyTheTypedAddressesGetTheMail) {
  Select(TwoPersonBoxes());
  Send([](CSendToDlg& dialog) { Type(dialog, u"typed@example.org"); });
  const std::vector<std::string> mail = ReceivedMail();
  ASSERT_FALSE(mail.empty()) << "no mail came";
  EXPECT_TRUE(Has(mail, "To: typed@example.org")) << ::testing::PrintToString(mail);
  EXPECT_FALSE(Has(mail, "Cc: ")) << ::testing::PrintToString(mail);
}

// The dialog offers SMTP while a server is set; a setting the mail needs besides is said missing,
// nothing goes out and the choice of SMTP is not stored.
TEST_F(EmailGroupTest, AnIncompleteSmtpSetupSendsNothingAndSaysWhy) {
  app.mailSettings.m_senderAddress = u"";
  app.sendThroughSmtp = false;
  std::vector<CString> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    told.push_back(request.text);
    return IDOK;
  });
  Send([](CSendToDlg& dialog) {
    Type(dialog, u"typed@example.org");
    dialog.SendMessage(WM_COMMAND, CSendToDlg::IDC_RD_SMTP, 0);
  });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].Find(u"e-mail address of the sender"), -1) << ToUtf8(told[0].str());
  EXPECT_FALSE(app.sendThroughSmtp);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(m_server->Messages().empty());
}

}  // namespace
}  // namespace chartwin
