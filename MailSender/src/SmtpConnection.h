#pragma once
// One SMTP session: the greeting, EHLO with the host's name, TLS (from the start on port 465,
// otherwise by STARTTLS when the server offers it; the certificate must verify for the server's
// name), AUTH LOGIN or PLAIN, one message, and QUIT.
#include <string>
#include <vector>

#include "platform/Socket.h"

namespace mailsender {

class CSmtpConnection {
public:
  // False when the server cannot be reached, does not greet with 220, refuses EHLO, or TLS
  // cannot be set up with a certificate that verifies.
  bool Connect(const std::string& server, unsigned port);
  bool IsSecured() const { return m_socket.IsTls(); }
  // LOGIN, PLAIN and CRAM-MD5 as the server names them, then LOGIN and PLAIN not yet tried;
  // CRAM-MD5 always fails. Only over TLS.
  bool Authenticate(const std::string& user, const std::string& password);
  bool SendMessage(const std::string& from, const std::vector<std::string>& recipients, const std::string& text);
  // QUIT and close; true when the server took both.
  bool Close();

private:
  bool send(const std::string& line);
  // One whole reply, its lines joined: its code, or -1 when it cannot be read or is not a reply
  // (a line that is not a code and a dash, blank or end; lines of different codes).
  int readReply(std::string& reply);
  // Sends the line and reads the reply, whose code must begin with the digit or lower; the code
  // stays in m_code.
  bool command(const std::string& line, char highest, std::string* reply = nullptr);
  // Whether the EHLO reply names the extension.
  bool offers(const std::string& keyword) const;
  // The greeting, EHLO and TLS of Connect.
  bool greet(const std::string& server, unsigned port);
  bool hello();
  bool tryMechanism(int mechanism, const std::string& user, const std::string& password);
  bool login(const std::string& user, const std::string& password);
  bool plain(const std::string& user, const std::string& password);

  CTlsContext m_tls;
  CNetSocket m_socket;
  std::string m_pending;
  // The lines of the EHLO reply after the first, upper case, without their codes.
  std::vector<std::string> m_extensions;
  int m_code = -1;  // of the last reply
  bool m_open = false;
  bool m_broken = false;  // a send or a reply failed: nothing more goes over the connection
};

}  // namespace mailsender
