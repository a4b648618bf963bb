#pragma once
// Maps from a field value to a 32-bit integer (a record index, an id, a counter), one kind per
// field type. A map takes keys of its own variant type and the empty value; keys of any other
// type are ignored. The multi map keeps equal values under different tags apart.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

using VariantMapCallback = void (*)(LONG value, LPARAM user);

class CVariantMap {
public:
  virtual ~CVariantMap() = default;
  virtual bool Lookup(const XVariant& key, LONG& value) const = 0;
  virtual void SetAt(const XVariant& key, LONG value) = 0;
  virtual void RemoveKey(const XVariant& key) = 0;
  // Bucket by bucket, the latest insertion of a bucket first; the empty value's entry is not visited.
  virtual void ForEach(VariantMapCallback callback, LPARAM user) const = 0;
  // The number of buckets; a map starts with 17 and grows as it fills, and a caller that knows how
  // many values are coming sizes it once (a prime about a fifth above the count).
  virtual void InitHashTable(UINT hashSize) = 0;
};

struct CTaggedKey {
  XVariant value;
  LONG tag = 0;
};

class CVariantMultiMap {
public:
  virtual ~CVariantMultiMap() = default;
  virtual bool Lookup(const CTaggedKey& key, LONG& value) const = 0;
  virtual void SetAt(const CTaggedKey& key, LONG value) = 0;
  virtual void RemoveKey(const CTaggedKey& key) = 0;
  virtual void ForEach(VariantMapCallback callback, LPARAM user) const = 0;
  virtual void InitHashTable(UINT hashSize) = 0;
};

// A hash table size for about that many values: a prime about a fifth above the count.
ZT5WIZARD_API UINT HashTableSizeFor(size_t count);

// A new empty map for text, name, money, number and date fields; none for any other type. The
// caller owns the map.
ZT5WIZARD_API CVariantMap* CreateVariantMap(EFieldType type);
ZT5WIZARD_API CVariantMultiMap* CreateVariantMultiMap(EFieldType type);
