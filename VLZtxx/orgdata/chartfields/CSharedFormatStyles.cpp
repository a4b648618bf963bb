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
  for (const Entry& entry : m_entries)
    if (entry.kind == kind && entry.records == records) return entry.style.get();
  return nullptr;
}

XProperty* CSharedFormatStyles::Keep(LONG kind, const Records& records, XPtr<XProperty> style) {
  if (m_entries.size() == kKept) m_entries.clear();
  m_entries.push_back({kind, records, std::move(style)});
  return m_entries.back().style.get();
}

}  // namespace vlx
