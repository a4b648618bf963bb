#pragma once
// The cached records of one class by the hash of the values they match on, each hash's records in
// key order, so that the first equal record is found without visiting the others. It follows the
// container: told of every record attached, moved or let go, and cleared when the container is
// emptied. A record attached during a read or a copy (a bulk update) still takes its values: it
// waits unhashed until a search outside one.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "charts/formats/CDataCached.h"

namespace vlx {

class CRecordIndex {
public:
  // The record was attached under its key, taking the place of any other there.
  void Add(CDataCached* record);
  // The record left its key (dropped or moved).
  void Remove(CDataCached* record, LONG key);
  // The first record in key order that matches the property, whose hash is given; settle: the
  // waiting records have their values now.
  CDataCached* Find(XProperty* property, size_t hash, bool settle);
  void Clear();

  // A count of the records that came to, moved in or left any index, or were filled anew or freed:
  // an answer of Find, in any project, holds while the count stays.
  static std::uint64_t Changes() { return s_changes.load(std::memory_order_relaxed); }
  static void NoteChange() { s_changes.fetch_add(1, std::memory_order_relaxed); }

private:
  using Bucket = std::map<LONG, CDataCached*>;
  struct Place {
    CDataCached* record;
    Bucket* bucket;
  };

  void settle();
  // The first record of the bucket below the key limit that matches, whose key becomes the limit.
  static CDataCached* firstMatch(const Bucket& bucket, XProperty* property, LONG& limit);
  void erase(Bucket::iterator entry, Bucket& bucket);

  std::unordered_map<size_t, Bucket> m_buckets;
  Bucket m_waiting;
  std::unordered_map<LONG, Place> m_places;

  static inline std::atomic<std::uint64_t> s_changes{0};
};

}  // namespace vlx
