#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "HierarchyFixture.h"
#include "ZT5Wizard/CHierarchyChanges.h"

namespace {

std::vector<BYTE> Utf16z(const std::u16string& text) {
  std::vector<BYTE> bytes;
  for (char16_t c : text) bytes.insert(bytes.end(), {BYTE(c), BYTE(c >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// The key zlib gives: its CRC-32 inverts at both ends, the key at neither.
DWORD ZlibKey(const std::vector<std::u16string>& texts) {
  uLong crc = crc32(0, nullptr, 0);
  for (const std::u16string& text : texts) {
    const std::vector<BYTE> bytes = Utf16z(text);
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
  }
  return ~static_cast<DWORD>(crc);
}

// The running CRC without inversions, stepped back over one zero byte.
DWORD StepBack(DWORD state) {
  const z_crc_t* table = get_crc_table();
  for (DWORD i = 0; i < 256; ++i)
    if ((table[i] >> 24) == (state >> 24)) return ((state ^ table[i]) << 8) | i;
  return 0;
}

DWORD Run(DWORD state, const std::vector<BYTE>& bytes) {
  const z_crc_t* table = get_crc_table();
  for (BYTE b : bytes) state = table[(state ^ b) & 0xFF] ^ (state >> 8);
  return state;
}

// An id whose key is `wanted`: a prefix, then two characters that steer the CRC there.
std::u16string IdWithKey(DWORD wanted) {
  for (char16_t first = u'a'; first <= u'z'; ++first) {
    const std::u16string prefix{u'k', first};
    std::vector<BYTE> bytes = Utf16z(prefix);
    bytes.resize(bytes.size() - 2);
    const DWORD before = Run(0xFFFFFFFF, bytes);
    DWORD beforeEnd = StepBack(StepBack(wanted));  // back over the terminator
    for (int i = 0; i < 4; ++i) beforeEnd = StepBack(beforeEnd);
    const DWORD x = beforeEnd ^ before;
    const char16_t a = char16_t(x), b = char16_t(x >> 16);
    const auto usable = [](char16_t c) { return c != 0 && (c < 0xD800 || c > 0xDFFF); };
    if (usable(a) && usable(b)) return prefix + a + b;
  }
  return {};
}

struct HierarchyChangesTest : HierarchyFixture {
  CHierarchyChanges Changes() { return CHierarchyChanges(project.get()); }
};

TEST_F(HierarchyChangesTest, KeysAreTheInvertedZlibCrcOfTheKeyTexts) {
  Records({{u"Ann", u"1", u""}, {u"Bob", u"2", u"1"}, {u"Çem", u"3é", u"2"}});
  CHierarchyChanges changes(project.get());
  changes.SetupKeyDefinition(manager.get());
  Build(&changes);
  EXPECT_EQ(static_cast<DWORD>(changes.KeyOf(Find("Bob").get())), ZlibKey({u"2", u"1"}));
  EXPECT_EQ(static_cast<DWORD>(changes.KeyOf(Find("Çem").get())), ZlibKey({u"3é", u"2"}));
  // No value contributes nothing, not even the terminator.
  EXPECT_EQ(static_cast<DWORD>(changes.KeyOf(Find("Ann").get())), ZlibKey({u"1"}));
  EXPECT_EQ(changes.KeyOf(Root()), 0);
  EXPECT_EQ(changes.KeyOf(nullptr), -1);
}

TEST_F(HierarchyChangesTest, AMapperMoveSurvivesARebuildAndIsStoredByteExact) {
  Records({{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u"1"}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), true);
  Build(&changes);
  const int32_t two = changes.KeyOf(Find("Two").get()), three = changes.KeyOf(Find("Three").get());
  const int32_t one = changes.KeyOf(Find("One").get());
  changes.RecordChanges({{Find("Two"), Find("Three"), false}}, {}, true, false, false);
  EXPECT_EQ(Tree(), "One*(Three(Two))");
  changes.Save(manager.get(), true);

  std::vector<BYTE> stored(manager->GetParamBinary(1153, 0, nullptr, -1));
  manager->GetParamBinary(1153, static_cast<LONG>(stored.size()), stored.data(), -1);
  std::vector<BYTE> expected;
  for (int32_t n : {two, three, one})
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(BYTE(static_cast<uint32_t>(n) >> shift));
  EXPECT_EQ(stored, expected);

  CHierarchyChanges again(project.get());
  again.Load(manager.get(), true);
  Build(&again);
  EXPECT_EQ(Tree(), "One*(Three(Two))");
  CHierarchyChanges withoutMapper(project.get());
  withoutMapper.Load(manager.get(), false);
  Build(&withoutMapper);
  EXPECT_EQ(Tree(), "One*(Two Three)");
}

TEST_F(HierarchyChangesTest, TheFilterTopAndLevelCutsApplyAtEveryRebuild) {
  Records({{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u"2"}, {u"Four", u"4", u"3"}, {u"Five", u"5", u"1"}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), false);
  Build(&changes);
  changes.RecordChanges({{Find("Two"), nullptr, true}}, {}, true, true, true);
  changes.AddLevelCuts({{Find("Two"), 2}});
  changes.Save(manager.get(), false);
  EXPECT_EQ(manager->GetParamBinary(1153, 0, nullptr, -1), 0) << "no mapper changes kept";
  EXPECT_EQ(manager->GetParamBinary(1146, 0, nullptr, -1), 12);
  EXPECT_EQ(manager->GetParamBinary(1211, 0, nullptr, -1), 8);

  CHierarchyChanges again(project.get());
  again.Load(manager.get(), false);
  Build(&again);
  EXPECT_EQ(Tree(), "Two*(Three)");
}

TEST_F(HierarchyChangesTest, AChangeWhoseRecordIsGoneStaysAndIsSkipped) {
  Records({{u"One", u"1", u""}, {u"Two", u"2", u"1"}, {u"Three", u"3", u"1"}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), true);
  Build(&changes);
  changes.RecordChanges({{Find("Two"), Find("Three"), false}}, {}, false, false, false);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(Find("Two").get())));
  Build(&changes);
  EXPECT_EQ(changes.GetMoves().size(), 1u);
}

TEST_F(HierarchyChangesTest, EqualKeyTextsSwitchToTheUniqueField) {
  Records({{u"Ann", u"1", u""}, {u"Bob", u"2", u"1"}, {u"Cy", u"2", u"1"}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), true);
  Build(&changes);
  EXPECT_EQ(Narrow(manager->GetParamStringW(1213, -1)), "name");
  EXPECT_EQ(changes.GetKeyDefinition().Fields(), std::vector<LONG>{name});
  EXPECT_NE(changes.KeyOf(Find("Bob").get()), changes.KeyOf(Find("Cy").get()));
}

// The unique field tells the records apart, but the keys of two of its values collide: the stored
// changes cannot be placed, so they are reported lost rather than applied to the wrong box.
TEST_F(HierarchyChangesTest, CollidingKeysOfTheUniqueFieldLoseTheStoredChanges) {
  const std::u16string collider = IdWithKey(ZlibKey({u"Ann"}));
  ASSERT_FALSE(collider.empty());
  Records({{u"Ann", u"1", u""}, {u"Bob", u"2", u"1"}, {u"Cy", u"3", u"1"}, {collider.c_str(), u"2", u"1"}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), true);
  Build(&changes);
  changes.RecordChanges({{Find("Cy"), Find("Bob"), false}}, {}, true, false, false);
  ASSERT_EQ(Children(Find("Bob").get()).size(), 1u);
  Build(&changes);
  EXPECT_EQ(changes.GetKeyDefinition().Fields(), std::vector<LONG>{name});
  EXPECT_TRUE(Children(Find("Bob").get()).empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{"1 stored hierarchy changes could not be applied"});
}

TEST_F(HierarchyChangesTest, WithoutAUniqueFieldThePersonsNameJoinsTheKey) {
  Records({{u"Ann", u"1", u""}, {u"Bob", u"2", u"1", u"x"}, {u"Bob", u"2", u"1", u"x"}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), true);
  Build(&changes);
  EXPECT_EQ(changes.GetKeyDefinition().Fields(), (std::vector<LONG>{id, reportsTo, CPositionKey::kPersonName}));
}

TEST_F(HierarchyChangesTest, KeysThatMeanTheRootOrNoPositionAreReported) {
  const std::u16string zero = IdWithKey(0), none = IdWithKey(0xFFFFFFFF);
  ASSERT_FALSE(zero.empty());
  ASSERT_FALSE(none.empty());
  ASSERT_EQ(ZlibKey({zero}), 0u);
  Records({{u"Ann", zero.c_str(), u""}, {u"Bob", none.c_str(), u""}, {u"Cy", u"3", u""}});
  CHierarchyChanges changes(project.get());
  changes.Load(manager.get(), true);
  Build(&changes);
  EXPECT_EQ(Messages(), std::vector<std::string>{"2 positions cannot be found again after a rebuild"});
}

}  // namespace
