#pragma once
// One connection of the FTP client: plain TCP that switches to TLS at once or on request.
#include <memory>

#include "ZtUpload/CSslReceiver.h"
#include "platform/CString.h"
#include "platform/Socket.h"

class CSslSocket {
public:
  // With tlsLater the connection stays plain until LinkSsl.
  explicit CSslSocket(bool tlsLater);
  ~CSslSocket();
  CSslSocket(const CSslSocket&) = delete;
  CSslSocket& operator=(const CSslSocket&) = delete;

  // Connects to the host; without tlsLater TLS must come up too.
  bool Connect(const char* host, unsigned port);
  // A data connection: to the control connection's peer on the given port, verified against the
  // control connection's host, resuming its TLS session (which servers may insist on).
  bool ConnectData(const CSslSocket& control, unsigned port, const CTlsSession* session);
  // The handshake, with the server's certificate verified for the host connected to.
  bool LinkSsl();
  std::unique_ptr<CTlsSession> GetTlsSession() const { return m_socket.GetTlsSession(); }
  bool IsTls() const { return m_socket.IsTls(); }

  int Send(const void* data, int length);
  int Receive(void* buffer, int size);
  // The whole call waits at most timeoutMs.
  int Receive(void* buffer, int size, int timeoutMs);
  ENetWait WaitReadable(int timeoutMs);
  // Everything that arrives until the peer closes, up to kMaxReceived bytes; the count, or -1.
  int ReceiveSSL(CSslReceiver& receiver);
  bool Disconnect();
  // Disconnects; true when the peer then ended the connection in order, which after sending
  // means that it took everything.
  bool DisconnectInOrder();
  // From any thread: the connection's waits fail from now on.
  void Interrupt() { m_socket.Interrupt(); }
  // From any thread: a count that grows whenever the connection moves data.
  std::uint64_t Moved() const { return m_socket.Moved(); }
  bool IsAllRight() const { return m_context.IsValid(); }

  static constexpr int kMaxReceived = 16 * 1024 * 1024;

private:
  bool LinkSsl(const CTlsSession* session);

  const bool m_tlsLater;
  CTlsContext m_context;
  CNetSocket m_socket;
  CStringA m_host;
  bool m_connected = false;
};
