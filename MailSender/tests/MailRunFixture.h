#pragma once
// Runs of the mail sender program with a record on its standard input: a sealing key, a test
// certificate authority that TLS trusts, and what a mail reader sees in a message file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "PubKit/MailHandOver.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "platform/ModuleLibrary.h"
#include "platform/Process.h"

class CMailRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1);
    m_certificates = std::make_unique<ftptest::CTestCertificates>(m_home.Path());
    setenv("SSL_CERT_FILE", m_certificates->authority.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  void TearDown() override { unsetenv("SSL_CERT_FILE"); }

  static int Run(const std::string& record) {
    const pid_t sender = StartProgramAt(GetModuleFolder() + "/" + mailhandover::kMailSenderProgram, {}, record);
    return sender < 0 ? -1 : WaitForProgram(sender);
  }

  // Settings for the server on localhost; the password sealed, as the options keep it.
  static CString Settings(unsigned port, const char16_t* user, const char16_t* password) {
    CSMTPSettingsStrings settings;
    settings.m_senderName = u"Zoë Publisher";
    settings.m_senderAddress = u"charts@example.org";
    settings.m_server = u"localhost";
    settings.m_port = int32_t(port);
    settings.m_userName = user;
    settings.m_password = password;
    settings.m_rememberPassword = true;
    return nsPID::EncodeSmtpSettings(settings);
  }

  static mailhandover::SMailData SmtpMail(const CString& settings, bool quiet = true) {
    mailhandover::SMailData mail;
    mail.to = {CString(u"Ann Example <ann@example.org>")};
    mail.subject = u"Chart für März";
    mail.body = u"The chart is attached.\nGrüße";
    mail.transport = 1;
    mail.withoutDialog = quiet;
    mail.smtpSettings = settings;
    return mail;
  }

  // What read_mail.py prints for the message, one line each.
  static std::vector<std::string> ReadMail(const std::string& path) {
    std::vector<std::string> lines;
    FILE* pipe = popen(("/usr/bin/python3 testsupport/mail/read_mail.py '" + path + "'").c_str(), "r");
    if (!pipe) return lines;
    std::string text;
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
    pclose(pipe);
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

  ftptest::CTempFolder m_home;
  std::unique_ptr<ftptest::CTestCertificates> m_certificates;
};
