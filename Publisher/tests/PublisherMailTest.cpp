// The mail step: the published document goes to the job's recipients through the mail sender,
// over TLS with the options' settings and, where they keep no password, the job's own. The Word
// publisher makes the document: it needs no page metafiles from a publish manager.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FtpTestServers.h"
#include "PublishMail.h"
#include "PublisherFixture.h"
#include "TempRegistry.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "mail/SmtpTestServer.h"
#include "platform/Registry.h"
#include "platform/Secret.h"

using namespace publishertest;

namespace {

void StoreSmtpData(unsigned port, const char16_t* password) {
  CSMTPSettingsStrings settings;
  settings.m_senderName = u"Chart Desk";
  settings.m_senderAddress = u"charts@example.org";
  settings.m_server = u"localhost";
  settings.m_port = int32_t(port);
  settings.m_userName = u"user";
  settings.m_password = password;
  settings.m_rememberPassword = true;
  const CString text = nsPID::EncodeSmtpSettings(settings);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7\\Options", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, u"SmtpData", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                 DWORD((text.GetLength() + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
}

void SetText(XProject* project, int id, const CString& text) {
  XVariant value;
  value.SetString(text.GetString());
  project->SetParameterValue(id, -1, value);
}

void AskForMail(XProject* job, LONG type, const char* jobPassword) {
  SetText(job, pubparam::SendTo, u"Ann Example <ann@example.org>; ");
  SetText(job, pubparam::SendSubject, u"Organisation chart");
  SetText(job, pubparam::SendBody, u"Here is the chart – ünd more.");
  XSetProjectLong(job, pubparam::SendType, -1, type);
  XSetProjectLong(job, pubparam::SendToSilent, -1, 0);
  std::string sealed;
  if (jobPassword && secret::Seal(jobPassword, sealed)) SetText(job, pubparam::MailPassword, FromUtf8(sealed));
}

std::string Sha256(const fs::path& path) {
  FILE* pipe = popen(("sha256sum '" + path.string() + "'").c_str(), "r");
  char hash[65] = {};
  if (pipe) {
    if (fread(hash, 1, 64, pipe) != 64) hash[0] = 0;
    pclose(pipe);
  }
  return hash;
}

std::vector<std::string> ReadMail(const fs::path& path) {
  std::string text;
  if (FILE* pipe = popen(("/usr/bin/python3 testsupport/mail/read_mail.py '" + path.string() + "'").c_str(), "r")) {
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
    pclose(pipe);
  }
  return Lines(text);
}

struct PublisherMailTest : PublisherFixture {
  void SetUp() override {
    PublisherFixture::SetUp();
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    certificates = std::make_unique<ftptest::CTestCertificates>(certificateFolder.Path());
    setenv("SSL_CERT_FILE", certificates->authority.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SSL_CERT_FILE");
    PublisherFixture::TearDown();
  }
  CTempRegistry registry;
  ftptest::CTempFolder certificateFolder;
  std::unique_ptr<ftptest::CTestCertificates> certificates;
};

}  // namespace

TEST_F(PublisherMailTest, ThePublishedDocumentGoesToTheRecipientsOverTls) {
  struct Case {
    const char* mode;
    unsigned port;  // 0: a free one
    const char16_t* settingsPassword;
    const char* jobPassword;
  };
  const Case cases[] = {
      {"starttls", 0, u"", "secret"},  // the options keep no password: the job's is taken
      {"tls", 465, u"secret", nullptr},
  };
  for (const Case& item : cases) {
    CSmtpTestServer server(item.mode, *certificates, item.port);
    if (!server.IsRunning() && item.port) continue;  // port 465 is taken on this machine
    ASSERT_TRUE(server.IsRunning()) << item.mode;
    StoreSmtpData(server.Port(), item.settingsPassword);
    WriteJob(nullptr, [&](XProject* job) { AskForMail(job, 1, item.jobPassword); });
    const fs::path output = work / "Organisation.docx";
    ASSERT_EQ(Run({project.string(), Plugin("libDocOut.so"), output.string(), "-q"}), 0) << ReadText(errors);
    // The publisher does not wait for the mail sender.
    for (int i = 0; i < 300 && server.Messages().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(server.Messages().size(), 1u) << item.mode;
    const std::vector<std::string> seen = ReadMail(server.Messages()[0]);
    for (const std::string& line :
         {std::string("From: Chart Desk <charts@example.org>"), std::string("To: Ann Example <ann@example.org>"),
          std::string("Subject: Organisation chart"), std::string("text: Here is the chart – ünd more."),
          "attachment: application/octet-stream Organisation.docx " + std::to_string(fs::file_size(output)) + " " +
              Sha256(output)})
      EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << item.mode << ": " << line;
    EXPECT_EQ(server.Index("STARTTLS") >= 0, std::string(item.mode) == "starttls");
    EXPECT_TRUE(server.Received("AUTH")) << item.mode;
  }
}

TEST_F(PublisherMailTest, OnlyAJobThatAsksForMailSendsIt) {
  XPtr<XProject> job;
  ASSERT_EQ(XOpenProjectFile(&job, &host, u"testdata/sample/sample.ztx", eflAny, ettNone), 0);
  // No addresses, or no mail type, or the type -1: nothing is handed over.
  EXPECT_FALSE(SendPublishedMail(job.get(), u"/tmp/out.pdf"));
  AskForMail(job.get(), -1, nullptr);
  EXPECT_FALSE(SendPublishedMail(job.get(), u"/tmp/out.pdf"));

  // Settings with a logon name and no password, and a job without its own: the password stays
  // empty and is kept, so the mail sender refuses to log on without one.
  StoreSmtpData(25, u"");
  CSMTPSettingsStrings settings;
  ASSERT_TRUE(nsPID::DecodeSmtpSettings(MailSettingsText(job.get()), settings));
  EXPECT_EQ(settings.m_userName, CString(u"user"));
  EXPECT_TRUE(settings.m_password.IsEmpty());
  EXPECT_TRUE(settings.m_rememberPassword);
}
