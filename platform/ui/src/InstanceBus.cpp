#include "platform/ui/InstanceBus.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/ByteIO.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr uint32_t kMagic = 0x3142545A;  // "ZTB1"
constexpr int kRequestReadMs = 2000;
constexpr size_t kReplyBytes = 12;

std::string SafeName(LPCWSTR name) {
  std::string safe = ToUtf8(name ? name : u"");
  for (char& c : safe)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  return safe.substr(0, 40);
}

bool SamePeerUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

// Reads until the peer closes its side, at most `limit` bytes, waiting at most `waitMs` (-1: no
// limit) for each piece; false when the time runs out, the limit is passed or the read fails.
bool ReadToEnd(int fd, std::string& bytes, size_t limit, int waitMs) {
  bytes.clear();
  char buffer[4096];
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (bytes.size() + size_t(n) > limit) return false;
    bytes.append(buffer, size_t(n));
  }
}

std::vector<BYTE> EncodeReply(bool delivered, LRESULT result) {
  CByteWriter out;
  out.U32(delivered ? 1 : 0);
  out.I64(int64_t(result));
  return out.Data();
}

// The connection whose request is being handled, for ReplyMessage.
struct CPendingReply {
  int fd = -1;
  bool replied = false;
};
CPendingReply* g_pending = nullptr;

bool IsReachable(QWidget* widget) { return widget && widget->isWindow() && widget->isVisible() && widget->isEnabled(); }

// One published window: its listening socket, watched on the user-interface thread, gone with the
// window.
class CBusListener : public QObject {
public:
  CBusListener(QWidget* window, const std::string& name, HANDLE data, int fd, std::string path)
      : QObject(window), m_window(window), m_data(data), m_fd(fd), m_path(std::move(path)),
        m_notifier(fd, QSocketNotifier::Read, this) {
    setObjectName(QString::fromStdString("zt-bus:" + name));
    connect(&m_notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
  }
  ~CBusListener() override {
    ::close(m_fd);
    ::unlink(m_path.c_str());
  }
  HANDLE Data() const { return m_data; }

private:
  void Accept() {
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    std::string bytes;
    CBusRequest request;
    if (SamePeerUser(client) && ReadToEnd(client, bytes, CBusRequest::kMaxBytes, kRequestReadMs) &&
        request.Decode(bytes))
      Handle(client, request);
    ::close(client);
  }

  void Handle(int client, const CBusRequest& request) {
    QPointer<QWidget> window(m_window);
    CPendingReply pending{client};
    CPendingReply* const outer = std::exchange(g_pending, &pending);
    bool delivered = true;
    LRESULT result = 0;
    switch (request.kind) {
      case CBusRequest::Message:
        delivered = IsReachable(window);
        if (delivered) result = ::SendMessage(window, RegisterWindowMessage(request.messageName), 0, 0);
        if (!IsReachable(window)) result = 0;
        break;
      case CBusRequest::CopyData: {
        COPYDATASTRUCT data{UINT_PTR(request.dataWord), DWORD(request.data.size()), request.data.data()};
        result = ::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        break;
      }
      case CBusRequest::Foreground:
        if (window) {
          window->raise();
          window->activateWindow();
        }
        result = TRUE;
        break;
    }
    g_pending = outer;
    if (!pending.replied) {
      const std::vector<BYTE> reply = EncodeReply(delivered, result);
      WriteAll(client, reply.data(), reply.size());
    }
  }

  QWidget* m_window;
  HANDLE m_data;
  int m_fd;
  std::string m_path;
  QSocketNotifier m_notifier;
};

CBusListener* FindListener(HWND window, LPCWSTR name) {
  if (!window) return nullptr;
  const QString objectName = QString::fromStdString("zt-bus:" + SafeName(name));
  return window->findChild<CBusListener*>(objectName, Qt::FindDirectChildrenOnly);
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  return true;
}

// The connection with the request written to it; -1 when the peer cannot be reached.
int Deliver(const CBusWindow& window, const CBusRequest& request) {
  sockaddr_un address;
  if (!MakeAddress(window.endpoint, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!ok && errno == ECONNREFUSED) ::unlink(window.endpoint.c_str());  // left by a process that ended
  const std::vector<BYTE> bytes = request.Encode();
  ok = ok && SamePeerUser(fd) && WriteAll(fd, bytes.data(), bytes.size()) && ::shutdown(fd, SHUT_WR) == 0;
  if (!ok) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Exchange(const CBusWindow& window, const CBusRequest& request, UINT timeout, LRESULT* result) {
  const int fd = Deliver(window, request);
  if (fd < 0) return false;
  std::string reply;
  const bool ok = ReadToEnd(fd, reply, kReplyBytes, timeout == 0 ? -1 : int(std::min<UINT>(timeout, INT32_MAX)));
  ::close(fd);
  if (!ok || reply.size() != kReplyBytes) return false;
  CByteReader in(reply.data(), reply.size());
  uint32_t delivered = 0;
  int64_t value = 0;
  if (!in.U32(delivered) || !in.I64(value) || delivered != 1) return false;
  if (result) *result = LRESULT(value);
  return true;
}

// The process id that a socket's name carries after the property: "<pid>-<serial>.sock".
DWORD ProcessOf(const std::string& rest) {
  DWORD pid = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') break;
    pid = pid * 10 + DWORD(c - '0');
  }
  return pid;
}

}  // namespace

std::string CInstanceBus::Folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return std::string();
  const std::string folder = std::string(runtime) + "/zentara7";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 077) != 0) {
    std::fprintf(stderr, "instance bus: %s is not the user's own private folder; it is not used\n", folder.c_str());
    return std::string();
  }
  return folder;
}

