#include "SmtpConnection.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "MimeMessage.h"

namespace mailsender {

namespace {

constexpr unsigned kImplicitTlsPort = 465;
constexpr size_t kLongestReply = 64 * 1024;
constexpr const char* kMechanisms[] = {"LOGIN", "PLAIN", "CRAM-MD5"};
enum { kLogin, kPlain, kCramMd5 };

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
  return name;
}

// A LOGIN prompt without case, spaces, terminator or colon: servers write "Username:" or
// "User Name", "Password:" or "Password".
std::string Prompt(const std::string& text) {
  std::string prompt;
  for (char c : Lower(text))
    if (c != ' ' && c != '\0') prompt += c;
  if (!prompt.empty() && prompt.back() == ':') prompt.pop_back();
  return prompt;
}

bool Accepted(const std::string& reply, char highest) {
  return reply.size() >= 3 && std::isdigit(static_cast<unsigned char>(reply[0])) && reply[0] <= highest;
}

std::string Unbase64(const std::string& text) {
  std::string out;
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = c ? std::strchr(alphabet, c) : nullptr;
    if (!at) continue;
    group = group << 6 | uint32_t(at - alphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char((group >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace

bool CSmtpConnection::Connect(const std::string& server, unsigned port) {
  if (m_open || !m_tls.IsValid() || !m_socket.Connect(server.c_str(), port)) return false;
  m_open = true;
  m_broken = !greet(server, port);
  return !m_broken;
}

bool CSmtpConnection::greet(const std::string& server, unsigned port) {
  if (port == kImplicitTlsPort && !m_socket.StartTls(m_tls, server.c_str(), nullptr)) return false;
  std::string greeting;
  if (!readReply(greeting) || greeting.compare(0, 3, "220") != 0 || !hello()) return false;
  if (IsSecured() || Lower(m_extensions).find("starttls") == std::string::npos) return true;
  // A server that offers TLS gets nothing in the clear, whether or not its certificate verifies.
  return command("STARTTLS", '2') && m_socket.StartTls(m_tls, server.c_str(), nullptr) && hello();
}

bool CSmtpConnection::hello() { return command("EHLO " + HostName(), '2', &m_extensions); }

bool CSmtpConnection::Authenticate(const std::string& user, const std::string& password) {
  if (!IsSecured()) return false;
  const std::string offered = Lower(m_extensions);
  bool tried[3] = {false, false, false};
  for (int mechanism = kLogin; mechanism <= kCramMd5; ++mechanism) {
    if (offered.find(Lower(kMechanisms[mechanism])) == std::string::npos) continue;
    tried[mechanism] = true;
    if (tryMechanism(mechanism, user, password)) return true;
  }
  for (int mechanism = kLogin; mechanism <= kPlain; ++mechanism)
    if (!tried[mechanism] && tryMechanism(mechanism, user, password)) return true;
  return false;
}

bool CSmtpConnection::tryMechanism(int mechanism, const std::string& user, const std::string& password) {
  const bool done = mechanism == kLogin ? login(user, password) : mechanism == kPlain && plain(user, password);
  if (!done) command("RSET", '3');
  return done;
}

bool CSmtpConnection::login(const std::string& user, const std::string& password) {
  std::string reply;
  if (!command("AUTH LOGIN", '3', &reply)) return false;
  bool userSent = false, passwordSent = false;
  while (reply.compare(0, 3, "334") == 0) {
    const std::string prompt = Prompt(Unbase64(reply.substr(std::min<size_t>(4, reply.size()))));
    if (prompt == "username" && !userSent) {
      userSent = true;
      if (!command(Base64(user), '3', &reply)) return false;
    } else if (prompt == "password" && !passwordSent) {
      passwordSent = true;
      if (!command(Base64(password), '3', &reply)) return false;
    } else {
      // A prompt answered before, or one not known: nothing more to give.
      send("*");
      readReply(reply);
      return false;
    }
  }
  return Accepted(reply, '2');
}

bool CSmtpConnection::plain(const std::string& user, const std::string& password) {
  std::string reply;
  if (!command("AUTH PLAIN", '3', &reply) || reply.compare(0, 3, "334") != 0) return false;
  return command(Base64(std::string(1, '\0') + user + std::string(1, '\0') + password), '2');
}

bool CSmtpConnection::SendMessage(const std::string& from, const std::vector<std::string>& recipients,
                                  const std::string& text) {
  bool sent = command("MAIL FROM:<" + from + ">", '2');
  for (const std::string& recipient : recipients) sent = sent && command("RCPT TO:<" + recipient + ">", '2');
  sent = sent && command("DATA", '3');
  if (sent) {
    // Lines that begin with a dot get a second one; the message ends with a line of one dot.
    std::string data;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      end = end == std::string::npos ? text.size() : end + 2;
      if (text[start] == '.') data += '.';
      data.append(text, start, end - start);
      start = end;
    }
    if (data.size() < 2 || data.compare(data.size() - 2, 2, "\r\n") != 0) data += "\r\n";
    sent = m_socket.Send(data.data(), int(data.size())) == int(data.size()) && command(".", '2');
  }
  if (!sent) command("RSET", '3');
  return sent;
}

bool CSmtpConnection::Close() {
  if (!m_open) return false;
  m_open = false;
  // A session that went wrong on the wire is cut off, not ended in order.
  if (m_broken) {
    m_socket.Interrupt();
    m_socket.Close();
    return false;
  }
  const bool quit = command("QUIT", '2');
  return m_socket.Close() && quit;
}

bool CSmtpConnection::send(const std::string& line) {
  const std::string bytes = line + "\r\n";
  return m_socket.Send(bytes.data(), int(bytes.size())) == int(bytes.size());
}

bool CSmtpConnection::readReply(std::string& reply) {
  reply.clear();
  for (;;) {
    size_t end;
    while ((end = m_pending.find("\r\n")) == std::string::npos) {
      if (m_pending.size() + reply.size() > kLongestReply) return false;
      char buffer[4096];
      const int received = m_socket.Receive(buffer, sizeof buffer);
      if (received <= 0) return false;
      m_pending.append(buffer, size_t(received));
    }
    const std::string line = m_pending.substr(0, end);
    m_pending.erase(0, end + 2);
    reply += reply.empty() ? line : "\n" + line;
    // The last line of a reply has no dash after its code.
    if (line.size() < 4 || line[3] != '-') return line.size() >= 3;
  }
}

bool CSmtpConnection::command(const std::string& line, char highest, std::string* reply) {
  std::string answer;
  if (!send(line) || !readReply(answer)) m_broken = true;
  const bool accepted = !m_broken && Accepted(answer, highest);
  if (reply) *reply = answer;
  return accepted;
}

}  // namespace mailsender
