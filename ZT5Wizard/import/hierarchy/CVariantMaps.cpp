// The value maps: a chained hash map per value type, new associations at the head of their
// bucket, so that a walk meets them as the stored maps of earlier versions did.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZT5Wizard/CVariantMap.h"

namespace {

constexpr DWORD kBuckets = 17;

struct TextKey {
  using Type = std::u16string;
  static constexpr DWORD kTag = XVariant::kText;
  static Type Of(const XVariant& value) { return value.GetText(); }
  static DWORD Hash(const Type& text) {
    DWORD hash = 0;
    for (char16_t c : text) hash = hash * 33 + c;
    return hash;
  }
};

struct MoneyKey {
  using Type = LONGLONG;
  static constexpr DWORD kTag = XVariant::kMoney;
  static Type Of(const XVariant& value) { return value.GetMoney(); }
  static DWORD Hash(Type amount) { return static_cast<DWORD>(amount) >> 4; }
};

// A double's bucket from its integer part; values beyond a 64-bit integer share bucket 0.
inline DWORD HashDouble(double value) {
  constexpr double kLimit = 9.2233720368547758e18;
  if (!(value > -kLimit && value < kLimit)) return 0;
  return static_cast<DWORD>(static_cast<LONGLONG>(value)) >> 4;
}

template <DWORD Tag>
struct DoubleKey {
  using Type = double;
  static constexpr DWORD kTag = Tag;
  static Type Of(const XVariant& value) { return value.GetDouble(); }
  static DWORD Hash(Type value) { return HashDouble(value); }
};

size_t NextPrime(size_t n) {
  for (;; ++n) {
    bool prime = n > 1;
    for (size_t d = 2; prime && d * d <= n; ++d) prime = n % d != 0;
    if (prime) return n;
  }
}

// The hash map itself; Key is the value and whatever else takes part in equality. The entries
// live in one array in insertion order, chained per bucket from the latest; the table starts at 17
// buckets and grows with its contents, so that a chain stays short however many values it holds.
template <class Key>
class CHashMap {
public:
  CHashMap() { m_heads.assign(kBuckets, kNone); }

  // Sizes the table for about that many entries ahead of filling it.
  void InitHashTable(UINT hashSize) {
    if (hashSize == 0 || hashSize == m_heads.size()) return;
    Rehash(hashSize);
  }
  const LONG* Find(const Key& key, DWORD hash) const {
    const int32_t at = FindNode(key, hash);
    return at == kNone ? nullptr : &m_nodes[at].value;
  }
  void Set(const Key& key, DWORD hash, LONG value) {
    const int32_t at = FindNode(key, hash);
    if (at != kNone) {
      m_nodes[at].value = value;
      return;
    }
    int32_t& head = m_heads[hash % m_heads.size()];
    m_nodes.push_back({key, hash, value, head});
    head = static_cast<int32_t>(m_nodes.size() - 1);
    if (++m_count > m_heads.size()) Rehash(NextPrime(2 * m_count + 1));
  }
  void Remove(const Key& key, DWORD hash) {
    int32_t* link = &m_heads[hash % m_heads.size()];
    while (*link != kNone) {
      Node& node = m_nodes[*link];
      if (node.hash == hash && node.key == key) {
        *link = node.next;
        node.next = kRemoved;
        node.key = Key();
        --m_count;
        // Removed entries keep their slots until there are more of them than live ones.
        if (m_nodes.size() > 2 * m_count + kBuckets) Rehash(m_heads.size());
        return;
      }
      link = &node.next;
    }
  }
  void ForEach(VariantMapCallback callback, LPARAM user) const {
    for (int32_t head : m_heads)
      for (int32_t at = head; at != kNone; at = m_nodes[at].next) callback(m_nodes[at].value, user);
  }

private:
  static constexpr int32_t kNone = -1, kRemoved = -2;
  struct Node {
    Key key;
    DWORD hash;
    LONG value;
    int32_t next;
  };

