#include "orgdata/chartfields/CSharedFormatStyles.h"

#include <utility>

namespace vlx {

namespace {

// A chart's fields and boxes take few combinations of records; more than these are not worth a search.
constexpr size_t kKept = 64;

}  // namespace

std::atomic<uint64_t> CSharedFormatStyles::s_revision{0};

CSharedFormatStyles& CSharedFormatStyles::ForThread() {
  thread_local CSharedFormatStyles table;
  return table;
}

XProperty* CSharedFormatStyles::Find(LONG kind, const Records& records) {
  if (const uint64_t revision = s_revision.load(std::memory_order_relaxed); revision != m_revision) {
    m_entries.clear();
    m_revision = revision;
    return nullptr;
  }
  // Compared pointer by pointer: the array's own comparison calls memcmp for two words.
  for (const Entry& entry : m_entries)
    if (entry.records[0] == records[0] && entry.records[1] == records[1] && entry.kind == kind) return entry.style.get();
  return nullptr;
}

XProperty* CSharedFormatStyles::Keep(LONG kind, const Records& records, XPtr<XProperty> style) {
  if (m_entries.size() == kKept) m_entries.clear();
  m_entries.push_back({kind, records, std::move(style)});
  return m_entries.back().style.get();
}

}  // namespace vlx
