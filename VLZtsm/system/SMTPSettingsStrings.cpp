#include "VLZtsm/SMTPSettingsStrings.h"

#include <string>

#include "platform/Secret.h"

namespace {

constexpr uint32_t kVersion = 1;

void PutLong(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLong(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

std::u16string View(const CString& text) { return std::u16string(text.GetString(), size_t(text.GetLength())); }

// Writes pieces while they end inside the buffer; without one it only counts.
class CRecordWriter {
public:
  CRecordWriter(uint8_t* buffer, size_t size) : m_buffer(buffer), m_size(size) {}
  bool Long(uint32_t value) {
    if (!Fits(4, false)) return false;
    if (m_buffer) PutLong(m_buffer + m_offset, value);
    m_offset += 4;
    return true;
  }
  bool Text(const std::u16string& text) {
    if (!Long(static_cast<uint32_t>(text.size())) || !Fits(text.size() * 2, false)) return false;
    for (char16_t unit : text) {
      if (m_buffer) {
        m_buffer[m_offset] = static_cast<uint8_t>(unit);
        m_buffer[m_offset + 1] = static_cast<uint8_t>(unit >> 8);
      }
      m_offset += 2;
    }
    return true;
  }
  bool Byte(uint8_t value) {
    if (!Fits(1, true)) return false;
    if (m_buffer) m_buffer[m_offset] = value;
    m_offset += 1;
    return true;
  }
  size_t Offset() const { return m_offset; }

private:
  // The end of a piece must stay below the buffer's size; the last byte may reach it.
  bool Fits(size_t length, bool last) const {
    if (!m_buffer) return true;
    const uint64_t end = uint64_t(m_offset) + length;
    return last ? end <= m_size : end < m_size;
  }
  uint8_t* m_buffer;
  size_t m_size;
  size_t m_offset = 0;
};

class CRecordReader {
public:
  CRecordReader(const uint8_t* buffer, size_t size) : m_buffer(buffer), m_size(buffer ? size : 0) {}
  bool Long(uint32_t& value) {
    if (uint64_t(m_offset) + 4 >= m_size) return false;
    value = GetLong(m_buffer + m_offset);
    m_offset += 4;
    return true;
  }
  // The count is checked against what remains before anything is allocated.
  bool Text(CString& text) {
    const size_t start = m_offset;
    uint32_t count = 0;
    if (!Long(count)) return false;
    if (uint64_t(m_offset) + uint64_t(count) * 2 >= m_size) {
      m_offset = start;
      return false;
    }
    std::u16string units(count, u'\0');
    for (uint32_t i = 0; i < count; ++i)
      units[i] = static_cast<char16_t>(m_buffer[m_offset + 2 * i] | m_buffer[m_offset + 2 * i + 1] << 8);
    m_offset += size_t(count) * 2;
    text = CString(units.c_str(), static_cast<int>(units.size()));
    return true;
  }
  bool Byte(uint8_t& value) {
    if (uint64_t(m_offset) + 1 > m_size) return false;
    value = m_buffer[m_offset++];
    return true;
  }
  size_t Offset() const { return m_offset; }

private:
  const uint8_t* m_buffer;
  size_t m_size;
  size_t m_offset = 0;
};

// The password as the record carries it: sealed, or nothing when no key can be had.
std::u16string SealedPassword(const CString& password) {
  if (password.IsEmpty()) return {};
  std::string sealed;
  if (!secret::Seal(ToUtf8(View(password)), sealed)) return {};
  return std::u16string(sealed.begin(), sealed.end());
}

}  // namespace

size_t CSMTPSettingsStrings::Write(uint8_t* buffer, size_t size) const {
  CRecordWriter out(buffer, size);
  const std::u16string password = m_rememberPassword ? SealedPassword(m_password) : std::u16string();
  (void)(out.Long(kVersion) && out.Long(static_cast<uint32_t>(m_port)) && out.Long(static_cast<uint32_t>(m_second)) &&
         out.Text(View(m_senderName)) && out.Text(View(m_senderAddress)) && out.Text(View(m_server)) &&
         out.Text(View(m_userName)) && out.Text(password) && out.Byte(m_rememberPassword ? 1 : 0));
  return out.Offset();
}

size_t CSMTPSettingsStrings::Read(const uint8_t* buffer, size_t size) {
  CRecordReader in(buffer, size);
  m_plainPassword = false;
  uint32_t version = 0, port = 0, second = 0;
  if (!in.Long(version) || !in.Long(port)) return in.Offset();
  m_port = static_cast<int32_t>(port);
  if (!in.Long(second)) return in.Offset();
  m_second = static_cast<int32_t>(second);
  CString password;
  if (!in.Text(m_senderName) || !in.Text(m_senderAddress) || !in.Text(m_server) || !in.Text(m_userName) || !in.Text(password))
    return in.Offset();
  const std::string stored = ToUtf8(View(password));
  std::string plain;
  if (secret::IsSealed(stored)) {
    // Sealed under another user's key or changed: no password rather than a wrong one.
    m_password = secret::Open(stored, plain) ? FromUtf8(plain) : CString();
  } else {
    m_password = password;
    m_plainPassword = !password.IsEmpty();
  }
  uint8_t flag = 0;
  if (in.Byte(flag)) m_rememberPassword = flag != 0;
  return in.Offset();
}
