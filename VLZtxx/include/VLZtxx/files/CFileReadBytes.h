#pragma once
// A byte source over a file path, opened on first use. A compound file is offered only as its
// storage; its bytes are never read as such.
#include "VLZtxx/files/XBytes.h"
#include "platform/CString.h"

class CFileReadBytes : public XReadBytes {
public:
  CFileReadBytes(const WCHAR* path, bool openNow);
  ~CFileReadBytes() override;
  CFileReadBytes(const CFileReadBytes&) = delete;
  CFileReadBytes& operator=(const CFileReadBytes&) = delete;

  bool getStorage(IStorage** storage) override;
  long readBytes(long count, void* buffer) override;
  bool closeRead(long error) override;
  bool renewRead() override;

  const CString& GetPath() const { return m_path; }
  long GetError() const { return m_error; }

private:
  void open();
  void release();

  CString m_path;
  IStorage* m_storage = nullptr;
  int m_fd = -1;
  bool m_opened = false;
  bool m_keepOpen = false;
  long m_error = vlx::bytes::kEmpty;
};
