#pragma once
// FTP servers for the client's tests, all on 127.0.0.1 with a free port and stopped by their
// destructors: pyftpdlib (plain or TLS) and vsftpd (TLS by AUTH or implicit) in a temporary
// folder, with a certificate authority made here for "localhost", and a scripted server that
// answers each command with a fixed reply.
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ftptest {

// A folder that is removed with everything in it.
class CTempFolder {
public:
  CTempFolder();
  ~CTempFolder();
  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

// A certificate authority and, for "localhost", a certificate it signed and a self-signed one.
struct CTestCertificates {
  explicit CTestCertificates(const std::filesystem::path& folder);
  std::filesystem::path authority, certificate, key, selfSigned, selfSignedKey;
};

unsigned FreePort();

// A server program in its own process group, stopped with everything it started.
class CServerProcess {
public:
  CServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log, unsigned port);
  ~CServerProcess();
  bool IsListening() const { return m_listening; }

private:
  pid_t m_pid = -1;
  bool m_listening = false;
};

enum class ETls { None, Explicit, Implicit };

// pyftpdlib with the user "user", password "secret", rooted in root, and the user "reader" of the
// same password, who may only change folders and read. With untrustedData (and
// TLS), data connections present the self-signed certificate and a failed handshake there is
// answered "226 Transfer complete.".
class CPyFtpServer {
public:
  CPyFtpServer(const std::filesystem::path& root, const CTestCertificates* tls, bool untrustedData = false);
  unsigned Port() const { return m_port; }
  bool IsRunning() const { return m_process && m_process->IsListening(); }

private:
  CTempFolder m_work;
  unsigned m_port;
  std::unique_ptr<CServerProcess> m_process;
};

// vsftpd with anonymous logins, writable folder "site", TLS required and the TLS session of the
// control connection required on data connections; it offers UTF8 only when told to. It starts
// only as root: it changes to its ftp user and locks each session into the folder.
class CVsftpServer {
public:
  CVsftpServer(ETls mode, const std::filesystem::path& certificate, const std::filesystem::path& key,
               bool utf8 = false);
  unsigned Port() const { return m_port; }
  const std::filesystem::path& Root() const { return m_root; }
  bool IsRunning() const { return m_process && m_process->IsListening(); }
  // The commands the server logged.
  std::string ProtocolLog() const;

private:
  CTempFolder m_work;
  std::filesystem::path m_root;
  unsigned m_port;
  std::unique_ptr<CServerProcess> m_process;
};

// What a scripted server does wrong, besides its replies.
struct CServerFaults {
  std::size_t resetDataAfter = 0;  // when set, a STOR's data connection is reset after so many bytes
  bool stallData = false;          // a STOR's data connection is taken but never read
  int dataPauseMs = 0;             // a STOR's data is read a piece at a time, so long apart
  // A STOR's data connection that the client resets is never answered, as by a server that
  // had not yet taken it.
  bool resetDataUnanswered = false;
  // Sent after the greeting (streamOn empty) or after the reply to the command streamOn,
  // streamCount times, streamPauseMs apart, unless the client hangs up first.
  std::string streamOn, stream;
  int streamCount = 0;
  int streamPauseMs = 0;
};

// Answers one control connection from a table of replies by command; a command not in the
// table gets "500 Unknown command.". LIST and STOR first answer 150 and use the data port,
// which the server listens on but whose PASV reply the table gives.
class CScriptedServer {
public:
  // An empty greeting makes a server that accepts and then stays silent.
  CScriptedServer(std::string greeting, std::map<std::string, std::string> replies, unsigned dataPort = 0,
                  CServerFaults faults = {});
  ~CScriptedServer();
  unsigned Port() const { return m_port; }
  // The command lines received so far.
  std::vector<std::string> Commands();
  bool DataConnected() const { return m_dataConnected; }
  // Once the stream has ended: whether the client closed the control connection before it
  // was all sent.
  bool ClientHungUpFirst() const;
  std::string listing;  // what LIST sends

private:
  void Serve();
  void Answer(int client, const std::string& line);
  void Stream(int client);
  // False when the client reset the connection.
  bool Receive(int data);

  std::string m_greeting;
  std::map<std::string, std::string> m_replies;
  CServerFaults m_faults;
  std::atomic<bool> m_hungUp = false;
  std::atomic<bool> m_streamed = false;
  int m_listener = -1;
  int m_dataListener = -1;
  unsigned m_port = 0;
  std::atomic<int> m_client = -1;
  std::atomic<bool> m_dataConnected = false;
  std::atomic<bool> m_stop = false;
  std::mutex m_lock;
  std::vector<std::string> m_commands;
  std::thread m_thread;
};

// A listener on 127.0.0.1 (port 0: any free one); -1 when the port is taken. A receive buffer
// size given holds for the connections it takes.
int Listen(unsigned port, int receiveBuffer = 0);
unsigned PortOf(int socket);

}  // namespace ftptest
