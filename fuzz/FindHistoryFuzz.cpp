// A stored find history, as an embedding program hands it back: it reads to its end or raises the
// archive's end-of-file exception, and what it read stores again as it reads.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ZTViewCtrl/FindCriteria.h"
#include "platform/ArchiveData.h"

namespace {

// The bytes as a file of the archive.
class CBytesFile : public CFile {
public:
  explicit CBytesFile(std::string bytes = {}) : m_bytes(std::move(bytes)) {}
  UINT Read(void* data, UINT count) override {
    const size_t taken = std::min<size_t>(count, m_bytes.size() - m_at);
    std::memcpy(data, m_bytes.data() + m_at, taken);
    m_at += taken;
    return UINT(taken);
  }
  void Write(const void* data, UINT count) override { m_bytes.append(static_cast<const char*>(data), count); }
  void Flush() override {}
  const std::string& Bytes() const { return m_bytes; }

private:
  std::string m_bytes;
  size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBytesFile file(std::string(reinterpret_cast<const char*>(data), size));
  CArchive loading(&file, CArchive::load);
  CFindContainer history;
  bool complete = true;
  try {
    history.Serialize(loading);
  } catch (const CArchiveException& failure) {
    FuzzCheck(failure.m_cause == CArchiveException::endOfFile, "only the end of the bytes stops the reading");
    complete = false;
  }
  if (!complete) return 0;
  CBytesFile stored;
  CArchive storing(&stored, CArchive::store);
  history.Serialize(storing);
  CBytesFile again(stored.Bytes());
  CArchive reloading(&again, CArchive::load);
  CFindContainer reread;
  reread.Serialize(reloading);
  FuzzCheck(reread.GetFindCount() == history.GetFindCount(), "a stored history reads back whole");
  for (int i = 0; i < history.GetFindCount(); ++i)
    FuzzCheck(reread.GetAt(i)->IsEqual(*history.GetAt(i)), "each request reads back equal");
  return 0;
}
