#include "MimeMessage.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace mailsender {

namespace {

constexpr size_t kLineLength = 76;

std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

bool IsPlainAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Encoded words of at most 45 bytes each, never splitting a character, folded onto lines.
std::string EncodedWords(const std::string& text) {
  if (IsPlainAscii(text) && text.find("=?") == std::string::npos) return text;
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(start + 45, text.size());
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(std::string_view(text).substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

// A mailbox: the display name (quoted or encoded) and the address.
std::string Mailbox(const CString& name, const CString& address) {
  if (name.IsEmpty()) return "<" + Utf8(address) + ">";
  std::string shown = Utf8(name);
  if (IsPlainAscii(shown)) {
    std::string quoted;
    for (char c : shown) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    shown = "\"" + quoted + "\"";
  } else {
    shown = EncodedWords(shown);
  }
  return shown + " <" + Utf8(address) + ">";
}

// A file-name parameter: quoted when plain, in RFC 2231's percent form otherwise.
std::string NameParameter(const char* parameter, const std::string& name) {
  bool plain = IsPlainAscii(name);
  for (char c : name) plain = plain && c != '"' && c != '\\';
  if (plain) return std::string(parameter) + "=\"" + name + "\"";
  std::string encoded;
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      encoded += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  return std::string(parameter) + "*=UTF-8''" + encoded;
}

std::string ContentType(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".pdf") return "application/pdf";
  if (extension == ".html" || extension == ".htm") return "text/html";
  if (extension == ".png") return "image/png";
  return "application/octet-stream";
}

std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = Base64(bytes);
  std::string out;
  for (size_t at = 0; at < encoded.size(); at += kLineLength) out += encoded.substr(at, kLineLength) + "\r\n";
  return out;
}

// Text lines end in CR LF, however the text ended them.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) out += '\r';
    out += text[at];
  }
  return out;
}

std::string RandomHex() {
  std::random_device random;
  char text[33];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(), random());
  return text;
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
  return name;
}

std::string DateHeader() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
  return text;
}

}  // namespace

std::string Base64(std::string_view bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - at);
    uint32_t group = 0;
    for (size_t i = 0; i < 3; ++i)
      group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    for (size_t i = 0; i < 4; ++i) out += i <= count ? kAlphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
  }
  return out;
}

CZTMimeAttachFile::CZTMimeAttachFile(const CString& path, const CString& displayName)
    : m_path(path), m_displayName(displayName) {}

bool CZTMimeAttachFile::WritePart(std::string& out) const {
  std::ifstream file(std::filesystem::path(m_path.str()), std::ios::binary);
  if (!file) return false;
  const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return false;
  // The name the user knows, without any folder.
  const std::string name = Utf8(m_displayName.Mid(std::max(m_displayName.ReverseFind(u'/'), m_displayName.ReverseFind(u'\\')) + 1));
  out += "Content-Type: " + ContentType(name) + "; " + NameParameter("name", name) + "\r\n";
  out += "Content-Transfer-Encoding: base64\r\n";
  out += "Content-Disposition: attachment; " + NameParameter("filename", name) + "\r\n\r\n";
  out += Base64Lines(content);
  return true;
}

void CZTMimeMessage::SetSender(const CString& name, const CString& address) {
  m_senderName = name;
  m_senderAddress = address;
}

void CZTMimeMessage::AddRecipient(EKind kind, const CString& name, const CString& address) {
  m_recipients.push_back({kind, name, address});
}

bool CZTMimeMessage::AttachFile(const CString& path, const CString* displayName) {
  CString name = displayName && !displayName->IsEmpty() ? *displayName : path;
  m_attachments.push_back(std::make_unique<CZTMimeAttachFile>(path, name));
  return true;
}

bool CZTMimeMessage::MakeMimeText(std::string& out) const {
  const std::string boundary = "=_zentara_" + RandomHex();
  out = "Date: " + DateHeader() + "\r\n";
  out += "Message-ID: <" + RandomHex() + "@" + HostName() + ">\r\n";
  out += "From: " + Mailbox(m_senderName, m_senderAddress) + "\r\n";
  for (EKind kind : {kTo, kCc}) {
    std::string list;
    for (const SRecipient& recipient : m_recipients)
      if (recipient.kind == kind) list += (list.empty() ? "" : ",\r\n ") + Mailbox(recipient.name, recipient.address);
    if (!list.empty()) out += (kind == kTo ? "To: " : "Cc: ") + list + "\r\n";
  }
  out += "Subject: " + EncodedWords(Utf8(m_subject)) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n";
  // The text comes first, before the attachments.
  out += "--" + boundary + "\r\n";
  out += "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  out += Base64Lines(WithCrLf(Utf8(m_body)));
  for (const auto& attachment : m_attachments) {
    out += "--" + boundary + "\r\n";
    if (!attachment->WritePart(out)) return false;
  }
  out += "--" + boundary + "--\r\n";
  return true;
}

}  // namespace mailsender
