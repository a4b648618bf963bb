#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ZT5Wizard/CVariantMap.h"
#include "vlx/XVariant.h"

namespace {

XVariant Text(const WCHAR* text) {
  XVariant value;
  value.SetString(text);
  return value;
}
XVariant Number(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}
XVariant Date(double date) {
  XVariant value;
  value.Reset(XVariant::kDate);
  value.SetDouble(date);
  return value;
}
XVariant Money(LONGLONG amount) {
  XVariant value;
  value.SetMoney(amount);
  return value;
}

std::vector<LONG> Walk(const CVariantMap& map) {
  std::vector<LONG> seen;
  map.ForEach([](LONG value, LPARAM user) { reinterpret_cast<std::vector<LONG>*>(user)->push_back(value); },
              reinterpret_cast<LPARAM>(&seen));
  return seen;
}

TEST(VariantMapTest, EachFieldTypeHasItsMap) {
  for (int type = -1; type <= 8; ++type) {
    const bool has = type >= 1 && type <= 6 && type != eftPicture;
    std::unique_ptr<CVariantMap> map(CreateVariantMap(static_cast<EFieldType>(type)));
    std::unique_ptr<CVariantMultiMap> multi(CreateVariantMultiMap(static_cast<EFieldType>(type)));
    EXPECT_EQ(map != nullptr, has) << type;
    EXPECT_EQ(multi != nullptr, has) << type;
  }
}

// Which keys a map of each type tells apart, and which of another type it ignores.
TEST(VariantMapTest, KeysOfTheMapsOwnTypeOnly) {
  struct Case {
    EFieldType type;
    XVariant stored;
    XVariant other;  // a different key of the same type
    XVariant foreign;
  };
  const Case cases[] = {
      {eftText, Text(u"Smith"), Text(u"smith"), Number(1)},
      {eftName, Text(u"Ann"), Text(u"Ann "), Money(1)},
      {eftMoney, Money(10000), Money(10001), Number(10000)},
      {eftAmount, Number(1.0), Number(1.0000001), Text(u"1")},
      {eftDate, Date(45000.5), Date(45000.25), Number(45000.5)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CVariantMap> map(CreateVariantMap(c.type));
    map->SetAt(c.stored, 7);
    map->SetAt(c.foreign, 8);
    LONG found = 0;
    EXPECT_TRUE(map->Lookup(c.stored, found)) << c.type;
    EXPECT_EQ(found, 7);
    EXPECT_FALSE(map->Lookup(c.other, found)) << c.type;
    EXPECT_FALSE(map->Lookup(c.foreign, found)) << c.type;
    EXPECT_EQ(Walk(*map), std::vector<LONG>{7}) << c.type;
    map->RemoveKey(c.stored);
    EXPECT_FALSE(map->Lookup(c.stored, found)) << c.type;
  }
}

TEST(VariantMapTest, TheEmptyValueIsKeptApartAndNotWalked) {
  std::unique_ptr<CVariantMap> map(CreateVariantMap(eftAmount));
  const XVariant empty;
  LONG found = 0;
  EXPECT_FALSE(map->Lookup(empty, found));
  map->SetAt(empty, 3);
  map->SetAt(Number(2), 4);
  ASSERT_TRUE(map->Lookup(empty, found));
  EXPECT_EQ(found, 3);
  EXPECT_EQ(Walk(*map), std::vector<LONG>{4});
  map->RemoveKey(empty);
  EXPECT_FALSE(map->Lookup(empty, found));
}

TEST(VariantMapTest, AWalkGoesByBucketsLatestFirst) {
  std::unique_ptr<CVariantMap> map(CreateVariantMap(eftAmount));
  // 1.0 and 1.0000001 share bucket 0 (their integer part over 16); 16 lands in bucket 1.
  map->SetAt(Number(16), 1);
  map->SetAt(Number(1.0), 2);
  map->SetAt(Number(1.0000001), 3);
  map->SetAt(Number(1.0), 4);  // replaces in place
  EXPECT_EQ(Walk(*map), (std::vector<LONG>{3, 4, 1}));
}

// A map grown far past its first 17 buckets still walks bucket by bucket, latest first; removed
// keys are gone and the rest stay found, in maps sized ahead and in maps left to grow.
TEST(VariantMapTest, AGrownMapKeepsItsWalkOrderAndEveryKey) {
  for (const UINT sized : {0u, HashTableSizeFor(1000), 1u}) {
    std::unique_ptr<CVariantMap> map(CreateVariantMap(eftAmount));
    if (sized) map->InitHashTable(sized);
    for (LONG v = 0; v < 1000; ++v) map->SetAt(Number(v), v);
    // Once grown, the values v share the bucket v / 16.
    std::vector<LONG> expected;
    for (LONG bucket = 0; bucket * 16 < 1000; ++bucket)
      for (LONG v = std::min<LONG>(1000, bucket * 16 + 16) - 1; v >= bucket * 16; --v) expected.push_back(v);
    EXPECT_EQ(Walk(*map), expected) << sized;
    for (LONG v = 0; v < 1000; v += 3) map->RemoveKey(Number(v));
    LONG found = -1;
    for (LONG v = 0; v < 1000; ++v) {
      EXPECT_EQ(map->Lookup(Number(v), found), v % 3 != 0) << v;
      if (v % 3 != 0) EXPECT_EQ(found, v);
    }
    EXPECT_EQ(Walk(*map).size(), 666u) << sized;
  }
  std::unique_ptr<CVariantMap> text(CreateVariantMap(eftText));
  text->InitHashTable(HashTableSizeFor(50000));
  for (LONG v = 0; v < 50000; ++v) text->SetAt(Text(FromUtf8(std::to_string(v)).GetString()), v);
  LONG found = -1;
  ASSERT_TRUE(text->Lookup(Text(u"49999"), found));
  EXPECT_EQ(found, 49999);
  EXPECT_FALSE(text->Lookup(Text(u"50000"), found));
}

TEST(VariantMapTest, NumbersBeyondAnIntegerStillMap) {
  std::unique_ptr<CVariantMap> map(CreateVariantMap(eftAmount));
  map->SetAt(Number(1e300), 1);
  map->SetAt(Number(-1e300), 2);
  LONG found = 0;
  ASSERT_TRUE(map->Lookup(Number(-1e300), found));
  EXPECT_EQ(found, 2);
}

TEST(VariantMapTest, AMultiMapKeepsTagsApart) {
  std::unique_ptr<CVariantMultiMap> map(CreateVariantMultiMap(eftAmount));
  map->SetAt({Number(5), 1}, 10);
  map->SetAt({Number(5), 2}, 20);
  map->SetAt({XVariant(), 1}, 30);
  LONG found = 0;
  ASSERT_TRUE(map->Lookup({Number(5), 2}, found));
  EXPECT_EQ(found, 20);
  EXPECT_FALSE(map->Lookup({Number(5), 3}, found));
  EXPECT_FALSE(map->Lookup({XVariant(), 2}, found));
  ASSERT_TRUE(map->Lookup({XVariant(), 1}, found));
  EXPECT_EQ(found, 30);
  map->RemoveKey({Number(5), 1});
  EXPECT_FALSE(map->Lookup({Number(5), 1}, found));
  EXPECT_TRUE(map->Lookup({Number(5), 2}, found));
}

}  // namespace
