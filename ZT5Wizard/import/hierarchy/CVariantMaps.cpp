// The value maps: a chained hash map of 17 buckets per value type, new associations at the head
// of their bucket, so that a walk meets them as the stored maps of earlier versions did.
#include <array>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "import/hierarchy/CVariantMap.h"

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

// The hash map itself; Key is the value and whatever else takes part in equality.
template <class Key>
class CHashMap {
public:
  template <class Hash>
  const LONG* Find(const Key& key, Hash hash) const {
    for (const auto& entry : m_buckets[hash % kBuckets])
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  template <class Hash>
  void Set(const Key& key, Hash hash, LONG value) {
    auto& bucket = m_buckets[hash % kBuckets];
    for (auto& entry : bucket)
      if (entry.first == key) {
        entry.second = value;
        return;
      }
    bucket.emplace_front(key, value);
  }
  template <class Hash>
  void Remove(const Key& key, Hash hash) {
    m_buckets[hash % kBuckets].remove_if([&](const auto& entry) { return entry.first == key; });
  }
  void ForEach(VariantMapCallback callback, LPARAM user) const {
    for (const auto& bucket : m_buckets)
      for (const auto& entry : bucket) callback(entry.second, user);
  }

private:
  std::array<std::list<std::pair<Key, LONG>>, kBuckets> m_buckets;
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
