#include "ZTChart/elements/chart/CDataBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "BinaryPidStore.h"
#include "tests/support/ElementFixture.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes UsedBytes(const CDataBuffer& buffer) {
  std::unique_ptr<BYTE[]> block;
  int length = 0;
  buffer.CopyBuffer(block, length);
  return Bytes(block.get(), block.get() + buffer.GetSize());
}

using CMemoryStore = CBinaryPidStore;

// One of each kind of value, as a writer of settings appends them.
void AppendSettings(CDataBuffer& buffer) {
  const int32_t number = -2;
  const BYTE flag = 1;
  const double ratio = 0.5;
  buffer.AppendData(&number, 4);
  buffer.AppendData(&flag, 1);
  buffer.AppendString(u"A\u00e9\u20ac");
  buffer.AppendData("ab", 3);
  buffer.AppendString(u"");
  buffer.AppendData(&ratio, 8);
}

const Bytes kSettingsBytes = {0xfe, 0xff, 0xff, 0xff,              // -2
                              0x01,                                // the flag
                              0x41, 0x00, 0xe9, 0x00, 0xac, 0x20, 0x00, 0x00,  // wide text
                              'a',  'b',  0x00,                    // narrow text
                              0x00, 0x00,                          // empty wide text
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xe0, 0x3f};  // 0.5

// Reads what AppendSettings wrote; false at the first read that fails.
bool ReadSettings(CDataBuffer& buffer) {
  int32_t number = 0;
  BYTE flag = 0;
  CString wide, empty(u"kept");
  std::string narrow;
  double ratio = 0;
  return buffer.ReadLong(number) && number == -2 && buffer.ReadByte(flag) && flag == 1 && buffer.ReadString(wide) &&
         wide == u"A\u00e9\u20ac" && buffer.ReadString(narrow) && narrow == "ab" && buffer.ReadString(empty) &&
         empty.IsEmpty() && buffer.ReadData(&ratio, 8) && ratio == 0.5;
}

TEST(DataBufferTest, GrowsByTheCountAndTwiceTheCapacity) {
  CDataBuffer buffer;
  EXPECT_EQ(buffer.GetCapacity(), 1024);
  const Bytes first(1000, 7), second(100, 9);
  buffer.AppendData(first.data(), 1000);
  buffer.BeginRead();
  buffer.AppendData(second.data(), 100);
  EXPECT_EQ(buffer.GetCapacity(), 2148);
  EXPECT_EQ(buffer.GetSize(), 1100);
  // Growing ended the read; the bytes moved over whole.
  BYTE byte = 0;
  EXPECT_FALSE(buffer.ReadByte(byte));
  Bytes both = first;
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(UsedBytes(buffer), both);
  std::unique_ptr<BYTE[]> block;
  int length = 0;
  buffer.CopyBuffer(block, length);
  EXPECT_EQ(length, 2148);
}

TEST(DataBufferTest, ValuesKeepTheirByteLayoutAndReadBackInOrder) {
  CDataBuffer buffer;
  AppendSettings(buffer);
  EXPECT_EQ(UsedBytes(buffer), kSettingsBytes);
  CDataBuffer copy;
  copy = buffer;
  buffer.BeginRead();
  EXPECT_TRUE(ReadSettings(buffer));
  BYTE byte = 0;
  EXPECT_FALSE(buffer.ReadByte(byte));
  // The copy owns its bytes and reads on its own.
  buffer.Clear();
  copy.BeginRead();
  EXPECT_TRUE(ReadSettings(copy));
}

TEST(DataBufferTest, ReadsFailWithoutBeginReadOrPastTheEnd) {
  CDataBuffer buffer;
  const BYTE three[] = {1, 2, 3};
  buffer.AppendData(three, 3);
  int32_t number = 99;
  EXPECT_FALSE(buffer.ReadLong(number));
  buffer.BeginRead();
  EXPECT_FALSE(buffer.ReadLong(number));
  EXPECT_EQ(number, 99);
  for (BYTE expected : three) {
    BYTE byte = 0;
    EXPECT_TRUE(buffer.ReadByte(byte));
    EXPECT_EQ(byte, expected);
  }
}

