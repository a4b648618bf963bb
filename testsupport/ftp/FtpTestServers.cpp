#include "FtpTestServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ftptest {
namespace {

void Run(const std::string& command) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

bool Accepts(unsigned port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return ok;
}

// Waits up to a second for the socket; false on time-out.
bool Readable(int socket) {
  pollfd fd{socket, POLLIN, 0};
  return poll(&fd, 1, 1000) > 0;
}

void SendText(int socket, const std::string& text) {
  if (!text.empty()) send(socket, text.data(), text.size(), MSG_NOSIGNAL);
}

}  // namespace

CTempFolder::CTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "ztftpXXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  m_path = pattern;
}

CTempFolder::~CTempFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

CTestCertificates::CTestCertificates(const fs::path& folder)
    : authority(folder / "ca.pem"), certificate(folder / "server.pem"), key(folder / "server.key"),
      selfSigned(folder / "self.pem"), selfSignedKey(folder / "self.key") {
  const std::string dir = folder.string();
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
  WriteText(folder / "ext.cnf", "subjectAltName=DNS:localhost\n");
  Run("openssl req -x509" + ec + " -keyout " + dir + "/ca.key -out " + authority.string() + " -subj /CN=ZtTestAuthority");
  Run("openssl req" + ec + " -keyout " + key.string() + " -out " + dir + "/server.csr -subj /CN=localhost");
  Run("openssl x509 -req -in " + dir + "/server.csr -CA " + authority.string() + " -CAkey " + dir +
      "/ca.key -CAcreateserial -days 2 -extfile " + dir + "/ext.cnf -out " + certificate.string());
  Run("openssl req -x509" + ec + " -keyout " + selfSignedKey.string() + " -out " + selfSigned.string() +
      " -subj /CN=localhost -addext subjectAltName=DNS:localhost");
}

unsigned FreePort() {
  const int s = Listen(0);
  const unsigned port = PortOf(s);
  close(s);
  return port;
}

int Listen(unsigned port, int receiveBuffer) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (receiveBuffer) setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 4) != 0) {
    close(s);
    return -1;
  }
  return s;
}

