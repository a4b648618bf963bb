#include "platform/StdioFile.h"

#include <algorithm>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

namespace {

// Larger text files are not read whole.
constexpr size_t kReadLimit = size_t(1) << 30;

}  // namespace

CStdioFile::~CStdioFile() { Close(); }

BOOL CStdioFile::Open(LPCWSTR path, UINT flags, void*) {
  if (m_open || !path || !*path) return FALSE;
  const UINT access = flags & 0x3;
  m_path = ToUtf8(std::u16string_view(path));
  m_flags = flags;
  m_bytes.clear();
  m_position = 0;
  if (access == modeRead) {
    m_writing = false;
    m_open = CAtomicFile::Read(m_path, m_bytes, kReadLimit);
  } else {
    m_writing = true;
    m_open = access == modeWrite && (flags & modeCreate) && !(flags & modeNoTruncate);
  }
  return m_open ? TRUE : FALSE;
}

bool CStdioFile::Close() {
  if (!m_open) return false;
  m_open = false;
  const bool written = !m_writing || CAtomicFile::Write(m_path, m_bytes);
  m_bytes.clear();
  return written;
}

void CStdioFile::Abort() {
  m_open = false;
  m_bytes.clear();
}

void CStdioFile::Write(const void* data, UINT count) {
  if (!m_open || !m_writing || !data) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void CStdioFile::WriteText(std::string_view text) {
  if (!IsTextMode()) {
    Write(text.data(), UINT(text.size()));
    return;
  }
  std::string lines;
  lines.reserve(text.size());
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  Write(lines.data(), UINT(lines.size()));
}

void CStdioFile::WriteString(LPCWSTR text) {
  CStringA bytes;
  if (text && WideToMultiByte(std::u16string_view(text), GetAnsiCodePage(), bytes))
    WriteText(std::string_view(bytes.GetString(), size_t(bytes.GetLength())));
}

UINT CStdioFile::Read(void* data, UINT count) {
  if (!m_open || m_writing || !data) return 0;
  const size_t taken = std::min(size_t(count), m_bytes.size() - m_position);
  std::memcpy(data, m_bytes.data() + m_position, taken);
  m_position += taken;
  return UINT(taken);
}

BOOL CStdioFile::ReadString(CString& line) {
  line.Empty();
  if (!m_open || m_writing || m_position >= m_bytes.size()) return FALSE;
  const auto begin = m_bytes.begin() + std::ptrdiff_t(m_position);
  const auto end = std::find(begin, m_bytes.end(), uint8_t('\n'));
  std::string text(begin, end);
  m_position = size_t(end - m_bytes.begin()) + (end == m_bytes.end() ? 0 : 1);
  if (IsTextMode() && !text.empty() && text.back() == '\r') text.pop_back();
  MultiByteToWide(text, GetAnsiCodePage(), line);
  return TRUE;
}
