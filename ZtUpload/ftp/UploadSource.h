#pragma once
// What an upload reads its bytes from: a local file or a buffer in memory.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/CString.h"
#include "platform/Types.h"

class CUploadSource {
public:
  virtual ~CUploadSource() = default;
  virtual bool IsOpen() const = 0;
  virtual DWORD Length() const = 0;
  // Up to size bytes; 0 at the end, -1 when reading failed.
  virtual int Read(char* buffer, int size) = 0;
};

// A local file; it is not open when the path names a folder or nothing.
class CFileSource : public CUploadSource {
public:
  explicit CFileSource(const CString& path) {
    const std::string name = ToUtf8(path.str());
    struct stat info {};
    if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    m_file = std::fopen(name.c_str(), "rb");
    m_length = static_cast<DWORD>(info.st_size);
  }
  ~CFileSource() override {
    if (m_file) std::fclose(m_file);
  }
  CFileSource(const CFileSource&) = delete;
  CFileSource& operator=(const CFileSource&) = delete;
  bool IsOpen() const override { return m_file != nullptr; }
  DWORD Length() const override { return m_length; }
  int Read(char* buffer, int size) override {
    const int count = static_cast<int>(std::fread(buffer, 1, size, m_file));
    return count == 0 && std::ferror(m_file) ? -1 : count;
  }

private:
  std::FILE* m_file = nullptr;
  DWORD m_length = 0;
};

class CMemorySource : public CUploadSource {
public:
  CMemorySource(const BYTE* data, DWORD length) : m_data(data), m_length(length) {}
  bool IsOpen() const override { return m_data != nullptr; }
  DWORD Length() const override { return m_length; }
  int Read(char* buffer, int size) override {
    const DWORD count = std::min<DWORD>(static_cast<DWORD>(size), m_length - m_offset);
    std::memcpy(buffer, m_data + m_offset, count);
    m_offset += count;
    return static_cast<int>(count);
  }

private:
  const BYTE* m_data;
  DWORD m_length;
  DWORD m_offset = 0;
};
