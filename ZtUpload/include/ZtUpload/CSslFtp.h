#pragma once
// The FTP client: commands and replies on the control connection, uploads and listings on
// passive data connections, each run by a worker thread that is always waited for. The same
// client speaks plain FTP, TLS started by "AUTH" and implicit TLS; once TLS is asked for it is
// required, and the login is never sent in clear. Texts go to the server as UTF-8 when it offers
// UTF8, otherwise in the ANSI code page; a name holding CR, LF or NUL, or one that the code page
// cannot hold, is refused before anything is sent. Every reply must come within the time-out,
// which a transfer renews for as long as its data moves; a reply that does not come ends the
// connection, whose conversation is then lost.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "ZtUpload/CSslSocket.h"
#include "ZtUpload/FtpListing.h"
#include "ZtUpload/FtpReplies.h"
#include "ZtUpload/IFtpStatus.h"
#include "platform/Thread.h"

class CUploadSource;

enum class EFtpSecurity { None, Explicit, Implicit };

class CSslFtp {
public:
  // Class of a server reply.
  enum ERetFtpVal { eNoReply = -1, ePositive = 0, eIntermediate = 1, eNegative = 2 };

  explicit CSslFtp(bool implicit = true, IFtpStatus* status = nullptr);
  CSslFtp(EFtpSecurity security, IFtpStatus* status);
  ~CSslFtp();
  CSslFtp(const CSslFtp&) = delete;
  CSslFtp& operator=(const CSslFtp&) = delete;

  void SetFtpStatus(IFtpStatus* status) { m_status = status; }
  // Asked while a transfer waits for the server; true stops the transfer as aborted.
  void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
  bool IsConnected() const { return m_connected; }
  bool IsImplicit() const { return m_security == EFtpSecurity::Implicit; }

  bool Connect(const CString& host, const CString& user, const CString& password, unsigned port);
  bool Disconnect();

  bool SetCurrentDirectoryW(const CString& folder);
  bool RemoveDirectoryW(const CString& folder);
  bool CreateDirectoryW(const CString& folder);
  bool Rename(const CString& from, const CString& to);
  bool Remove(const CString& name);
  bool GetCurrentDirectoryW(CString& folder);
  bool IsFileExist(const CString& name);
  bool GetDirList(std::vector<CFtpListEntry>& list);
  // Flags bit 1 (value 2): binary transfer.
  bool PutFile(const CString& localPath, const CString& remoteName, int flags);
  bool PutBuffer(const BYTE* data, DWORD length, const CString& remoteName, int flags);
  // The remote file in binary, into memory; false when it is larger than the limit.
  bool GetBuffer(const CString& remoteName, std::string& bytes, std::size_t limit);
  // The text of the server's last reply, for telling the user why something failed.
  const std::string& LastReply() const { return m_lastReply; }
  // A name from a listing, in the encoding the server was spoken to in.
  CString DecodeName(const std::string& name) const;

  // Classifies a reply by its first three characters; the code goes to code when it is given.
  // A length of -1 means that the text ends at its zero.
  static int RetValueAnalize(const char* text, int length, int* code);
  // The data port of a reply to "PASV": six numbers 0 to 255 in parentheses; 0 when there are not.
  static unsigned PassivePort(const std::string& reply);

private:
  struct CTransfer;
  static DWORD UploadThread(void* transfer);
  static DWORD ListThread(void* transfer);
  static DWORD ReceiveThread(void* transfer);

  bool SendStatus(IFtpStatus::EStatus status, IFtpStatus::ECode code, DWORD value = 0);
  bool Encode(const CString& text, std::string& out) const;
  bool SendLine(const std::string& line);
  // One reply within the time-out; while it waits, busy is asked now and then, and its true
  // restarts the time-out.
  bool ReadReply(CFtpReply& reply, const std::function<bool()>& busy = {});
  // Ends a connection whose replies can no longer be matched to their commands.
  bool Lost();
  // Sends "VERB argument" and reads the reply; false when nothing usable came back.
  bool Command(const char* verb, const std::string* argument, CFtpReply& reply);
  // Each command must be answered neither negatively nor unusably.
  bool Commands(std::initializer_list<std::pair<const char*, const std::string*>> commands, CFtpReply* last = nullptr);
  bool NameOperation(IFtpStatus::EStatus status, std::initializer_list<std::pair<const char*, const CString*>> commands);
  bool Login(const CString& user, const CString& password);
  // TYPE, the protection of the data connection and PASV; the data port.
  unsigned OpenPassive(const char* type);
  // Sends the transfer command while the worker runs; true when the server confirmed the transfer.
  bool RunTransfer(const std::string& command, CTransfer& transfer, THREAD_START_ROUTINE worker);
  bool Upload(CUploadSource& source, const CString& remoteName, int flags);

  EFtpSecurity m_security;
  CSslSocket m_control;
  bool m_connected = false;
  bool m_utf8 = false;
  std::atomic<bool> m_aborted = false;
  std::string m_received;  // bytes of the control connection not yet taken as replies
  std::string m_lastReply;
  IFtpStatus* m_status;
  std::function<bool()> m_cancelled;
};
