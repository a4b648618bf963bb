#pragma once
// The byte source and byte sink that every project-file reader and writer works on. Failures
// are recorded as Windows system error codes, so callers can hand them on as the last error.
#include "platform/Types.h"

class IStorage;

namespace vlx::bytes {
constexpr LONG kEmpty = 4306;        // nothing opened yet
constexpr LONG kFileNotFound = 2;    // a file to read cannot be opened
constexpr LONG kAccessDenied = 5;    // a file to write cannot be created
constexpr LONG kWriteFault = 29;     // fewer bytes written than asked
constexpr LONG kReadFault = 30;      // a read or a rewind failed
constexpr LONG kHandleEof = 38;      // end of data: no error for the close operations
constexpr LONG kFlushFailed = 0x00030205;
}  // namespace vlx::bytes

class XReadBytes {
public:
  // Compound storage is not offered by the sources of this library.
  virtual bool getStorage(IStorage** storage) {
    if (storage) *storage = nullptr;
    return false;
  }
  virtual long readBytes(long count, void* buffer) = 0;
  // The given error is recorded unless one is; true when none is recorded.
  virtual bool closeRead(long error) = 0;
  virtual bool renewRead() = 0;
  virtual ~XReadBytes() = default;
};

class XSaveBytes {
public:
  virtual bool getStorage(IStorage** storage) {
    if (storage) *storage = nullptr;
    return false;
  }
  virtual bool saveBytes(long count, const void* data) = 0;
  // Commits and closes; true when no error is recorded.
  virtual bool closeSave(long error) = 0;
  virtual ~XSaveBytes() = default;
};
