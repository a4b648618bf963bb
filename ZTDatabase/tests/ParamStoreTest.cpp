#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DbTestFixture.h"

namespace {

// A holder without a database: working values over the built-in defaults.
class CMemoryHolder : public CDbPidMgrExt {
public:
  CMemoryHolder() : CDbPidMgrExt(nullptr) {}
};

TEST(ParamStoreTest, AnAbsentValueReadsAsNothingOfEachType) {
  CMemoryHolder holder;
  const int pid = 1018;  // no default
  EXPECT_EQ(holder.GetParamStringW(pid, -1), CString());
  EXPECT_EQ(holder.GetParamStringA(pid, -1), CStringA());
  EXPECT_EQ(holder.GetParamLong(pid, -1), 0);
  EXPECT_EQ(holder.GetParamDouble(pid, -1), 0.0);
  EXPECT_TRUE(holder.GetParamBool(pid, -1));
  EXPECT_FALSE(holder.IsPidExists(pid, -1));
  EXPECT_EQ(holder.GetParamBinary(pid, 0, nullptr, -1), 0);
  EXPECT_EQ(holder.GetPidSource(), PidSourceDefault);
}

TEST(ParamStoreTest, BuiltInDefaultsAnswerUntilTheRunSetsOrRemovesAValue) {
  CMemoryHolder holder;
  struct Case {
    int pid;
    LONG index;
    const char16_t* text;
  };
  for (const Case& test : {Case{1124, 0, u"8.5"}, Case{1124, 1, u"11.0"}, Case{1136, 0, u"1"}, Case{1136, 1, u"1"},
                           Case{1002, -1, u"UNICODE"}, Case{1007, -1, u"\t;, "}, Case{1011, -1, u"\"\"''[](){}<>"},
                           Case{1016, -1, u"-1"}, Case{1159, -1, u""}, Case{1136, -1, u""}}) {
    EXPECT_EQ(holder.GetParamStringW(test.pid, test.index), CString(test.text)) << test.pid << " at " << test.index;
    EXPECT_EQ(holder.GetPidSource(), PidSourceDefault);
  }
  EXPECT_DOUBLE_EQ(holder.GetParamDouble(1124, 1), 11.0);
  EXPECT_TRUE(holder.IsPidExists(1002, -1));

  holder.PutParamStringW(1002, u"ANSI", -1);
  EXPECT_EQ(holder.GetParamStringW(1002, -1), CString(u"ANSI"));
  EXPECT_EQ(holder.GetPidSource(), PidSourceWorking);
  holder.PutParamStringW(1002, nullptr, -1);
  EXPECT_EQ(holder.GetParamStringW(1002, -1), CString());
  EXPECT_EQ(holder.GetPidSource(), PidSourceRemoved);
  holder.Clear();
  EXPECT_EQ(holder.GetParamStringW(1002, -1), CString(u"UNICODE"));
}

TEST(ParamStoreTest, TypedValuesAreKeptAsTheirTexts) {
  CMemoryHolder holder;
  holder.PutParamLong(1016, -42, -1);
  holder.PutParamDouble(1206, 2.5, -1);
  holder.PutParamBool(1153, false, -1);
  holder.PutParamBool(1164, true, -1);
  holder.PutParamStringA(1025, "caf\xe9", -1);
  holder.PutParamStringW(1026, u"\u20ac", -1);
  EXPECT_EQ(holder.GetParamStringW(1016, -1), CString(u"-42"));
  EXPECT_EQ(holder.GetParamLong(1016, -1), -42);
  EXPECT_EQ(holder.GetParamStringW(1206, -1), CString(u"2.500000"));
  EXPECT_EQ(holder.GetParamDouble(1206, -1), 2.5);
  EXPECT_EQ(holder.GetParamStringW(1153, -1), CString(u"0"));
  EXPECT_FALSE(holder.GetParamBool(1153, -1));
  EXPECT_EQ(holder.GetParamStringW(1164, -1), CString(u"1"));
  EXPECT_EQ(holder.GetParamStringW(1025, -1), CString(u"caf\u00e9"));
  EXPECT_EQ(holder.GetParamStringA(1026, -1), CStringA("\xac"));
  holder.PutParamStringW(1016, u"  +7 boxes", -1);
  EXPECT_EQ(holder.GetParamLong(1016, -1), 7);
  EXPECT_EQ(holder.GetParamDouble(1016, -1), 7.0);
}

TEST(ParamStoreTest, ByteBlocksAreKeptInAscii85) {
  struct Case {
    std::vector<BYTE> bytes;
    const char16_t* text;
  };
  const Case cases[] = {
      {{}, u""},
      {{0, 0, 0, 0}, u"z"},
      {{1, 2}, u"!$$"},
      {{0, 0, 0, 0, 1}, u"z!\""},
      {{0xff, 0xff, 0xff, 0xff, 0, 0, 0}, u"s8W-!!!!!"},
  };
  for (const Case& test : cases) {
    CMemoryHolder holder;
    holder.PutParamBinary(1015, static_cast<LONG>(test.bytes.size()), test.bytes.data(), -1);
    EXPECT_EQ(holder.GetParamStringW(1015, -1), CString(test.text));
    const LONG size = holder.GetParamBinary(1015, 0, nullptr, -1);
    EXPECT_EQ(size, static_cast<LONG>(test.bytes.size()));
    std::vector<BYTE> back(size + 1, 0xee);
    EXPECT_EQ(holder.GetParamBinary(1015, size, back.data(), -1), size);
    back.resize(size);
    EXPECT_EQ(back, test.bytes);
  }
}

using StoredParamTest = DbTest;

TEST_P(StoredParamTest, ReadingATemplateDropsStoredDefaultsExceptThePageOrientation) {
  auto manager = Open();
  CDbPidMgrExt writer(manager.get());
  writer.PutParamStringW(1002, u"UNICODE", -1);
  writer.PutParamStringW(1068, u"0", -1);
  writer.PutParamStringW(1018, u"Root\tBox", -1);
  const BYTE bytes[] = {9, 0, 0, 0, 0, 0, 7};
  writer.PutParamBinary(1015, sizeof bytes, bytes, -1);
  const LONG id = writer.WriteTemplate(0, u"defaults");
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count("TemplatesAttr"), 4);

