#pragma once
// One kind's records of a document build, in first-use order, each stored once.
#include <memory>
#include <string_view>
#include <vector>

#include "styles/ChCop.h"

namespace ZT4_WRITE {

template <class Record>
class CRecordTable {
public:
  // The stored record equal to the candidate; a copy of the candidate, numbered, when none is.
  const Record& FindOrAdd(const Record& candidate) {
    for (const auto& stored : m_records)
      if (stored->IsEqual(candidate)) return *stored;
    m_records.push_back(std::make_unique<Record>(candidate));
    m_records.back()->SetNumber(static_cast<LONG>(m_records.size()));
    return *m_records.back();
  }
  bool WriteAll(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
    for (const auto& record : m_records)
      if (!record->Write(context, section, indent)) return false;
    return true;
  }
  size_t Size() const { return m_records.size(); }

private:
  std::vector<std::unique_ptr<Record>> m_records;
};

}  // namespace ZT4_WRITE
