#include "ZtUpload/CSslSocket.h"

CSslSocket::CSslSocket(bool tlsLater) : m_tlsLater(tlsLater) {}

CSslSocket::~CSslSocket() { Disconnect(); }

bool CSslSocket::Connect(const char* host, unsigned port) {
  if (!IsAllRight() || !host) return false;
  Disconnect();
  if (!m_socket.Connect(host, port)) return false;
  m_host = host;
  m_connected = true;
  // TLS from the first byte is a condition of the connection, not an extra.
  if (!m_tlsLater && !LinkSsl(nullptr)) {
    Disconnect();
    return false;
  }
  return true;
}

bool CSslSocket::ConnectData(const CSslSocket& control, unsigned port, const CTlsSession* session) {
  if (!IsAllRight()) return false;
  Disconnect();
  if (!m_socket.ConnectToPeerOf(control.m_socket, port)) return false;
  m_host = control.m_host;
  m_connected = true;
  if (!m_tlsLater && !LinkSsl(session)) {
    Disconnect();
    return false;
  }
  return true;
}

bool CSslSocket::LinkSsl() { return LinkSsl(nullptr); }

bool CSslSocket::LinkSsl(const CTlsSession* session) {
  if (!m_connected || m_socket.IsTls()) return false;
  return m_socket.StartTls(m_context, m_host.GetString(), session);
}

int CSslSocket::Send(const void* data, int length) {
  if (!data || !m_connected) return -1;
  return m_socket.Send(data, length);
}

int CSslSocket::Receive(void* buffer, int size) {
  if (!buffer || !m_connected) return -1;
  return m_socket.Receive(buffer, size);
}

int CSslSocket::Receive(void* buffer, int size, int timeoutMs) {
  if (!buffer || !m_connected) return -1;
  return m_socket.Receive(buffer, size, timeoutMs);
}

ENetWait CSslSocket::WaitReadable(int timeoutMs) {
  return m_connected ? m_socket.WaitReadable(timeoutMs) : ENetWait::Failed;
}

int CSslSocket::ReceiveSSL(CSslReceiver& receiver) {
  if (!m_connected) return -1;
  char buffer[4096];
  int total = 0;
  for (;;) {
    const int count = m_socket.Receive(buffer, sizeof buffer);
    if (count == 0) return total;
    if (count < 0 || total > kMaxReceived - count || !receiver.AddData(buffer, count)) return -1;
    total += count;
  }
}

bool CSslSocket::Disconnect() {
  if (!m_connected) return false;
  DisconnectInOrder();
  return true;
}

bool CSslSocket::DisconnectInOrder() {
  if (!m_connected) return false;
  m_connected = false;
  return m_socket.Close();
}