  CDbPidMgrExt reader(manager.get());
  reader.SetTemplateId(id);
  EXPECT_EQ(reader.GetParamStringW(1002, -1), CString(u"UNICODE"));
  EXPECT_EQ(reader.GetPidSource(), PidSourceDefault);
  EXPECT_EQ(Count("TemplatesAttr", "\"AttrID\" = 1002"), 0);
  EXPECT_EQ(reader.GetParamStringW(1068, -1), CString(u"0"));
  EXPECT_EQ(reader.GetPidSource(), PidSourceDatabase);
  EXPECT_EQ(Count("TemplatesAttr", "\"AttrID\" = 1068"), 1);
  EXPECT_EQ(reader.GetParamStringW(1018, -1), CString(u"Root\tBox"));
  EXPECT_EQ(reader.GetPidSource(), PidSourceDatabase);
  reader.GetParamStringW(1018, -1);
  EXPECT_EQ(reader.GetPidSource(), PidSourceWorking) << "a template value is read once per run";
  std::vector<BYTE> back(reader.GetParamBinary(1015, 0, nullptr, -1));
  ASSERT_EQ(back.size(), sizeof bytes);
  reader.GetParamBinary(1015, static_cast<LONG>(back.size()), back.data(), -1);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), bytes));

  reader.PutParamStringW(1018, nullptr, -1);
  EXPECT_EQ(reader.WriteTemplate(id, u"defaults"), id);
  EXPECT_EQ(Count("TemplatesAttr", "\"AttrID\" = 1018"), 0) << "a value removed in the run leaves the template";
}

