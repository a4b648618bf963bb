#pragma once
// A binary file in the framework's shape over our streams.
//
// A file opened with modeCreate is written to a temporary file beside the target. Close makes it
// durable, renames it over the target and syncs the folder; a failed write, Abort, or destruction
// without Close removes the temporary, so the previous file stays byte for byte. The temporary
// gets the target's permissions (a new file those of the umask). A scratch file (modeScratch),
// which only the program reads back, is written in place instead, without those syncs. Failures
// of Read, Write, Seek, Flush and Close throw CFileException.
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"

class IStream;

class CFileException {
public:
  enum ECause { none = 0, genericException = 1, fileNotFound = 2, badPath = 3, accessDenied = 5, diskFull = 13 };
  explicit CFileException(int cause = none, const CString& fileName = CString()) : m_cause(cause), m_strFileName(fileName) {}

  int m_cause;
  CString m_strFileName;
};

class CFile {
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    modeCreate = 0x1000,
    modeScratch = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Reads an existing file, or writes a new one (modeCreate); FALSE with the cause in error.
  virtual BOOL Open(LPCWSTR path, UINT flags, CFileException* error = nullptr);
  virtual UINT Read(void* data, UINT count);
  virtual void Write(const void* data, UINT count);
  // Where the next read or write starts, from the beginning, the current place or the end; gives
  // back the new place.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  virtual void Flush();
  // Puts a written file in its place.
  virtual void Close();
  // Drops what was written; never throws.
  virtual void Abort();
  CString GetFilePath() const { return m_path; }
  bool IsOpen() const { return m_stream != nullptr; }

protected:
  // The stream the temporary file is written through (referenced; the file releases it).
  virtual IStream* CreateWriter(const CString& tempPath);

private:
  void Release();

  IStream* m_stream = nullptr;
  CString m_path;
  std::string m_temp;
};
