#include "platform/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_timeoutLock;
SocketTimeouts g_timeouts;

// What the peer may still send while a connection closes, and how long that may take.
constexpr int kMaxCloseMs = 2000;
constexpr std::size_t kMaxCloseBytes = 64 * 1024;

ENetWait Wait(int fd, int wake, short events, int timeoutMs) {
  pollfd fds[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
  int ready;
  do {
    ready = poll(fds, 2, std::max(timeoutMs, 0));
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ENetWait::TimedOut;
  return ready > 0 && fds[1].revents == 0 ? ENetWait::Ready : ENetWait::Failed;
}

// Waits until the connection is ready; false on time-out, interruption or a failed poll.
bool WaitFor(int fd, int wake, short events, int timeoutMs) {
  return Wait(fd, wake, events, timeoutMs) == ENetWait::Ready;
}

class CDeadline {
public:
  explicit CDeadline(int ms) : m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
  int Left() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }

private:
  std::chrono::steady_clock::time_point m_end;
};

// OpenSSL's own socket BIO sends with plain send(): writing to a peer that hung up raises SIGPIPE,
// which ends the process. TLS goes through this one, which sends with MSG_NOSIGNAL, so that a
// broken connection is a failed call like any other.
int SocketOf(BIO* bio) { return static_cast<int>(reinterpret_cast<std::intptr_t>(BIO_get_data(bio))); }

bool ShouldRetry(ssize_t result) { return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR); }

int BioWrite(BIO* bio, const char* data, int length) {
  BIO_clear_retry_flags(bio);
  const ssize_t sent = send(SocketOf(bio), data, static_cast<size_t>(length), MSG_NOSIGNAL);
  if (ShouldRetry(sent)) BIO_set_retry_write(bio);
  return static_cast<int>(sent);
}

int BioRead(BIO* bio, char* data, int size) {
  BIO_clear_retry_flags(bio);
  const ssize_t count = recv(SocketOf(bio), data, static_cast<size_t>(size), 0);
  if (count == 0) BIO_set_flags(bio, BIO_FLAGS_IN_EOF);
  if (ShouldRetry(count)) BIO_set_retry_read(bio);
  return static_cast<int>(count);
}

long BioControl(BIO* bio, int command, long, void* argument) {
  switch (command) {
    case BIO_CTRL_FLUSH: return 1;
    // The end of the stream, which tells a peer's close without a TLS close from a cut.
    case BIO_CTRL_EOF: return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0;
    case BIO_C_GET_FD:
      if (argument) *static_cast<int*>(argument) = SocketOf(bio);
      return SocketOf(bio);
    default: return 0;
  }
}

// One method for each connection that runs TLS, freed with it: a process-wide one would outlive
// a library that is unloaded and its memory would be lost.
BIO_METHOD* NewSocketMethod() {
  static const int type = BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR;
  BIO_METHOD* method = BIO_meth_new(type, "socket");
  if (method) {
    BIO_meth_set_write(method, BioWrite);
    BIO_meth_set_read(method, BioRead);
    BIO_meth_set_ctrl(method, BioControl);
  }
  return method;
}

bool IsNumericAddress(const char* host) {
  in6_addr address;
  return inet_pton(AF_INET, host, &address) == 1 || inet_pton(AF_INET6, host, &address) == 1;
}

}  // namespace

SocketTimeouts GetSocketTimeouts() {
  std::lock_guard lock(g_timeoutLock);
  return g_timeouts;
}

void SetSocketTimeouts(const SocketTimeouts& timeouts) {
  std::lock_guard lock(g_timeoutLock);
  g_timeouts = timeouts;
}

CTlsContext::CTlsContext() : m_context(SSL_CTX_new(TLS_client_method())) {
  SSL_CTX* context = static_cast<SSL_CTX*>(m_context);
  if (!context) return;
  SSL_CTX_set_default_verify_paths(context);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  // Servers often close data connections without a TLS close; the FTP reply judges the transfer.
  SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
}

CTlsContext::~CTlsContext() { SSL_CTX_free(static_cast<SSL_CTX*>(m_context)); }

CTlsSession::~CTlsSession() { SSL_SESSION_free(static_cast<SSL_SESSION*>(m_session)); }

struct CNetSocket::CState {
  int fd = -1;
  int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  sockaddr_storage peer{};
  socklen_t peerLength = 0;
  SSL* ssl = nullptr;
  BIO_METHOD* bioMethod = nullptr;  // of ssl's BIO
  std::atomic<std::uint64_t> moved = 0;

