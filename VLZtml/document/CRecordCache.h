#pragma once
// The readers of one record kind by their ids, and the kind's default record.
#include <map>
#include <string>

#include "vlx/XPtr.h"

namespace ZT4 {

template <class Reader>
class CRecordCache {
public:
  // The reader of the id; the default when there is none and it is asked for.
  Reader* Get(const std::string& id, bool useDefault) const {
    auto found = m_readers.find(id);
    if (found != m_readers.end()) return found->second.get();
    return useDefault ? m_default.get() : nullptr;
  }
  // False when the id is empty or taken: the first element of an id wins.
  bool Register(const std::string& id, Reader* reader) {
    if (id.empty() || m_readers.count(id)) return false;
    m_readers.emplace(id, XPtr<Reader>(reader));
    return true;
  }
  void SetDefault(Reader* reader) { m_default = reader; }
  Reader* Default() const { return m_default.get(); }
  // In ascending id order, by code units.
  const std::map<std::string, XPtr<Reader>>& Readers() const { return m_readers; }

private:
  std::map<std::string, XPtr<Reader>> m_readers;
  XPtr<Reader> m_default;
};

}  // namespace ZT4