// Every prefix of a settings block fails somewhere, the failing read leaves its target alone and
// no read looks past the cut (the sanitizers watch the copy of each prefix).
TEST(DataBufferTest, ABufferCutAnywhereReadsBackAsAFailure) {
  for (size_t cut = 0; cut < kSettingsBytes.size(); ++cut) {
    const auto prefix = std::make_unique<BYTE[]>(cut + 1);
    std::copy_n(kSettingsBytes.begin(), cut, prefix.get());
    CDataBuffer buffer;
    buffer.CopyFrom(prefix.get(), static_cast<int>(cut));
    buffer.BeginRead();
    EXPECT_FALSE(ReadSettings(buffer)) << "cut at " << cut;
  }
  struct Case {
    Bytes bytes;
    bool wide;
  };
  const Case cuts[] = {{{'a', 'b'}, false}, {{'a', 0, 'b'}, true}, {{}, true}, {{}, false}};
  for (const Case& c : cuts) {
    CDataBuffer buffer;
    buffer.CopyFrom(c.bytes.data(), static_cast<int>(c.bytes.size()));
    buffer.BeginRead();
    CString wide(u"kept");
    std::string narrow = "kept";
    EXPECT_FALSE(c.wide ? buffer.ReadString(wide) : buffer.ReadString(narrow));
    EXPECT_EQ(wide, u"kept");
    EXPECT_EQ(narrow, "kept");
    // The position stayed: the bytes are still there to read.
    BYTE byte = 0;
    EXPECT_EQ(buffer.ReadByte(byte), !c.bytes.empty());
  }
}

TEST(DataBufferTest, ParameterStoreKeepsTheUsedBytes) {
  CMemoryStore store;
  CDataBuffer empty;
  store.values[{1218, -1}] = {5};
  empty.SaveData(&store, 1218, -1);
  EXPECT_EQ(store.values[std::make_pair(1218, -1)], Bytes{5});

  CDataBuffer written;
  AppendSettings(written);
  written.SaveData(&store, 1218, -1);
  EXPECT_EQ(store.values[std::make_pair(1218, -1)], kSettingsBytes);

  CDataBuffer read;
  ASSERT_TRUE(read.LoadData(&store, 1218, -1));
  EXPECT_FALSE(ReadSettings(read));
  read.BeginRead();
  EXPECT_TRUE(ReadSettings(read));

  CDataBuffer missing;
  EXPECT_FALSE(missing.LoadData(&store, 7, 0));
  EXPECT_EQ(missing.GetCapacity(), 0);
  const BYTE bytes[5] = {};
  missing.AppendData(bytes, 5);
  EXPECT_EQ(missing.GetCapacity(), 5);
}

class DataBufferProjectTest : public ::testing::Test, public elements::CTestProject {};

TEST_F(DataBufferProjectTest, ProjectParameterHoldsAByteBlock) {
  CDataBuffer empty;
  empty.SaveData(project.get(), 1300, 0);
  XVariant found;
  EXPECT_FALSE(project->GetParameterValue(1300, 0, found));

  CDataBuffer written;
  AppendSettings(written);
  written.SaveData(project.get(), 1300, 0);
  ASSERT_TRUE(project->GetParameterValue(1300, 0, found));
  ASSERT_NE(found.GetBytes(), nullptr);
  EXPECT_EQ(Bytes(found.GetBytes(), found.GetBytes() + found.GetLength()), kSettingsBytes);

  CDataBuffer read;
  ASSERT_TRUE(read.LoadData(project.get(), 1300, 0));
  read.BeginRead();
  EXPECT_TRUE(ReadSettings(read));

  XVariant number;
  number.SetDouble(3);
  project->SetParameterValue(1301, 0, number);
  EXPECT_FALSE(read.LoadData(project.get(), 1301, 0));
  EXPECT_EQ(read.GetSize(), 0);
}

}  // namespace
