#pragma once
// A copy of one binary resource of a module, found along the resource chain when no module is
// given.
#include <vector>

#include "platform/ResModule.h"
#include "platform/Stream.h"

class CXResLoader {
public:
  CXResLoader() = default;
  virtual ~CXResLoader() { releaseBuffer(); }
  CXResLoader(const CXResLoader&) = delete;
  CXResLoader& operator=(const CXResLoader&) = delete;

  // False, with no buffer, when the resource is missing or empty.
  bool loadBuf(LPCWSTR name, LPCWSTR type, HMODULE module);
  // The resource itself, here its bytes (loadBuf); the pictures load from them. Numbers are
  // passed as integer resource names.
  virtual bool load(LPCWSTR name, LPCWSTR type, HMODULE module) { return loadBuf(name, type, module); }
  bool load(UINT id, LPCWSTR type, HMODULE module) { return load(MAKEINTRESOURCE(id), type, module); }
  bool load(UINT id, UINT type, HMODULE module) { return load(MAKEINTRESOURCE(id), MAKEINTRESOURCE(type), module); }
  void releaseBuffer() { m_buffer = {}; }
  // The resource's bytes; null when empty.
  const BYTE* getHBufer() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }
  operator const BYTE*() const { return getHBufer(); }
  DWORD getSize() const { return DWORD(m_buffer.size()); }

protected:
  // A picture read from the resource through a memory stream that takes the buffer over; null
  // when the resource cannot be loaded.
  template <class Picture>
  Picture* loadPicture(LPCWSTR name, LPCWSTR type, HMODULE module) {
    if (!loadBuf(name, type, module)) return nullptr;
    IStream* stream = CMemoryStream::Create(std::move(m_buffer));
    m_buffer = {};
    Picture* picture = Picture::FromStream(stream, FALSE);
    stream->Release();
    return picture;
  }

private:
  std::vector<BYTE> m_buffer;
};
