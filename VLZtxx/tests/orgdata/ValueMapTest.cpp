// Value maps: case rules, defaults, re-typing keys and values, deep copies.
#include <gtest/gtest.h>

#include "VLZtxx/CMapsTo6.h"
#include "orgdata/formulas/CMapsTo6Pair.h"
#include "VLZtxx/FormulaServices.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

XVariant Text(const WCHAR* text) {
  XVariant value;
  value.SetString(text);
  return value;
}

XVariant Amount(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}

class ValueMapTest : public ::testing::Test {
protected:
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<CMapsTo6> map{new CMapsTo6(project.get())};
};

}  // namespace

TEST_F(ValueMapTest, CaseRules) {
  struct Case {
    bool matchCase;
    int count;
    bool mixedFound;
  };
  for (const Case c : {Case{false, 1, true}, Case{true, 2, false}}) {
    XPtr<CMapsTo6> m(new CMapsTo6(project.get()));
    ASSERT_TRUE(m->SetMatchCase(c.matchCase));
    EXPECT_TRUE(m->SetAt(Text(u"straße"), Text(u"low"), false));
    EXPECT_TRUE(m->SetAt(Text(u"STRASSE"), Text(u"up"), false));  // folds to the same text
    EXPECT_EQ(m->Count(), c.count) << c.matchCase;
    XVariant found;
    EXPECT_EQ(m->GetAt(Text(u"Strasse"), found, false), c.mixedFound) << c.matchCase;
    if (c.mixedFound) {
      EXPECT_EQ(std::u16string(found.GetText()), u"up");
    }
    EXPECT_FALSE(m->SetMatchCase(!c.matchCase));  // fixed once entries exist
  }
}

TEST_F(ValueMapTest, DefaultAnswersOnlyWhenAskedAndWrongTagsAreRefused) {
  EXPECT_TRUE(map->SetAt(Text(u"a"), Text(u"first"), true));
  XVariant found;
  EXPECT_FALSE(map->GetAt(Text(u"b"), found, false));
  EXPECT_TRUE(found.IsEmpty());
  EXPECT_TRUE(map->GetAt(Text(u"b"), found, true));
  EXPECT_EQ(std::u16string(found.GetText()), u"first");
  EXPECT_TRUE(map->IsDefaultKey(Text(u"A")));
  EXPECT_FALSE(map->SetAt(Amount(1.0), Text(u"x"), false));
  EXPECT_FALSE(map->SetAt(Text(u"c"), Amount(1.0), false));
  EXPECT_FALSE(map->SetAt(Text(u""), Text(u"x"), false));  // no key text
  EXPECT_EQ(map->Count(), 1);
}

TEST_F(ValueMapTest, KeysAndValuesAreRetyped) {
  map->SetAt(Text(u"12"), Text(u"$5.00"), true);
  map->SetAt(Text(u"abc"), Text(u"no money"), false);
  ASSERT_TRUE(map->SetKeyType(static_cast<EFieldSchema>(0x104), nullptr));
  EXPECT_EQ(map->Count(), 1);  // "abc" does not parse as an amount
  XVariant found;
  ASSERT_TRUE(map->GetAt(Amount(12.0), found, false));
  EXPECT_TRUE(map->IsDefaultKey(Amount(12.0)));

  map->SetAt(Amount(3.0), Text(u"none"), false);
  ASSERT_TRUE(map->SetValType(static_cast<EFieldSchema>(0x103), nullptr, nullptr));
  map->GetAt(Amount(12.0), found, false);
  ASSERT_EQ(found.Tag(), static_cast<DWORD>(XVariant::kMoney));
  EXPECT_EQ(found.GetMoney(), 50000);
  map->GetAt(Amount(3.0), found, false);
  EXPECT_TRUE(found.IsEmpty());  // did not parse as money
  EXPECT_FALSE(map->SetKeyType(static_cast<EFieldSchema>(0x109), nullptr));
  EXPECT_EQ(map->GetKeySchema(), static_cast<EFieldSchema>(0x104));

  std::vector<std::u16string> keys;
  for (CMapsTo6Pair pair(map); pair; ++pair) {
    keys.push_back(pair.KeyStr());
    EXPECT_EQ(pair.Key().Tag(), static_cast<DWORD>(XVariant::kNumber));
  }
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(ValueMapTest, AmountsBeyondMoneyBecomeEmpty) {
  map->SetValType(static_cast<EFieldSchema>(0x104), nullptr, nullptr);
  map->SetAt(Text(u"big"), Amount(1e300), false);
  map->SetValType(static_cast<EFieldSchema>(0x103), nullptr, nullptr);
  XVariant found;
  map->GetAt(Text(u"big"), found, false);
  EXPECT_TRUE(found.IsEmpty());
}

TEST_F(ValueMapTest, CopiesOwnTheirEntries) {
  map->SetMatchCase(true);
  map->SetAt(Text(u"k"), Text(u"v"), true);
  XPtr<CMapsTo6> bare = map->Copy(false), full = map->Copy(true);
  EXPECT_TRUE(bare->Empty());
  EXPECT_TRUE(bare->IsMatchCase());
  full->SetAt(Text(u"k"), Text(u"changed"), false);
  XVariant found;
  map->GetAt(Text(u"k"), found, false);
  EXPECT_EQ(std::u16string(found.GetText()), u"v");
  EXPECT_TRUE(map->CopyEx(true));
}

// A map carried into another project: the new project's map, the given types, the pairs in their
// order with the default mark, and the match-case setting.
TEST_F(ValueMapTest, ACopyForAnotherProjectKeepsPairsDefaultAndCase) {
  ASSERT_TRUE(map->SetMatchCase(true));
  ASSERT_TRUE(map->SetKeyType(static_cast<EFieldSchema>(0x104), nullptr));
  ASSERT_TRUE(map->SetAt(Amount(1), Text(u"one"), false));
  ASSERT_TRUE(map->SetAt(Amount(2), Text(u"two"), true));
  XPtr<vlx::CProject> other = NewProject(host);
  const XPtr<XValueMap> copied = XCopyValueMapTo(map.get(), other.get(), static_cast<EFieldSchema>(0x104), nullptr,
                                                 static_cast<EFieldSchema>(0x101));
  auto* copy = dynamic_cast<CMapsTo6*>(copied.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Count(), 2);
  EXPECT_EQ(DWORD(copy->GetKeySchema()), 0x104u);
  EXPECT_TRUE(copy->IsMatchCase());
  XVariant found;
  EXPECT_TRUE(copy->GetAt(Amount(1), found, false));
  EXPECT_EQ(std::u16string(found.GetText()), u"one");
  EXPECT_TRUE(copy->GetAt(Amount(7), found, true));
  EXPECT_EQ(std::u16string(found.GetText()), u"two");
  EXPECT_FALSE(XCopyValueMapTo(nullptr, other.get(), efsGeneral, nullptr, efsGeneral));
}