  bool ConnectAddress(const sockaddr* address, socklen_t length);
  void FreeTls() {
    SSL_free(ssl);  // with its BIO
    ssl = nullptr;
    BIO_meth_free(bioMethod);
    bioMethod = nullptr;
  }
  // Waits while the peer takes what was sent; false when it reset the connection instead.
  bool WaitUntilTaken();
  bool DrainUntilEnd();
  bool IsInterrupted() const {
    pollfd woken{wake, POLLIN, 0};
    return poll(&woken, 1, 0) > 0;
  }
  // Waits for what a TLS call asked for; false when it failed otherwise.
  bool WaitForTls(int result, int timeoutMs) {
    switch (SSL_get_error(ssl, result)) {
      case SSL_ERROR_WANT_READ:
        return WaitFor(fd, wake, POLLIN, timeoutMs);
      case SSL_ERROR_WANT_WRITE:
        return WaitFor(fd, wake, POLLOUT, timeoutMs);
      default:
        return false;
    }
  }
};

CNetSocket::CNetSocket() : m(std::make_unique<CState>()) {}

CNetSocket::~CNetSocket() {
  Close();
  if (m->wake >= 0) close(m->wake);
}

bool CNetSocket::CState::ConnectAddress(const sockaddr* address, socklen_t length) {
  fd = socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool connected = connect(fd, address, length) == 0;
  if (!connected && errno == EINPROGRESS && WaitFor(fd, wake, POLLOUT, GetSocketTimeouts().connectMs)) {
    int error = 0;
    socklen_t size = sizeof error;
    connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  if (!connected) {
    close(fd);
    fd = -1;
    return false;
  }
  std::memcpy(&peer, address, length);
  peerLength = length;
  return true;
}

bool CNetSocket::Connect(const char* host, unsigned port) {
  Close();
  if (!host || port > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  char service[8];
  std::snprintf(service, sizeof service, "%u", port);
  addrinfo* found = nullptr;
  if (getaddrinfo(host, service, &hints, &found) != 0) return false;
  bool connected = false;
  for (addrinfo* address = found; address && !connected; address = address->ai_next)
    connected = m->ConnectAddress(address->ai_addr, address->ai_addrlen);
  freeaddrinfo(found);
  return connected;
}

bool CNetSocket::ConnectToPeerOf(const CNetSocket& other, unsigned port) {
  Close();
  if (other.m->peerLength == 0 || port == 0 || port > 65535) return false;
  sockaddr_storage address = other.m->peer;
  if (address.ss_family == AF_INET) {
    reinterpret_cast<sockaddr_in*>(&address)->sin_port = htons(static_cast<uint16_t>(port));
  } else {
    reinterpret_cast<sockaddr_in6*>(&address)->sin6_port = htons(static_cast<uint16_t>(port));
  }
  return m->ConnectAddress(reinterpret_cast<const sockaddr*>(&address), other.m->peerLength);
}

bool CNetSocket::StartTls(const CTlsContext& context, const char* host, const CTlsSession* resume) {
  if (m->fd < 0 || m->ssl || !context.IsValid() || !host) return false;
  m->ssl = SSL_new(static_cast<SSL_CTX*>(context.m_context));
  m->bioMethod = m->ssl ? NewSocketMethod() : nullptr;
  BIO* bio = m->bioMethod ? BIO_new(m->bioMethod) : nullptr;
  if (!bio) {
    m->FreeTls();
    return false;
  }
  BIO_set_data(bio, reinterpret_cast<void*>(static_cast<std::intptr_t>(m->fd)));
  BIO_set_init(bio, 1);
  SSL_set_bio(m->ssl, bio, bio);
  if (IsNumericAddress(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m->ssl), host);
  } else {
    SSL_set_tlsext_host_name(m->ssl, host);
    SSL_set1_host(m->ssl, host);
  }
  if (resume) SSL_set_session(m->ssl, static_cast<SSL_SESSION*>(resume->m_session));
  const int timeout = GetSocketTimeouts().ioMs;
  for (;;) {
    const int result = SSL_connect(m->ssl);
    if (result == 1) return SSL_get_verify_result(m->ssl) == X509_V_OK;
    if (!m->WaitForTls(result, timeout)) break;
  }
  m->FreeTls();
  return false;
}

std::unique_ptr<CTlsSession> CNetSocket::GetTlsSession() const {
  SSL_SESSION* session = m->ssl ? SSL_get1_session(m->ssl) : nullptr;
  return session ? std::make_unique<CTlsSession>(session) : nullptr;
}

bool CNetSocket::IsTls() const { return m->ssl != nullptr; }

int CNetSocket::Send(const void* data, int length) {
  if (m->fd < 0 || !data || length < 0) return -1;
  const int timeout = GetSocketTimeouts().ioMs;
  const char* bytes = static_cast<const char*>(data);
  int sent = 0;
  while (sent < length) {
    if (m->ssl) {
      const int result = SSL_write(m->ssl, bytes + sent, length - sent);
      if (result > 0) {
        sent += result;
        m->moved += static_cast<std::uint64_t>(result);
      } else if (!m->WaitForTls(result, timeout)) {
        return -1;
      }
    } else {
      const ssize_t result = send(m->fd, bytes + sent, length - sent, MSG_NOSIGNAL);
      if (result > 0) {
        sent += static_cast<int>(result);
        m->moved += static_cast<std::uint64_t>(result);
      } else if (result < 0 && errno != EAGAIN && errno != EINTR) {
        return -1;
      } else if (!WaitFor(m->fd, m->wake, POLLOUT, timeout)) {
        return -1;
      }
    }
  }
  return sent;
}

int CNetSocket::Receive(void* buffer, int size) { return Receive(buffer, size, GetSocketTimeouts().ioMs); }

int CNetSocket::Receive(void* buffer, int size, int timeoutMs) {
  if (m->fd < 0 || !buffer || size <= 0) return -1;
  const CDeadline deadline(timeoutMs);
  for (;;) {
    int result;
    if (m->ssl) {
      result = SSL_read(m->ssl, buffer, size);
      if (result <= 0) {
        if (SSL_get_error(m->ssl, result) == SSL_ERROR_ZERO_RETURN) return 0;
        if (!m->WaitForTls(result, deadline.Left())) return -1;
        continue;
      }
    } else {
      const ssize_t count = recv(m->fd, buffer, size, 0);
      if (count < 0) {
        if (errno != EAGAIN && errno != EINTR) return -1;
        if (!WaitFor(m->fd, m->wake, POLLIN, deadline.Left())) return -1;
        continue;
      }
      result = static_cast<int>(count);
    }
    m->moved += static_cast<std::uint64_t>(result);
    return result;
  }
}

ENetWait CNetSocket::WaitReadable(int timeoutMs) {
  if (m->fd < 0) return ENetWait::Failed;
  // Bytes TLS already holds are not seen by a poll of the socket.
  if (m->ssl && SSL_has_pending(m->ssl)) return ENetWait::Ready;
  return Wait(m->fd, m->wake, POLLIN, timeoutMs);
}

bool CNetSocket::CState::WaitUntilTaken() {
  const int timeout = GetSocketTimeouts().ioMs;
  CDeadline silence(timeout);
  int pending = 0, last = -1;
  while (ioctl(fd, SIOCOUTQ, &pending) == 0 && pending > 0 && silence.Left() > 0) {
    if (last >= 0 && pending < last) {
      moved += static_cast<std::uint64_t>(last - pending);
      silence = CDeadline(timeout);
    }
    last = pending;
    // The queue of a connection that the peer reset never drains: the reset is its end.
    pollfd fds[2] = {{fd, 0, 0}, {wake, POLLIN, 0}};
    if (poll(fds, 2, 20) != 0) return (fds[0].revents & (POLLERR | POLLHUP)) == 0;
  }
  return true;
}

bool CNetSocket::CState::DrainUntilEnd() {
  const CDeadline deadline(std::min(GetSocketTimeouts().ioMs, kMaxCloseMs));
  char scratch[4096];
  for (std::size_t taken = 0; taken <= kMaxCloseBytes;) {
    if (!WaitFor(fd, wake, POLLIN, deadline.Left())) return false;
    const ssize_t count = recv(fd, scratch, sizeof scratch, 0);
    if (count == 0) return true;
    if (count < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (count > 0) taken += static_cast<std::size_t>(count);
  }
  return false;
}

bool CNetSocket::Close() {
  if (m->ssl) SSL_shutdown(m->ssl);
  m->FreeTls();
  bool inOrder = false;
  if (m->fd >= 0) {
    // Closing with unread bytes (a TLS ticket, the peer's close) would reset the connection and
    // could cost the peer the last data sent; so the peer's end is waited for first, once it has
    // taken what is still on its way, however long that takes while it goes on.
    if (!m->WaitUntilTaken()) {
      // Reset by the peer: nothing more comes, in order or not.
    } else if (m->IsInterrupted()) {
      // Reset, so that the peer learns at once, even when it reads nothing more.
      const linger reset{1, 0};
      setsockopt(m->fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    } else {
      shutdown(m->fd, SHUT_WR);
      inOrder = m->DrainUntilEnd();
    }
    close(m->fd);
  }
  m->fd = -1;
  m->peerLength = 0;
  return inOrder;
}

void CNetSocket::Interrupt() {
  const uint64_t one = 1;
  if (m->wake >= 0 && write(m->wake, &one, sizeof one) < 0) {
    // A full counter is still readable, which is all that the waits look at.
  }
}

std::uint64_t CNetSocket::Moved() const { return m->moved; }