std::vector<CBusWindow> CInstanceBus::FindWindows(LPCWSTR propertyName) {
  std::vector<CBusWindow> windows;
  const std::string folder = Folder();
  if (folder.empty()) return windows;
  const std::string prefix = SafeName(propertyName) + "-";
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.rfind(prefix, 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".sock") == 0)
        windows.push_back({folder + "/" + name, ProcessOf(name.substr(prefix.size()))});
    }
    ::closedir(dir);
  }
  std::sort(windows.begin(), windows.end(), [](const CBusWindow& a, const CBusWindow& b) { return a.endpoint < b.endpoint; });
  return windows;
}

bool CInstanceBus::SendMessage(const CBusWindow& window, LPCWSTR messageName, UINT timeout, LRESULT* result) {
  CBusRequest request;
  request.kind = CBusRequest::Message;
  request.messageName = messageName;
  return Exchange(window, request, timeout, result);
}

bool CInstanceBus::PostMessage(const CBusWindow& window, LPCWSTR messageName) {
  CBusRequest request;
  request.kind = CBusRequest::Message;
  request.messageName = messageName;
  const int fd = Deliver(window, request);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool CInstanceBus::SendCopyData(const CBusWindow& window, const COPYDATASTRUCT& data, UINT timeout, LRESULT* result) {
  if (data.cbData > CBusRequest::kMaxDataBytes || (data.cbData && !data.lpData)) return false;
  CBusRequest request;
  request.kind = CBusRequest::CopyData;
  request.dataWord = data.dwData;
  const auto* bytes = static_cast<const BYTE*>(data.lpData);
  request.data.assign(bytes, bytes + data.cbData);
  return Exchange(window, request, timeout, result);
}

bool CInstanceBus::SetForegroundWindow(const CBusWindow& window) {
  CBusRequest request;
  request.kind = CBusRequest::Foreground;
  return Exchange(window, request, 0, nullptr);
}

BOOL SetProp(HWND window, LPCWSTR name, HANDLE data) {
  if (!window || !window->isWindow() || !name || !*name) return FALSE;
  if (CBusListener* listener = FindListener(window, name)) delete listener;
  const std::string folder = CInstanceBus::Folder();
  if (folder.empty()) return FALSE;
  static int serial = 0;
  const std::string path =
      folder + "/" + SafeName(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".sock";
  sockaddr_un address;
  if (!MakeAddress(path, address)) return FALSE;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return FALSE;
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return FALSE;
  }
  ::chmod(path.c_str(), 0600);
  new CBusListener(window, SafeName(name), data, fd, path);
  return TRUE;
}

HANDLE GetProp(HWND window, LPCWSTR name) {
  const CBusListener* listener = FindListener(window, name);
  return listener ? listener->Data() : nullptr;
}

HANDLE RemoveProp(HWND window, LPCWSTR name) {
  CBusListener* listener = FindListener(window, name);
  if (!listener) return nullptr;
  HANDLE const data = listener->Data();
  delete listener;
  return data;
}

BOOL ReplyMessage(LRESULT result) {
  if (!g_pending || g_pending->replied) return FALSE;
  g_pending->replied = true;
  const std::vector<BYTE> reply = EncodeReply(true, result);
  WriteAll(g_pending->fd, reply.data(), reply.size());
  ::shutdown(g_pending->fd, SHUT_WR);
  return TRUE;
}

std::vector<BYTE> CBusRequest::Encode() const {
  CByteWriter out;
  out.U32(kMagic);
  out.U32(kind);
  if (kind == Message) {
    out.U32(DWORD(messageName.GetLength()));
    for (const WCHAR c : messageName.str()) out.U16(c);
  } else if (kind == CopyData) {
    out.U64(dataWord);
    out.U32(DWORD(data.size()));
    out.Bytes(data.data(), data.size());
  }
  return out.Data();
}

bool CBusRequest::Decode(std::string_view bytes) {
  *this = CBusRequest();
  CByteReader in(bytes.data(), bytes.size());
  uint32_t magic = 0, size = 0;
  if (bytes.size() > kMaxBytes || !in.U32(magic) || magic != kMagic || !in.U32(kind)) return false;
  if (kind == Message) {
    if (!in.U32(size) || size == 0 || size > kMaxNameUnits || in.Remaining() != size_t(size) * 2) return false;
    std::u16string name(size, 0);
    for (char16_t& c : name) in.U16(reinterpret_cast<uint16_t&>(c));
    messageName = CString(name);
    return name.find(u'\0') == std::u16string::npos;
  }
  if (kind == CopyData) {
    if (!in.U64(dataWord) || !in.U32(size) || size > kMaxDataBytes || in.Remaining() != size) return false;
    data.resize(size);
    return in.Bytes(data.data(), size);
  }
  return kind == Foreground && in.Remaining() == 0;
}
