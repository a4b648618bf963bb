#pragma once
// A file of text or bytes in the framework's shape, for reading, or for writing a new file.
//
// A file written anew goes to its place only when it is closed: its bytes are kept until Close,
// which writes them through a temporary file beside the target (see AtomicFile.h). A failed or
// abandoned write (Abort) leaves the previous file as it was. Only whole-file reading and
// writing with modeCreate are offered; any other mode is refused.
//
// Text mode (without typeBinary) writes each LF as CR LF and reads CR LF as LF; WriteString and
// ReadString convert the text to and from the ANSI code page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CStdioFile {
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };

  CStdioFile() = default;
  CStdioFile(LPCWSTR path, UINT flags) { Open(path, flags); }
  // Closes the file, so that what was written is kept.
  virtual ~CStdioFile();
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;

  virtual BOOL Open(LPCWSTR path, UINT flags, void* exception = nullptr);
  // Writes a new file into place, or ends reading; false when the file could not be written.
  virtual bool Close();
  // Drops what was written; the target stays as it was.
  void Abort();
  bool IsOpen() const { return m_open; }

  virtual void WriteString(LPCWSTR text);
  // The next line without its end; false at the end of the file.
  BOOL ReadString(CString& line);
  void Write(const void* data, UINT count);
  UINT Read(void* data, UINT count);
  ULONGLONG GetPosition() const { return m_writing ? m_bytes.size() : m_position; }
  ULONGLONG GetLength() const { return m_bytes.size(); }

protected:
  bool IsTextMode() const { return !(m_flags & typeBinary); }
  // Multibyte text, with the text mode's line ends.
  void WriteText(std::string_view text);

private:
  std::string m_path;
  UINT m_flags = 0;
  bool m_open = false;
  bool m_writing = false;
  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
};