unsigned PortOf(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

CServerProcess::CServerProcess(const std::vector<std::string>& arguments, const fs::path& log, unsigned port) {
  m_pid = fork();
  if (m_pid == 0) {
    setpgid(0, 0);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  setpgid(m_pid, m_pid);
  for (int i = 0; i < 500 && !m_listening; ++i) {
    if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
      m_pid = -1;
      return;
    }
    m_listening = Accepts(port);
    if (!m_listening) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

CServerProcess::~CServerProcess() {
  if (m_pid <= 0) return;
  kill(-m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
  // Session processes of the server have their own ends to wait for; they are in its group.
  kill(-m_pid, SIGKILL);
}

CPyFtpServer::CPyFtpServer(const fs::path& root, const CTestCertificates* tls, bool untrustedData)
    : m_port(FreePort()) {
  const fs::path script = m_work.Path() / "server.py";
  WriteText(script,
            "import sys\n"
            "from pyftpdlib.authorizers import DummyAuthorizer\n"
            "from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler, TLS_DTPHandler\n"
            "from pyftpdlib.servers import FTPServer\n"
            "port, root = int(sys.argv[1]), sys.argv[2]\n"
            "authorizer = DummyAuthorizer()\n"
            "authorizer.add_user('user', 'secret', root, perm='elradfmwMT')\n"
            "authorizer.add_user('reader', 'secret', root, perm='elr')\n"
            "handler = FTPHandler\n"
            "if len(sys.argv) > 3:\n"
            "    handler = TLS_FTPHandler\n"
            "    handler.certfile, handler.keyfile = sys.argv[3], sys.argv[4]\n"
            "    handler.tls_control_required = handler.tls_data_required = True\n"
            "if len(sys.argv) > 5:\n"
            "    from OpenSSL import SSL\n"
            "    data = SSL.Context(SSL.TLS_SERVER_METHOD)\n"
            "    data.use_certificate_chain_file(sys.argv[5])\n"
            "    data.use_privatekey_file(sys.argv[6])\n"
            "    class UntrustedData(TLS_DTPHandler):\n"
            "        def secure_connection(self, context):\n"
            "            super().secure_connection(data)\n"
            "        def handle_failed_ssl_handshake(self):\n"
            "            self.cmd_channel.respond('226 Transfer complete.')\n"
            "            self.close()\n"
            "    handler.dtp_handler = UntrustedData\n"
            "handler.authorizer = authorizer\n"
            "FTPServer(('127.0.0.1', port), handler).serve_forever()\n");
  std::vector<std::string> arguments = {"/usr/bin/python3", script.string(), std::to_string(m_port), root.string()};
  if (tls) {
    arguments.push_back(tls->certificate.string());
    arguments.push_back(tls->key.string());
    if (untrustedData) {
      arguments.push_back(tls->selfSigned.string());
      arguments.push_back(tls->selfSignedKey.string());
    }
  }
  m_process = std::make_unique<CServerProcess>(arguments, m_work.Path() / "server.log", m_port);
}

CVsftpServer::CVsftpServer(ETls mode, const fs::path& certificate, const fs::path& key, bool utf8)
    : m_root(m_work.Path() / "root"), m_port(FreePort()) {
  // vsftpd wants an empty folder of its own and a root that the anonymous user cannot write to.
  fs::create_directories(m_work.Path() / "empty");
  fs::create_directories(m_root / "site");
  fs::permissions(m_root, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(m_root / "site", fs::perms::all);
  if (const passwd* ftp = getpwnam("ftp")) {
    if (chown((m_root / "site").c_str(), ftp->pw_uid, ftp->pw_gid) != 0) {
      // Writable by everyone already.
    }
  }
  std::ostringstream config;
  config << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << m_port << "\n"
         << "background=NO\nseccomp_sandbox=NO\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
         << "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
         << "anon_root=" << m_root.string() << "\nsecure_chroot_dir=" << (m_work.Path() / "empty").string() << "\n"
         << "pasv_enable=YES\npasv_address=127.0.0.1\n"
         << "log_ftp_protocol=YES\nxferlog_enable=YES\nxferlog_std_format=NO\nvsftpd_log_file="
         << (m_work.Path() / "protocol.log").string() << "\n";
  if (utf8) config << "utf8_filesystem=YES\n";
  if (mode != ETls::None) {
    config << "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
           << "require_ssl_reuse=YES\nrsa_cert_file=" << certificate.string()
           << "\nrsa_private_key_file=" << key.string() << "\n";
    if (mode == ETls::Implicit) config << "implicit_ssl=YES\n";
  }
  WriteText(m_work.Path() / "vsftpd.conf", config.str());
  m_process = std::make_unique<CServerProcess>(
      std::vector<std::string>{"/usr/sbin/vsftpd", (m_work.Path() / "vsftpd.conf").string()},
      m_work.Path() / "server.log", m_port);
}

std::string CVsftpServer::ProtocolLog() const {
  std::ifstream in(m_work.Path() / "protocol.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

CScriptedServer::CScriptedServer(std::string greeting, std::map<std::string, std::string> replies, unsigned dataPort,
                                 CServerFaults faults)
    : m_greeting(std::move(greeting)), m_replies(std::move(replies)), m_faults(std::move(faults)) {
  m_listener = Listen(0);
  m_port = PortOf(m_listener);
  // A small window, so that a client whose data is not read soon has to wait.
  if (dataPort) m_dataListener = Listen(dataPort, m_faults.stallData || m_faults.dataPauseMs ? 16 * 1024 : 0);
  m_thread = std::thread([this] { Serve(); });
}

CScriptedServer::~CScriptedServer() {
  m_stop = true;
  if (m_client >= 0) shutdown(m_client, SHUT_RDWR);
  shutdown(m_listener, SHUT_RDWR);
  m_thread.join();
  close(m_listener);
  if (m_dataListener >= 0) close(m_dataListener);
}

std::vector<std::string> CScriptedServer::Commands() {
  std::lock_guard lock(m_lock);
  return m_commands;
}

void CScriptedServer::Serve() {
  while (!m_stop && !Readable(m_listener)) {
  }
  if (m_stop) return;
  const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  m_client = client;
  SendText(client, m_greeting);
  if (!m_greeting.empty() && m_faults.streamOn.empty()) Stream(client);
  std::string received;
  char buffer[4096];
  while (!m_stop) {
    if (!Readable(client)) continue;
    const ssize_t count = recv(client, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    received.append(buffer, count);
    for (std::size_t end; (end = received.find("\r\n")) != std::string::npos;) {
      const std::string line = received.substr(0, end);
      received.erase(0, end + 2);
      {
        std::lock_guard lock(m_lock);
        m_commands.push_back(line);
      }
      if (!m_greeting.empty()) Answer(client, line);
    }
  }
  m_client = -1;
  close(client);
}

void CScriptedServer::Answer(int client, const std::string& line) {
  const std::string verb = line.substr(0, line.find(' '));
  const auto found = m_replies.find(verb);
  const std::string reply = found == m_replies.end() ? "500 Unknown command.\r\n" : found->second;
  if ((verb != "LIST" && verb != "STOR") || reply.rfind("150", 0) != 0 || m_dataListener < 0) {
    SendText(client, reply);
    if (verb == m_faults.streamOn) Stream(client);
    return;
  }
  SendText(client, reply);
  if (!Readable(m_dataListener)) return;
  const int data = accept4(m_dataListener, nullptr, nullptr, SOCK_CLOEXEC);
  m_dataConnected = true;
  if (verb == "LIST") {
    SendText(data, listing);
  } else if (!Receive(data) && m_faults.resetDataUnanswered) {
    close(data);
    return;
  }
  close(data);
  SendText(client, "226 Transfer complete.\r\n");
}

bool CScriptedServer::Receive(int data) {
  if (m_faults.stallData) {
    pollfd end{data, POLLRDHUP, 0};
    while (!m_stop && poll(&end, 1, 100) == 0) {
    }
    return true;
  }
  char buffer[4096];
  std::size_t taken = 0;
  while (Readable(data)) {
    const std::size_t left = m_faults.resetDataAfter ? m_faults.resetDataAfter - taken : sizeof buffer;
    const ssize_t count = recv(data, buffer, std::min(left, sizeof buffer), 0);
    if (count <= 0) return count == 0;
    taken += static_cast<std::size_t>(count);
    if (m_faults.dataPauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(m_faults.dataPauseMs));
    if (m_faults.resetDataAfter && taken == m_faults.resetDataAfter) {
      // Closing with a zero linger resets the connection.
      const linger reset{1, 0};
      setsockopt(data, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      return true;
    }
  }
  return true;
}

void CScriptedServer::Stream(int client) {
  for (int i = 0; i < m_faults.streamCount && !m_stop && !m_hungUp; ++i) {
    m_hungUp = send(client, m_faults.stream.data(), m_faults.stream.size(), MSG_NOSIGNAL) < 0;
    if (m_faults.streamPauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(m_faults.streamPauseMs));
  }
  m_streamed = true;
}

bool CScriptedServer::ClientHungUpFirst() const {
  while (!m_streamed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return m_hungUp;
}

}  // namespace ftptest
