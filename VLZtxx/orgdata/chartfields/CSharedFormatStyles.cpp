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

bool CSharedFormatStyles::current() {
  const uint64_t revision = s_revision.load(std::memory_order_relaxed);
  if (revision == m_revision) return true;
  m_entries.clear();
  m_looks.clear();
  m_revision = revision;
  return false;
}

XProperty* CSharedFormatStyles::Find(LONG kind, const Records& records) {
  if (!current()) return nullptr;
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

const CSharedFormatStyles::TextLook* CSharedFormatStyles::FindLook(const std::array<CDataUnknown*, 3>& records,
                                                                   LONG textAsked, LONG shadowAsked) {
  if (!current()) return nullptr;
  for (const TextLook& look : m_looks)
    if (look.records[0] == records[0] && look.records[1] == records[1] && look.records[2] == records[2] &&
        look.textAsked == textAsked && look.shadowAsked == shadowAsked)
      return &look;
  return nullptr;
}

void CSharedFormatStyles::KeepLook(const TextLook& look) {
  if (m_looks.size() == kKept) m_looks.clear();
  m_looks.push_back(look);
}

}  // namespace vlx
