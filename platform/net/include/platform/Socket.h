#pragma once
// TCP client connections with time-outs, optionally over TLS (OpenSSL), for the network clients.
// Every wait of a connection is bounded by the process-wide time-outs and can be cut short from
// another thread with Interrupt.
#include <cstdint>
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

enum class ENetWait { Ready, TimedOut, Failed };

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
  // The count received, 0 at the end of the stream, -1 on failure or time-out; the whole call
  // waits at most timeoutMs, or the process-wide time-out.
  int Receive(void* buffer, int size);
  int Receive(void* buffer, int size, int timeoutMs);
  // Ready when Receive has something to hand out: bytes, the end of the stream or an error.
  // Failed when interrupted or not connected.
  ENetWait WaitReadable(int timeoutMs);
  // Ends TLS (when it runs) and closes the connection: waits while the peer still takes what
  // was sent (for as long as it goes on taking it), then reads what the peer still sends until
  // its end, within a bounded time and amount. True when the peer's end came in order (no
  // reset): after sending, the peer took everything. An interrupted connection is reset at once.
  bool Close();
  // From any thread: every wait of this connection fails from now on.
  void Interrupt();
  // From any thread: a count that grows whenever the connection moves data (sent, received, or
  // taken by the peer while closing), for watching a transfer go on.
  std::uint64_t Moved() const;

private:
  struct CState;
  std::unique_ptr<CState> m;
};
