#include "charts/formats/CRecordIndex.h"

#include <limits>

namespace vlx {

void CRecordIndex::Add(CDataCached* record) {
  NoteChange();
  const LONG key = record->GetKey();
  if (const auto it = m_places.find(key); it != m_places.end()) Remove(it->second.record, key);
  m_waiting[key] = record;
  m_places[key] = Place{record, &m_waiting};
}

void CRecordIndex::Remove(CDataCached* record, LONG key) {
  const auto it = m_places.find(key);
  if (it == m_places.end() || it->second.record != record) return;
  NoteChange();
  erase(it->second.bucket->find(key), *it->second.bucket);
}

void CRecordIndex::erase(Bucket::iterator entry, Bucket& bucket) {
  m_places.erase(entry->first);
  bucket.erase(entry);
}

void CRecordIndex::Clear() {
  NoteChange();
  m_buckets.clear();
  m_waiting.clear();
  m_places.clear();
}

CDataCached* CRecordIndex::Find(XProperty* property, size_t hash, bool settle) {
  if (settle && !m_waiting.empty()) this->settle();
  constexpr LONG kAll = std::numeric_limits<LONG>::max();
  const auto bucket = m_buckets.find(hash);
  LONG limit = kAll;
  CDataCached* found = bucket == m_buckets.end() ? nullptr : firstMatch(bucket->second, property, limit);
  if (m_waiting.empty()) return found;
  CDataCached* waiting = firstMatch(m_waiting, property, limit);
  return waiting ? waiting : found;
}

void CRecordIndex::settle() {
  NoteChange();
  for (auto entry = m_waiting.begin(); entry != m_waiting.end(); entry = m_waiting.begin()) {
    CDataCached* const record = entry->second;
    const LONG key = entry->first;
    m_waiting.erase(entry);
    Bucket& bucket = m_buckets[record->MatchHash()];
    bucket.emplace(key, record);
    m_places[key] = Place{record, &bucket};
  }
}

CDataCached* CRecordIndex::firstMatch(const Bucket& bucket, XProperty* property, LONG& limit) {
  for (auto entry = bucket.begin(); entry != bucket.end() && entry->first < limit; ++entry)
    if (entry->second->MatchesProp(property)) {
      limit = entry->first;
      return entry->second;
    }
  return nullptr;
}

}  // namespace vlx
