#pragma once
// An aiosmtpd server (testsupport/mail/smtp_server.py) for one test, on 127.0.0.1, with the
// messages it took and the commands it received; or, with its script named, the server that
// misbehaves on purpose (smtp_scripted_server.py). Tests run in the source tree.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FtpTestServers.h"

class CSmtpTestServer {
public:
  // mode: starttls, tls, plain or slow (or one of the scripted server's). Port 0 takes a free one.
  CSmtpTestServer(const std::string& mode, const ftptest::CTestCertificates& certificates, unsigned port = 0,
                  const char* name = "smtp_server.py")
      : m_port(port ? port : ftptest::FreePort()) {
    const std::string script = std::filesystem::absolute(std::string("testsupport/mail/") + name).string();
    m_process = std::make_unique<ftptest::CServerProcess>(
        std::vector<std::string>{"/usr/bin/python3", script, mode, std::to_string(m_port), m_folder.Path().string(),
                                 certificates.certificate.string(), certificates.key.string()},
        m_log.Path() / "server.log", m_port);
  }
  unsigned Port() const { return m_port; }
  bool IsRunning() const { return m_process->IsListening(); }
  const std::filesystem::path& Folder() const { return m_folder.Path(); }

  // The command lines received, each as it came.
  std::vector<std::string> Commands() const {
    std::ifstream log(m_folder.Path() / "commands.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }
  bool Received(const std::string& verb) const { return Index(verb) >= 0; }
  // The position of the first command with that verb (any case), or -1.
  int Index(const std::string& verb) const {
    const std::vector<std::string> lines = Commands();
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string word = lines[i].substr(0, lines[i].find(' '));
      std::transform(word.begin(), word.end(), word.begin(), ::toupper);
      if (word == verb) return int(i);
    }
    return -1;
  }
  std::vector<std::filesystem::path> Messages() const {
    std::vector<std::filesystem::path> messages;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
      if (entry.path().extension() == ".eml") messages.push_back(entry.path());
    std::sort(messages.begin(), messages.end());
    return messages;
  }

private:
  ftptest::CTempFolder m_folder, m_log;
  unsigned m_port;
  std::unique_ptr<ftptest::CServerProcess> m_process;
};
