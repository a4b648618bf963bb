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

constexpr int kAuthenticated = 235;
constexpr int kChallenge = 334;

bool Accepted(int code, char highest) { return code >= 200 && code / 100 <= highest - '0'; }

// The code of a reply line: three digits, the first 2 to 5, then a dash (more lines follow), a
// blank or the end; -1 for a line of another form.
int LineCode(const std::string& line, bool& last) {
  if (line.size() < 3 || line[0] < '2' || line[0] > '5') return -1;
  for (int i = 1; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return -1;
  if (line.size() > 3 && line[3] != '-' && line[3] != ' ') return -1;
  last = line.size() == 3 || line[3] == ' ';
  return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// The keywords of an EHLO reply, upper case, each with its parameters: every line but the first.
std::vector<std::string> Extensions(const std::string& reply) {
  std::vector<std::string> lines;
  size_t start = reply.find('\n');
  while (start != std::string::npos) {
    const size_t end = reply.find('\n', start + 1);
    std::string line = reply.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    line = line.size() > 4 ? line.substr(4) : std::string();
    for (char& c : line) c = char(std::toupper(static_cast<unsigned char>(c)));
    lines.push_back(line);
    start = end;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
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
  if (readReply(greeting) != 220 || !hello()) return false;
  if (IsSecured() || !offers("STARTTLS")) return true;
  // A server that offers TLS gets nothing in the clear, whether or not its certificate verifies.
  if (!command("STARTTLS", '2')) return false;
  // Whatever came after the server's go-ahead came in the clear, where anyone could have put it:
  // none of it is read as a reply from inside TLS.
  m_pending.clear();
  return m_socket.StartTls(m_tls, server.c_str(), nullptr) && hello();
}

bool CSmtpConnection::hello() {
  std::string reply;
  m_extensions.clear();
  if (!command("EHLO " + HostName(), '2', &reply)) return false;
  m_extensions = Extensions(reply);
  return true;
}

bool CSmtpConnection::offers(const std::string& keyword) const {
  for (const std::string& extension : m_extensions)
    if (extension.substr(0, extension.find(' ')) == keyword) return true;
  return false;
}

bool CSmtpConnection::Authenticate(const std::string& user, const std::string& password) {
  if (!IsSecured()) return false;
  std::vector<std::string> offered;
  for (const std::string& extension : m_extensions) {
    std::vector<std::string> words = Words(extension);
    if (!words.empty() && words.front() == "AUTH") offered.insert(offered.end(), words.begin() + 1, words.end());
  }
  bool tried[3] = {false, false, false};
  for (int mechanism = kLogin; mechanism <= kCramMd5; ++mechanism) {
    if (std::find(offered.begin(), offered.end(), kMechanisms[mechanism]) == offered.end()) continue;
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

// Only the server's challenge goes on, and only its "authenticated" ends the exchange well: any
// other accepting reply is not an answer to this command.
bool CSmtpConnection::login(const std::string& user, const std::string& password) {
  std::string reply;
  if (!command("AUTH LOGIN", '3', &reply) || m_code != kChallenge) return false;
  bool userSent = false, passwordSent = false;
  while (m_code == kChallenge) {
    const std::string prompt = Prompt(Unbase64(reply.substr(std::min<size_t>(4, reply.size()))));
    if (prompt == "username" && !userSent) {
      userSent = true;
      if (!command(Base64(user), '3', &reply)) return false;
    } else if (prompt == "password" && !passwordSent) {
      passwordSent = true;
      if (!command(Base64(password), '3', &reply)) return false;
    } else {
      // A prompt answered before, or one not known: nothing more to give.
      if (!send("*") || readReply(reply) < 0) m_broken = true;
      return false;
    }
  }
  return m_code == kAuthenticated;
}

bool CSmtpConnection::plain(const std::string& user, const std::string& password) {
  if (!command("AUTH PLAIN", '3') || m_code != kChallenge) return false;
  return command(Base64(std::string(1, '\0') + user + std::string(1, '\0') + password), '2') &&
         m_code == kAuthenticated;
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
    if (m_socket.Send(data.data(), int(data.size())) != int(data.size())) m_broken = true;
    sent = command(".", '2');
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

int CSmtpConnection::readReply(std::string& reply) {
  reply.clear();
  int code = -1;
  for (;;) {
    size_t end;
    while ((end = m_pending.find("\r\n")) == std::string::npos) {
      if (m_pending.size() + reply.size() > kLongestReply) return -1;
      char buffer[4096];
      const int received = m_socket.Receive(buffer, sizeof buffer);
      if (received <= 0) return -1;
      m_pending.append(buffer, size_t(received));
    }
    const std::string line = m_pending.substr(0, end);
    m_pending.erase(0, end + 2);
    bool last = false;
    const int lineCode = LineCode(line, last);
    // Every line of one reply carries its code.
    if (lineCode < 0 || (code >= 0 && lineCode != code)) return -1;
    code = lineCode;
    reply += reply.empty() ? line : "\n" + line;
    if (last) return code;
  }
}

bool CSmtpConnection::command(const std::string& line, char highest, std::string* reply) {
  std::string answer;
  m_code = m_broken || !send(line) ? -1 : readReply(answer);
  if (m_code < 0) m_broken = true;
  if (reply) *reply = answer;
  return !m_broken && Accepted(m_code, highest);
}

}  // namespace mailsender
