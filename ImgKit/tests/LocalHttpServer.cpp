#include "LocalHttpServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ImgTestSupport.h"

extern char** environ;

namespace {

// Tests run in the source tree (see zt_add_tests).
std::string ScriptPath() { return "ImgKit/tests/img_server.py"; }

}  // namespace

LocalHttpServer::LocalHttpServer() {
  char pattern[] = "/tmp/zt-imgserve-XXXXXX";
  if (!mkdtemp(pattern)) return;
  m_folder = pattern;
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string script = ScriptPath();
  char python[] = "python3";
  char* argv[] = {python, script.data(), m_folder.data(), nullptr};
  const int spawned = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  m_stdin = in[1];
  if (spawned != 0) {
    m_pid = -1;
    close(out[0]);
    return;
  }
  FILE* reader = fdopen(out[0], "r");
  if (reader && std::fscanf(reader, "%d", &m_port) != 1) m_port = 0;
  if (reader) std::fclose(reader);
}

LocalHttpServer::~LocalHttpServer() {
  if (m_stdin >= 0) close(m_stdin);
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

void LocalHttpServer::Serve(const char* fixture, const std::string& name) const {
  std::filesystem::copy_file(FixturePath(fixture), m_folder + "/" + name, std::filesystem::copy_options::overwrite_existing);
}