TEST_P(StoredParamTest, APublishShortcutListsWithThePublishKinds) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.SetAdapterName(u"Publisher");
  holder.PutParamLong(1145, 8, -1);
  ASSERT_TRUE(holder.WritePublishShortcut(u"PDF of the board", 8, u"C:/Board.ztx", u"c:/board.pdf"));
  ShortcutsList shortcuts;
  manager->GetShortcutList(shortcuts, EIPTarget(10));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  const ShortcutsRecord& row = shortcuts.GetAt(0);
  EXPECT_EQ(ToUtf8(row.m_Title.str()), "PDF of the board");
  EXPECT_EQ(ToUtf8(row.m_InputSourceName.str()), "C:/Board.ztx") << "paths keep their letter case";
  EXPECT_EQ(ToUtf8(row.m_Adapter.str()), "Publisher");
  EXPECT_EQ(ToUtf8(manager->GetTemplateName(row.m_TemplateID).str()), "Template<PDF of the board>");
  CDbPidMgrExt replay(manager.get());
  replay.SetTemplateId(row.m_TemplateID);
  EXPECT_EQ(replay.GetParamLong(1145, -1), 8);
  // The same source in other letters is the same shortcut.
  ASSERT_TRUE(holder.WritePublishShortcut(u"PDF of the board", 8, u"c:/BOARD.ztx", u"c:/board.pdf"));
  ShortcutsList again;
  manager->GetShortcutList(again, EIPTarget(10));
  ASSERT_EQ(again.GetCount(), 1u);
  EXPECT_EQ(ToUtf8(again.GetAt(0).m_InputSourceName.str()), "C:/Board.ztx");
}

TEST_P(StoredParamTest, PasswordsAreNeverStoredInClear) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.SetAdapterName(u"Odbc");
  holder.PutParamStringW(1069, u"hunter2 ftp", -1);
  holder.PutParamStringW(1160, u"hunter2 file", -1);
  const LONG id = holder.WriteTemplate(0, u"secrets");
  ASSERT_GT(id, 0);
  holder.PutParamStringW(1108, u"hunter2 logon", -1, u"Odbc");

  EXPECT_EQ(Count("TemplatesAttr", "\"sAttrValue\" LIKE '%hunter2%'"), 0);
  EXPECT_EQ(Count("DefaultSettingsAttr", "\"sAttrValue\" LIKE '%hunter2%'"), 0);
  if (IsSqliteFile()) {
    manager.reset();
    std::ifstream file(SqlitePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("hunter2"), std::string::npos);
    EXPECT_EQ(bytes.find(std::string("h\0u\0n\0t\0e\0r\0", 12)), std::string::npos);
    manager = Open();
  }
  CDbPidMgrExt reader(manager.get());
  reader.SetTemplateId(id);
  EXPECT_EQ(reader.GetParamStringW(1069, -1), CString(u"hunter2 ftp"));
  EXPECT_EQ(reader.GetParamStringW(1160, -1), CString(u"hunter2 file"));
  EXPECT_EQ(reader.GetParamStringW(1108, -1, u"Odbc"), CString(u"hunter2 logon"));
}

TEST_P(StoredParamTest, APasswordAnOlderStoreKeptInClearIsSealedOnReading) {
  auto manager = Open();
  CDbPidMgrExt writer(manager.get());
  writer.PutParamStringW(1018, u"Root", -1);
  const LONG id = writer.WriteTemplate(0, u"old");
  ASSERT_TRUE(manager->WriteParamValue(u"old\\spass", id, 1098, -1));
  ASSERT_TRUE(manager->PutParamValueW(u"Odbc", 1108, u"old\\slogon", 0, -1));

  CDbPidMgrExt reader(manager.get());
  reader.SetTemplateId(id);
  EXPECT_EQ(reader.GetParamStringW(1098, -1), CString(u"old pass"));
  EXPECT_EQ(reader.GetParamStringW(1108, -1, u"Odbc"), CString(u"old logon"));
  // A sealed value's random text may hold "old" in any case, and LIKE ignores case.
  const char* inClear = "\"sAttrValue\" LIKE '%old%' AND \"sAttrValue\" NOT LIKE 'ztsecret1:%'";
  EXPECT_EQ(Count("TemplatesAttr", inClear), 0);
  EXPECT_EQ(Count("DefaultSettingsAttr", inClear), 0);
  EXPECT_EQ(Count("TemplatesAttr", "\"AttrID\" = 1098 AND \"sAttrValue\" LIKE 'ztsecret1:%'"), 1);

  CDbPidMgrExt again(manager.get());
  again.SetTemplateId(id);
  EXPECT_EQ(again.GetParamStringW(1098, -1), CString(u"old pass"));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoredParamTest, AllBackends(), BackendName);

}  // namespace
