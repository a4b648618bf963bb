#include "ZtUpload/CSslFtp.h"

#include <cctype>
#include <chrono>
#include <cstring>

#include "UploadSource.h"
#include "platform/CodePage.h"

namespace {

constexpr int kBlock = 1024;
// How often a wait for a reply looks at a transfer's progress and at the cancel check.
constexpr int kPollMs = 100;

bool IsAccepted(const CFtpReply& reply) { return reply.code >= 200 && reply.code < 400; }
bool IsPositive(const CFtpReply& reply) { return reply.code >= 200 && reply.code < 300; }

// Whether a reply to "FEAT" lists the feature (each feature on a line of its own after a blank).
bool HasFeature(const std::string& reply, std::string_view feature) {
  std::size_t start = 0;
  while (start < reply.size()) {
    std::size_t end = reply.find('\n', start);
    if (end == std::string::npos) end = reply.size();
    std::string_view line(reply.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > 1 && line[0] == ' ' && line.substr(1, feature.size()) == feature &&
        (line.size() == feature.size() + 1 || line[feature.size() + 1] == ' '))
      return true;
    start = end + 1;
  }
  return false;
}

// The text between the first pair of double quotes, a doubled quote standing for one.
bool QuotedText(const std::string& reply, std::string& text) {
  std::size_t i = reply.find('"');
  if (i == std::string::npos) return false;
  text.clear();
  for (++i; i < reply.size(); ++i) {
    if (reply[i] != '"') {
      text += reply[i];
    } else if (i + 1 < reply.size() && reply[i + 1] == '"') {
      text += '"';
      ++i;
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

// What a worker thread is handed for one data connection.
struct CSslFtp::CTransfer {
  CTransfer(CSslFtp& client, unsigned dataPort)
      : ftp(client), port(dataPort), session(client.m_control.GetTlsSession()),
        data(client.m_security == EFtpSecurity::None) {}
  CSslFtp& ftp;
  unsigned port;
  std::unique_ptr<CTlsSession> session;
  CSslSocket data;
  CUploadSource* source = nullptr;
  CSslReceiver listing;
  std::atomic<bool> open = false;  // the data connection stands
  // Whether the worker is in a send, or the waiter has cancelled: a cancel interrupts only a
  // send under way, so a connection that has sent nothing ends in order. A server may drop a
  // connection reset before it took it, and then never answers the transfer.
  enum EPhase { eBetweenBlocks, eSending, eCancelled };
  std::atomic<EPhase> phase = eBetweenBlocks;
  bool listed = false;
  bool delivered = false;  // every byte of the source sent, and the connection ended in order
};

CSslFtp::CSslFtp(bool implicit, IFtpStatus* status)
    : CSslFtp(implicit ? EFtpSecurity::Implicit : EFtpSecurity::Explicit, status) {}

CSslFtp::CSslFtp(EFtpSecurity security, IFtpStatus* status)
    : m_security(security), m_control(security != EFtpSecurity::Implicit), m_status(status) {}

CSslFtp::~CSslFtp() { m_control.Disconnect(); }

bool CSslFtp::SendStatus(IFtpStatus::EStatus status, IFtpStatus::ECode code, DWORD value) {
  return !m_status || m_status->OnStatus(status, code, -1, value) == 1;
}

bool CSslFtp::Encode(const CString& text, std::string& out) const {
  for (WCHAR c : text.str())
    if (c == 0 || c == u'\r' || c == u'\n') return false;
  if (m_utf8) {
    out = ToUtf8(text.str());
    return true;
  }
  // A character the code page cannot hold would become "?" and stand for another name.
  CStringA narrow;
  CString back;
  if (!WideToMultiByte(text.str(), CP_ACP, narrow) || !MultiByteToWide(narrow.str(), CP_ACP, back) || back != text)
    return false;
  out = narrow.str();
  return true;
}

CString CSslFtp::DecodeName(const std::string& name) const {
  if (m_utf8) return FromUtf8(name);
  CString wide;
  MultiByteToWide(name, CP_ACP, wide);
  return wide;
}

bool CSslFtp::SendLine(const std::string& line) {
  const std::string text = line + "\r\n";
  return m_control.Send(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

bool CSslFtp::ReadReply(CFtpReply& reply, const std::function<bool()>& busy) {
  using Clock = std::chrono::steady_clock;
  const auto timeout = std::chrono::milliseconds(GetSocketTimeouts().ioMs);
  auto deadline = Clock::now() + timeout;
  for (;;) {
    switch (TakeFtpReply(m_received, false, reply)) {
      case EFtpReplyParse::Complete:
        m_lastReply = reply.text;
        return true;
      case EFtpReplyParse::Malformed:
        return Lost();
      case EFtpReplyParse::Incomplete:
        break;
    }
    if (busy && busy()) deadline = Clock::now() + timeout;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Lost();
    const int wait = static_cast<int>(busy ? std::min<decltype(left)>(left, kPollMs) : left);
    const ENetWait ready = m_control.WaitReadable(wait);
    if (ready == ENetWait::Failed) return Lost();
    if (ready == ENetWait::TimedOut) continue;
    char buffer[4096];
    const int count = m_control.Receive(buffer, sizeof buffer, static_cast<int>(left));
    if (count <= 0) {
      // The server has gone; a last reply may still stand.
      const bool complete = count == 0 && TakeFtpReply(m_received, true, reply) == EFtpReplyParse::Complete;
      if (complete) m_lastReply = reply.text;
      Lost();
      return complete;
    }
    m_received.append(buffer, count);
  }
}

bool CSslFtp::Lost() {
  m_control.Disconnect();
  m_connected = false;
  return false;
}

bool CSslFtp::Command(const char* verb, const std::string* argument, CFtpReply& reply) {
  return SendLine(argument ? std::string(verb) + ' ' + *argument : std::string(verb)) && ReadReply(reply);
}

bool CSslFtp::Commands(std::initializer_list<std::pair<const char*, const std::string*>> commands, CFtpReply* last) {
  CFtpReply reply;
  for (const auto& [verb, argument] : commands)
    if (!Command(verb, argument, reply) || !IsAccepted(reply)) return false;
  if (last) *last = reply;
  return true;
}

bool CSslFtp::NameOperation(IFtpStatus::EStatus status,
                            std::initializer_list<std::pair<const char*, const CString*>> commands) {
  if (!m_connected) return false;
  std::vector<std::string> names;
  for (const auto& command : commands) {
    names.emplace_back();
    if (!Encode(*command.second, names.back())) return false;
  }
  SendStatus(status, IFtpStatus::eBegins);
  CFtpReply reply;
  bool ok = true;
  std::size_t i = 0;
  for (const auto& command : commands) ok = ok && Command(command.first, &names[i++], reply) && IsAccepted(reply);
  SendStatus(status, ok ? IFtpStatus::eDone : IFtpStatus::eFailed);
  return ok;
}

bool CSslFtp::Connect(const CString& host, const CString& user, const CString& password, unsigned port) {
  if (!SendStatus(IFtpStatus::eConnecting, IFtpStatus::eBegins)) {
    SendStatus(IFtpStatus::eConnecting, IFtpStatus::eFailed);
    return false;
  }
  if (m_connected) Disconnect();
  m_received.clear();
  m_utf8 = false;
  IFtpStatus::EStatus stage = IFtpStatus::eConnecting;
  bool ok = m_control.Connect(ToUtf8(host.str()).c_str(), port) && SendStatus(IFtpStatus::eConnecting, IFtpStatus::eDone);
  if (ok) {
    stage = IFtpStatus::eLoggingIn;
    m_connected = true;
    CFtpReply greeting;
    ok = SendStatus(IFtpStatus::eLoggingIn, IFtpStatus::eBegins) && ReadReply(greeting) && IsPositive(greeting);
  }
  if (ok && m_security == EFtpSecurity::Explicit) {
    const std::string mechanism = "SSL";
    CFtpReply reply;
    // Bytes that came in clear behind the reply must not pass for replies under TLS.
    ok = Command("AUTH", &mechanism, reply) && IsPositive(reply) && m_received.empty() && m_control.LinkSsl();
  }
  if (ok) ok = Login(user, password);
  if (!ok) {
    Disconnect();
    m_control.Disconnect();
    SendStatus(stage, IFtpStatus::eFailed);
    return false;
  }
  SendStatus(IFtpStatus::eLoggingIn, IFtpStatus::eDone);
  return true;
}

bool CSslFtp::Login(const CString& user, const CString& password) {
  CFtpReply reply;
  if (Command("FEAT", nullptr, reply) && IsPositive(reply) && HasFeature(reply.text, "UTF8")) {
    m_utf8 = true;
    // Some servers switch only when asked; the others need not agree.
    const std::string on = "UTF8 ON";
    if (!Command("OPTS", &on, reply)) return false;
  }
  std::string userText, passwordText;
  if (!Encode(user, userText) || !Encode(password, passwordText)) return false;
  if (!Command("USER", &userText, reply)) return false;
  if (IsPositive(reply)) return true;
  return reply.code >= 300 && reply.code < 400 && Command("PASS", &passwordText, reply) && IsPositive(reply);
}

bool CSslFtp::Disconnect() {
  SendStatus(IFtpStatus::eDisconnecting, IFtpStatus::eBegins);
  if (!m_connected) return false;
  m_control.Disconnect();
  m_connected = false;
  return true;
}

bool CSslFtp::SetCurrentDirectoryW(const CString& folder) {
  return NameOperation(IFtpStatus::eChangingFolder, {{"CWD", &folder}});
}

bool CSslFtp::RemoveDirectoryW(const CString& folder) {
  return NameOperation(IFtpStatus::eRemovingFolder, {{"RMD", &folder}});
}

bool CSslFtp::CreateDirectoryW(const CString& folder) {
  return NameOperation(IFtpStatus::eCreatingFolder, {{"MKD", &folder}});
}

bool CSslFtp::Rename(const CString& from, const CString& to) {
  return NameOperation(IFtpStatus::eRenaming, {{"RNFR", &from}, {"RNTO", &to}});
}

bool CSslFtp::Remove(const CString& name) { return NameOperation(IFtpStatus::eDeleting, {{"DELE", &name}}); }

bool CSslFtp::GetCurrentDirectoryW(CString& folder) {
  if (!m_connected) return false;
  SendStatus(IFtpStatus::eReadingFolder, IFtpStatus::eBegins);
  CFtpReply reply;
  std::string quoted;
  const bool ok = Command("PWD", nullptr, reply) && IsPositive(reply) && QuotedText(reply.text, quoted);
  if (ok) folder = DecodeName(quoted);
  SendStatus(IFtpStatus::eReadingFolder, ok ? IFtpStatus::eDone : IFtpStatus::eFailed);
  return ok;
}

bool CSslFtp::IsFileExist(const CString& name) {
  std::string text;
  if (!m_connected || !Encode(name, text)) return false;
  // Servers answer SIZE only for binary transfers.
  const std::string binary = "I";
  CFtpReply reply;
  return Commands({{"TYPE", &binary}}) && Command("SIZE", &text, reply) && IsPositive(reply);
}

unsigned CSslFtp::OpenPassive(const char* type) {
  const std::string typeText = type, zero = "0", privateLevel = "P";
  if (!Commands({{"TYPE", &typeText}})) return 0;
  if (m_security != EFtpSecurity::None && !Commands({{"PBSZ", &zero}, {"PROT", &privateLevel}})) return 0;
  CFtpReply reply;
  return Commands({{"PASV", nullptr}}, &reply) ? PassivePort(reply.text) : 0;
}

bool CSslFtp::RunTransfer(const std::string& command, CTransfer& transfer, THREAD_START_ROUTINE worker) {
  if (!SendLine(command)) return false;
  CThread thread(worker, &transfer);
  m_aborted = false;
  thread.Resume();
  // The replies may wait for as long as the data moves; a cancel stops the data, and the
  // server's reply to that is still read, so that the connection stays in step. A server still
  // waits for the data connection that it announced, so a cancel lets that connection come up
  // and end in order; only a send under way is cut off.
  std::uint64_t moved = 0;
  bool cancelled = false;
  const auto busy = [&] {
    if (!cancelled && m_cancelled && m_cancelled()) {
      cancelled = m_aborted = true;
      if (transfer.phase.exchange(CTransfer::eCancelled) == CTransfer::eSending) transfer.data.Interrupt();
    }
    const std::uint64_t now = transfer.data.Moved();
    const bool moving = now != moved && !cancelled;
    moved = now;
    return moving;
  };
  CFtpReply reply;
  bool ok = ReadReply(reply, busy);
  if (ok && reply.code < 200) ok = ReadReply(reply, busy);
  ok = ok && IsPositive(reply);
  // A refused transfer leaves the worker waiting for a connection or data that never come.
  if (!ok) transfer.data.Interrupt();
  thread.Join();
  return ok;
}

bool CSslFtp::Upload(CUploadSource& source, const CString& remoteName, int flags) {
  std::string remote;
  if (!m_connected || !Encode(remoteName, remote)) return false;
  if (!SendStatus(IFtpStatus::eUploading, IFtpStatus::eBegins)) return false;
  const unsigned port = source.IsOpen() ? OpenPassive(flags & 2 ? "I" : "A") : 0;
  bool ok = port != 0;
  if (ok) {
    CTransfer transfer(*this, port);
    transfer.source = &source;
    ok = RunTransfer("STOR " + remote, transfer, &UploadThread) && transfer.delivered && !m_aborted;
  }
  SendStatus(IFtpStatus::eUploading, ok ? IFtpStatus::eDone : IFtpStatus::eFailed);
  return ok;
}

bool CSslFtp::PutFile(const CString& localPath, const CString& remoteName, int flags) {
  CFileSource source(localPath);
  return Upload(source, remoteName, flags);
}

bool CSslFtp::PutBuffer(const BYTE* data, DWORD length, const CString& remoteName, int flags) {
  CMemorySource source(data, length);
  return Upload(source, remoteName, flags);
}

DWORD CSslFtp::UploadThread(void* argument) {
  CTransfer& transfer = *static_cast<CTransfer*>(argument);
  CSslFtp& ftp = transfer.ftp;
  bool go = ftp.SendStatus(IFtpStatus::eOpeningData, IFtpStatus::eBegins);
  const bool connected = go && transfer.data.ConnectData(ftp.m_control, transfer.port, transfer.session.get());
  transfer.open = connected;
  ftp.SendStatus(IFtpStatus::eOpeningData, connected ? IFtpStatus::eDone : IFtpStatus::eFailed);
  go = connected && ftp.SendStatus(IFtpStatus::eTransferring, IFtpStatus::eBegins) &&
       ftp.SendStatus(IFtpStatus::eTransferSize, IFtpStatus::eBegins, transfer.source->Length() / kBlock + 1);
  bool aborted = connected && !go;
  bool sentAll = false;
  char block[kBlock];
  while (go && !ftp.m_aborted) {
    const int count = transfer.source->Read(block, kBlock);
    if (count <= 0) {
      sentAll = count == 0;
      break;
    }
    // Asked here too, so that an upload cancelled before its first block sends none.
    if ((ftp.m_cancelled && ftp.m_cancelled()) ||
        transfer.phase.exchange(CTransfer::eSending) == CTransfer::eCancelled)
      break;
    const bool sent = transfer.data.Send(block, count) == count;
    if (transfer.phase.exchange(CTransfer::eBetweenBlocks) == CTransfer::eCancelled || !sent) break;
    aborted = !ftp.SendStatus(IFtpStatus::eBlockSent, IFtpStatus::eBegins);
    go = !aborted;
  }
  // A cancel from the caller's side stopped the data too.
  aborted = aborted || ftp.m_aborted;
  if (connected) {
    ftp.SendStatus(IFtpStatus::eTransferring,
                   aborted ? IFtpStatus::eAborted : sentAll ? IFtpStatus::eDone : IFtpStatus::eFailed);
  }
  // Recorded before the connection closes, so the caller sees it with the final reply.
  if (aborted) ftp.m_aborted = true;
  // A server that reset the connection, or closed it before reading everything, did not get
  // the file, whatever it answers.
  transfer.delivered = transfer.data.DisconnectInOrder() && sentAll && !aborted;
  return 0;
}

DWORD CSslFtp::ListThread(void* argument) {
  CTransfer& transfer = *static_cast<CTransfer*>(argument);
  transfer.listed = transfer.data.ConnectData(transfer.ftp.m_control, transfer.port, transfer.session.get()) &&
                    transfer.data.ReceiveSSL(transfer.listing) >= 0;
  transfer.data.Disconnect();
  return transfer.listed ? 0 : static_cast<DWORD>(-1);
}

DWORD CSslFtp::ReceiveThread(void* argument) {
  CTransfer& transfer = *static_cast<CTransfer*>(argument);
  transfer.delivered = transfer.data.ConnectData(transfer.ftp.m_control, transfer.port, transfer.session.get()) &&
                       transfer.data.ReceiveSSL(transfer.listing) >= 0;
  transfer.data.Disconnect();
  return transfer.delivered ? 0 : static_cast<DWORD>(-1);
}

bool CSslFtp::GetBuffer(const CString& remoteName, std::string& bytes, std::size_t limit) {
  std::string remote;
  if (!m_connected || !Encode(remoteName, remote)) return false;
  const unsigned port = OpenPassive("I");
  if (port == 0) return false;
  CTransfer transfer(*this, port);
  if (!RunTransfer("RETR " + remote, transfer, &ReceiveThread) || !transfer.delivered) return false;
  if (std::size_t(transfer.listing.GetSizeDataBuffer()) > limit) return false;
  bytes = transfer.listing.GetText();
  return true;
}

bool CSslFtp::GetDirList(std::vector<CFtpListEntry>& list) {
  if (!m_connected) return false;
  const unsigned port = OpenPassive("A");
  if (port == 0) return false;
  CTransfer transfer(*this, port);
  if (!RunTransfer("LIST", transfer, &ListThread) || !transfer.listed) return false;
  for (CFtpListEntry& entry : ParseFtpListing(transfer.listing.GetText())) list.push_back(std::move(entry));
  return true;
}

int CSslFtp::RetValueAnalize(const char* text, int length, int* code) {
  if (!text) return eNoReply;
  const std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  if (size <= 3) return eNoReply;
  for (int i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return eNoReply;
  const int number = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
  if (code) *code = number;
  if (number >= 500) return eNegative;
  if (number >= 300) return eIntermediate;
  return number >= 200 ? ePositive : eNoReply;
}

unsigned CSslFtp::PassivePort(const std::string& reply) {
  const std::size_t open = reply.find('(');
  const std::size_t close = open == std::string::npos ? open : reply.find(')', open);
  if (close == std::string::npos) return 0;
  int numbers[6];
  int count = 0;
  std::size_t i = open + 1;
  while (i < close && count < 6) {
    int value = 0, digits = 0;
    while (i < close && std::isdigit(static_cast<unsigned char>(reply[i])) && digits < 4) {
      value = value * 10 + (reply[i++] - '0');
      ++digits;
    }
    if (digits == 0 || value > 255) return 0;
    numbers[count++] = value;
    if (i < close && reply[i++] != ',') return 0;
  }
  // The announced address is not used: data goes to the control connection's peer.
  if (count != 6 || i != close) return 0;
  return static_cast<unsigned>(numbers[4] * 256 + numbers[5]);
}
