#include "CXResLoader.h"

bool CXResLoader::loadBuf(LPCWSTR name, LPCWSTR type, HMODULE module) {
  releaseBuffer();
  if (!module) module = AfxFindResourceHandle(name, type);
  HRSRC const resource = module ? FindResource(module, name, type) : nullptr;
  const DWORD size = SizeofResource(module, resource);
  const auto* bytes = static_cast<const BYTE*>(size ? LockResource(LoadResource(module, resource)) : nullptr);
  if (!bytes) return false;
  m_buffer.assign(bytes, bytes + size);
  return true;
}
