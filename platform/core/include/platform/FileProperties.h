#pragma once
// What the desktop's file properties show of a file, and the descriptive texts written beside its
// contents in the file's user extended attributes (the place desktop file managers read them).
#include <ctime>
#include <optional>
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"

struct CFileFacts {
  uint64_t size = 0;
  // The birth time only where the file system keeps one.
  std::optional<std::time_t> created;
  std::time_t modified = 0;
  std::time_t accessed = 0;
  // Not writable by the user.
  bool readOnly = false;
  // The name starts with ".".
  bool hidden = false;
};

// False when the file cannot be examined.
bool GetFileFacts(const CString& path, CFileFacts& facts);

// The file opened for writing its user attributes, locked against other writers of them while
// open. A file that is missing, not writable or locked leaves the writer closed, and writing then
// does nothing; so does a file system that keeps no user attributes.
class CUserAttributeWriter {
public:
  explicit CUserAttributeWriter(const CString& path);
  ~CUserAttributeWriter();
  CUserAttributeWriter(const CUserAttributeWriter&) = delete;
  CUserAttributeWriter& operator=(const CUserAttributeWriter&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  // The name without its "user." namespace is refused; the text is stored as UTF-8.
  bool Write(const std::string& name, const CString& text);

private:
  int m_fd = -1;
};