  int32_t FindNode(const Key& key, DWORD hash) const {
    for (int32_t at = m_heads[hash % m_heads.size()]; at != kNone; at = m_nodes[at].next)
      if (m_nodes[at].hash == hash && m_nodes[at].key == key) return at;
    return kNone;
  }
  // Relinks the live entries in insertion order, so that each bucket still meets its latest first.
  void Rehash(size_t buckets) {
    std::vector<Node> nodes;
    nodes.reserve(m_count);
    for (Node& node : m_nodes)
      if (node.next != kRemoved) nodes.push_back(std::move(node));
    m_heads.assign(buckets, kNone);
    for (size_t at = 0; at < nodes.size(); ++at) {
      int32_t& head = m_heads[nodes[at].hash % buckets];
      nodes[at].next = head;
      head = static_cast<int32_t>(at);
    }
    m_nodes = std::move(nodes);
  }
  std::vector<Node> m_nodes;
  std::vector<int32_t> m_heads;
  size_t m_count = 0;
};

template <class Traits>
class CMapT : public CVariantMap {
public:
  bool Lookup(const XVariant& key, LONG& value) const override {
    const LONG* found = nullptr;
    if (key.IsEmpty())
      found = m_empty ? &*m_empty : nullptr;
    else if (key.Tag() == Traits::kTag) {
      const auto k = Traits::Of(key);
      found = m_map.Find(k, Traits::Hash(k));
    }
    if (found) value = *found;
    return found != nullptr;
  }
  void SetAt(const XVariant& key, LONG value) override {
    if (key.IsEmpty())
      m_empty = value;
    else if (key.Tag() == Traits::kTag) {
      const auto k = Traits::Of(key);
      m_map.Set(k, Traits::Hash(k), value);
    }
  }
  void RemoveKey(const XVariant& key) override {
    if (key.IsEmpty())
      m_empty.reset();
    else if (key.Tag() == Traits::kTag) {
      const auto k = Traits::Of(key);
      m_map.Remove(k, Traits::Hash(k));
    }
  }
  void ForEach(VariantMapCallback callback, LPARAM user) const override { m_map.ForEach(callback, user); }
  void InitHashTable(UINT hashSize) override { m_map.InitHashTable(hashSize); }

private:
  CHashMap<typename Traits::Type> m_map;
  std::optional<LONG> m_empty;
};

// The tag takes part in equality, not in the bucket.
template <class Traits>
class CMultiMapT : public CVariantMultiMap {
  using TMapArg = std::pair<typename Traits::Type, LONG>;

public:
  bool Lookup(const CTaggedKey& key, LONG& value) const override {
    const LONG* found = nullptr;
    if (key.value.IsEmpty()) {
      const auto entry = m_empty.find(key.tag);
      found = entry != m_empty.end() ? &entry->second : nullptr;
    } else if (key.value.Tag() == Traits::kTag) {
      const TMapArg k{Traits::Of(key.value), key.tag};
      found = m_map.Find(k, Traits::Hash(k.first));
    }
    if (found) value = *found;
    return found != nullptr;
  }
  void SetAt(const CTaggedKey& key, LONG value) override {
    if (key.value.IsEmpty())
      m_empty[key.tag] = value;
    else if (key.value.Tag() == Traits::kTag) {
      const TMapArg k{Traits::Of(key.value), key.tag};
      m_map.Set(k, Traits::Hash(k.first), value);
    }
  }
  void RemoveKey(const CTaggedKey& key) override {
    if (key.value.IsEmpty())
      m_empty.erase(key.tag);
    else if (key.value.Tag() == Traits::kTag) {
      const TMapArg k{Traits::Of(key.value), key.tag};
      m_map.Remove(k, Traits::Hash(k.first));
    }
  }
  void ForEach(VariantMapCallback callback, LPARAM user) const override { m_map.ForEach(callback, user); }
  void InitHashTable(UINT hashSize) override { m_map.InitHashTable(hashSize); }

private:
  CHashMap<TMapArg> m_map;
  std::map<LONG, LONG> m_empty;
};

using CMapText = CMapT<TextKey>;
using CMapMoney = CMapT<MoneyKey>;
using CMapAmount = CMapT<DoubleKey<XVariant::kNumber>>;
using CMapDate = CMapT<DoubleKey<XVariant::kDate>>;
using CMultiMapText = CMultiMapT<TextKey>;
using CMultiMapMoney = CMultiMapT<MoneyKey>;
using CMultiMapAmount = CMultiMapT<DoubleKey<XVariant::kNumber>>;
using CMultiMapDate = CMultiMapT<DoubleKey<XVariant::kDate>>;

}  // namespace

CVariantMap* CreateVariantMap(EFieldType type) {
  switch (type) {
    case eftText:
    case eftName: return new CMapText;
    case eftMoney: return new CMapMoney;
    case eftAmount: return new CMapAmount;
    case eftDate: return new CMapDate;
    default: return nullptr;
  }
}

CVariantMultiMap* CreateVariantMultiMap(EFieldType type) {
  switch (type) {
    case eftText:
    case eftName: return new CMultiMapText;
    case eftMoney: return new CMultiMapMoney;
    case eftAmount: return new CMultiMapAmount;
    case eftDate: return new CMultiMapDate;
    default: return nullptr;
  }
}

UINT HashTableSizeFor(size_t count) {
  const size_t wanted = std::max<size_t>(kBuckets, count + count / 5);
  return static_cast<UINT>(std::min<size_t>(NextPrime(wanted), std::numeric_limits<int32_t>::max()));
}
