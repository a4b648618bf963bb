#include "CStreamMgrImp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// A stream over one element of the storage; while it lives the element counts as open.
class CElementStream final : public CCountedStream {
public:
  explicit CElementStream(std::shared_ptr<CStreamMgrImp::Element> element) : m_element(std::move(element)) {
    m_element->open = true;
  }

  HRESULT Read(void* data, ULONG size, ULONG* read) override {
    const auto& bytes = m_element->bytes;
    const ULONG count = m_position >= bytes.size() ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(size, bytes.size() - m_position));
    if (count) std::memcpy(data, bytes.data() + m_position, count);
    m_position += count;
    if (read) *read = count;
    return count == size ? S_OK : S_FALSE;
  }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    auto& bytes = m_element->bytes;
    try {
      if (m_position + size > bytes.size()) bytes.resize(m_position + size);
    } catch (const std::bad_alloc&) {
      if (written) *written = 0;
      return STG_E_INSUFFICIENTMEMORY;
    }
    if (size) std::memcpy(bytes.data() + m_position, data, size);
    m_position += size;
    if (written) *written = size;
    return S_OK;
  }
  HRESULT SetSize(ULONGLONG size) override {
    try {
      m_element->bytes.resize(size);
    } catch (const std::exception&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
  }

private:
  ~CElementStream() override { m_element->open = false; }
  ULONGLONG size() const override { return m_element->bytes.size(); }
  std::shared_ptr<CStreamMgrImp::Element> m_element;
};

}  // namespace

IZtStreamMgr* g_fnCreateStreamMgr() { return new (std::nothrow) CStreamMgrImp; }

std::string CStreamMgrImp::StreamName(unsigned id, bool alternate) {
  char name[24];
  std::snprintf(name, sizeof name, "%llx", static_cast<unsigned long long>(id) + (alternate ? 0x100000000ull : 0));
  return name;
}

IStream* CStreamMgrImp::createStream(int& id, bool alternate) {
  const unsigned issued = ++m_lastId;
  id = 0;
  try {
    auto element = std::make_shared<Element>();
    IStream* stream = new CElementStream(element);
    m_storage[StreamName(issued, alternate)] = std::move(element);
    id = static_cast<int>(issued);
    return stream;
  } catch (const std::exception&) {
    return nullptr;
  }
}

IStream* CStreamMgrImp::Open(const std::string& name) {
  const auto found = m_storage.find(name);
  if (found == m_storage.end() || found->second->open) return nullptr;
  return new (std::nothrow) CElementStream(found->second);
}

IStream* CStreamMgrImp::openStream(unsigned id) {
  IStream* stream = Open(StreamName(id, false));
  return stream ? stream : Open(StreamName(id, true));
}

HRESULT CStreamMgrImp::deleteStream(unsigned id, bool alternateToo) {
  HRESULT hr = m_storage.erase(StreamName(id, false)) ? S_OK : STG_E_FILENOTFOUND;
  if (hr == STG_E_FILENOTFOUND && alternateToo) hr = m_storage.erase(StreamName(id, true)) ? S_OK : STG_E_FILENOTFOUND;
  return hr;
}
