#pragma once
// TCP client connections with time-outs, optionally over TLS (OpenSSL), for the network clients.
// Every wait of a connection is bounded by the process-wide time-outs and can be cut short from
// another thread with Interrupt.
#include <memory>

struct SocketTimeouts {
  int connectMs = 30000;
  int ioMs = 60000;
};
SocketTimeouts GetSocketTimeouts();
void SetSocketTimeouts(const SocketTimeouts& timeouts);

// A TLS client context. Peers are verified against the system's trusted roots, or those that
// the variables SSL_CERT_FILE and SSL_CERT_DIR name.
class CTlsContext {
public:
  CTlsContext();
  ~CTlsContext();
  CTlsContext(const CTlsContext&) = delete;
  CTlsContext& operator=(const CTlsContext&) = delete;
  bool IsValid() const { return m_context != nullptr; }

private:
  friend class CNetSocket;
  void* m_context;
};

// The TLS session of a connection, for another connection to resume.
class CTlsSession {
public:
  explicit CTlsSession(void* session) : m_session(session) {}
  ~CTlsSession();
  CTlsSession(const CTlsSession&) = delete;
  CTlsSession& operator=(const CTlsSession&) = delete;

private:
  friend class CNetSocket;
  void* m_session;
};

class CNetSocket {
public:
  CNetSocket();
  ~CNetSocket();
  CNetSocket(const CNetSocket&) = delete;
  CNetSocket& operator=(const CNetSocket&) = delete;

  // Resolves the host (a name or a numeric address) and connects to its first reachable address.
  bool Connect(const char* host, unsigned port);
  // Connects to the address another connection is connected to, on another port.
  bool ConnectToPeerOf(const CNetSocket& other, unsigned port);
  // The client handshake; the peer's certificate must verify for the host. A session given is
  // offered for resumption.
  bool StartTls(const CTlsContext& context, const char* host, const CTlsSession* resume);
  std::unique_ptr<CTlsSession> GetTlsSession() const;
  bool IsTls() const;

  // Sends everything; the count, or -1 on failure or time-out.
  int Send(const void* data, int length);
  // The count received, 0 at the end of the stream, -1 on failure or time-out.
  int Receive(void* buffer, int size);
  // Ends TLS (when it runs) and closes the connection.
  void Close();
  // From any thread: every wait of this connection fails from now on.
  void Interrupt();

private:
  struct CState;
  std::unique_ptr<CState> m;
};
