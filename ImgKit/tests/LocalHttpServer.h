#pragma once
// The download tests' HTTP server on 127.0.0.1 (img_server.py), serving a temporary folder.
#include <sys/types.h>

#include <string>

class LocalHttpServer {
public:
  // Starts the server over a new temporary folder; Port() is 0 when that failed.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return m_port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path; }
  // Copies a fixture into the served folder under the name.
  void Serve(const char* fixture, const std::string& name) const;

private:
  std::string m_folder;
  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_port = 0;
};
