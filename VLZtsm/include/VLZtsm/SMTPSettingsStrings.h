#pragma once
// The mail (SMTP) settings as one byte record, as the options store them and the mail delivery
// program receives them: version 1, the port, a second setting, five texts (each a 32-bit count
// of UTF-16 units and the units), the remember-password flag; little-endian.
//
// The password text travels sealed with the user's own key (never readable in the record); it is
// written only while the remember-password flag is set. A record from an older store that holds
// a readable password is read, and says so, so that its owner writes it back sealed.
#include <cstddef>
#include <cstdint>

#include "platform/CString.h"

class CSMTPSettingsStrings {
public:
  CString m_senderName;
  CString m_senderAddress;
  CString m_server;
  CString m_userName;
  CString m_password;
  int32_t m_port = 0;
  // Kept unchanged for the mail delivery program.
  int32_t m_second = 0;
  bool m_rememberPassword = false;

  // Without a buffer: the size the record needs. With one: the bytes written; a piece that would
  // not end inside the buffer stops the writing (the final flag may end exactly at its end).
  size_t Write(uint8_t* buffer, size_t size) const;
  // The bytes consumed; a piece that does not fit leaves it and the later fields unchanged.
  size_t Read(const uint8_t* buffer, size_t size);
  // The last Read found a password that was not sealed.
  bool HasPlainPassword() const { return m_plainPassword; }

private:
  bool m_plainPassword = false;
};
