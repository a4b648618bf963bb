#pragma once
// The message as MIME text: multipart/mixed with the body as UTF-8 text first and each attachment
// in base64 under its display name, the subject and display names as RFC 2047 words where they
// need it, with a Date and a Message-ID.
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace mailsender {

std::string Base64(std::string_view bytes);

// A file attachment, read from its path and announced under its display name (the path's file
// name when it has none), with a content type from the name's extension.
class CZTMimeAttachFile {
public:
  CZTMimeAttachFile(const CString& path, const CString& displayName);
  // False when the file cannot be read.
  bool WritePart(std::string& out) const;

private:
  CString m_path, m_displayName;
};

class CZTMimeMessage {
public:
  enum EKind { kTo, kCc, kBcc };
  struct SRecipient {
    EKind kind;
    CString name, address;
  };

  void SetSender(const CString& name, const CString& address);
  void AddRecipient(EKind kind, const CString& name, const CString& address);
  void SetSubject(const CString& subject) { m_subject = subject; }
  void SetBody(const CString& body) { m_body = body; }
  // The display name none or empty: the file's own name.
  bool AttachFile(const CString& path, const CString* displayName);

  const CString& SenderAddress() const { return m_senderAddress; }
  const std::vector<SRecipient>& Recipients() const { return m_recipients; }
  // The whole message with CR LF line ends; false when an attachment cannot be read. Bcc
  // recipients get no header.
  bool MakeMimeText(std::string& out) const;

private:
  CString m_senderName, m_senderAddress, m_subject, m_body;
  std::vector<SRecipient> m_recipients;
  std::vector<std::unique_ptr<CZTMimeAttachFile>> m_attachments;
};

}  // namespace mailsender
