#pragma once
// The COM byte stream, with the calls the engine makes of it, and the two streams behind it:
// one in memory and one over a file. Streams are counted: they start with one reference and
// delete themselves on the last Release.
#include <atomic>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

enum STREAM_SEEK : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };
// A write that found no room left on the medium.
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);

class IStream {
public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Reads up to `size` bytes at the position; fewer at the end. `read` may be null.
  virtual HRESULT Read(void* data, ULONG size, ULONG* read) = 0;
  // Writes at the position, growing the stream when needed. `written` may be null.
  virtual HRESULT Write(const void* data, ULONG size, ULONG* written) = 0;
  // A position before the start fails with E_INVALIDARG; one past the end is allowed.
  virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) = 0;
  virtual HRESULT SetSize(ULONGLONG size) = 0;
  // Makes what was written durable; a stream in memory has nothing to do.
  virtual HRESULT Commit(DWORD /*flags*/) { return S_OK; }

protected:
  virtual ~IStream() = default;
};

class CCountedStream : public IStream {
public:
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) override;

protected:
  virtual ULONGLONG size() const = 0;
  ULONGLONG m_position = 0;

private:
  std::atomic<ULONG> m_refs{1};
};

class CMemoryStream final : public CCountedStream {
public:
  static IStream* Create() { return new CMemoryStream; }
  static IStream* Create(std::vector<BYTE> bytes);

  HRESULT Read(void* data, ULONG size, ULONG* read) override;
  HRESULT Write(const void* data, ULONG size, ULONG* written) override;
  HRESULT SetSize(ULONGLONG size) override;

private:
  CMemoryStream() = default;
  ULONGLONG size() const override { return m_bytes.size(); }
  std::vector<BYTE> m_bytes;
};

class CFileStream final : public CCountedStream {
public:
  enum EMode { eRead, eReadWrite, eCreate };
  // Null when the file cannot be opened; eCreate makes the file or empties it.
  static IStream* Open(const CString& path, EMode mode);

  HRESULT Read(void* data, ULONG size, ULONG* read) override;
  HRESULT Write(const void* data, ULONG size, ULONG* written) override;
  HRESULT SetSize(ULONGLONG size) override;
  // Syncs the file to its disk.
  HRESULT Commit(DWORD flags) override;

private:
  explicit CFileStream(int fd) : m_fd(fd) {}
  ~CFileStream() override;
  ULONGLONG size() const override;
  int m_fd;
};
