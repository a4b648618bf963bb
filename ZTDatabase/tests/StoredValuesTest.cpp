#include <gtest/gtest.h>

#include "DbTestFixture.h"

namespace {

using StoredValuesTest = DbTest;

// A text of the length whose characters tell where they stand.
CString Letters(int length, int shift = 0) {
  CString text;
  for (int i = 0; i < length; ++i) text += static_cast<WCHAR>(u'a' + (i + shift) % 26);
  return text;
}

struct PieceCase {
  const char* what;
  std::vector<int> writes;  // lengths written one after the other
  std::vector<int> pieces;  // lengths of the pieces stored at the end, by Order
};

const PieceCase kPieceCases[] = {
    {"a long value", {600}, {255, 255, 90}},
    {"a shorter value over a longer one", {600, 300}, {255, 45}},
    {"exactly one piece", {255}, {255}},
    {"one character more", {256}, {255, 1}},
    {"the empty value", {0}, {0}},
    {"a value past 16384 characters", {20000}, [] {
       std::vector<int> pieces(78, 255);
       pieces.push_back(110);
       return pieces;
     }()},
};

std::vector<int> Lengths(const std::vector<std::string>& pieces) {
  std::vector<int> lengths;
  for (const std::string& piece : pieces) lengths.push_back(static_cast<int>(piece.size()));
  return lengths;
}

TEST_P(StoredValuesTest, TemplateValuesAreKeptInPiecesAndReadBackWhole) {
  auto manager = Open();
  for (const PieceCase& test : kPieceCases) {
    SCOPED_TRACE(test.what);
    CDbPidMgrExt writer(manager.get());
    LONG id = 0;
    CString last;
    for (size_t i = 0; i < test.writes.size(); ++i) {
      last = Letters(test.writes[i], static_cast<int>(i));
      writer.PutParamStringW(1018, last, -1);
      id = writer.WriteTemplate(id, u"pieces");
      ASSERT_GT(id, 0);
    }
    EXPECT_EQ(Lengths(Texts("SELECT \"sAttrValue\" FROM \"TemplatesAttr\" WHERE \"TemplateID\" = " + std::to_string(id) +
                            " ORDER BY \"Order\"")),
              test.pieces);
    CDbPidMgrExt reader(manager.get());
    reader.SetTemplateId(id);
    EXPECT_EQ(reader.GetParamStringW(1018, -1), last);
    EXPECT_EQ(manager->GetParamValueW(id, 1018, -1), last);
  }
}

TEST_P(StoredValuesTest, DefaultSettingsAreKeptInPiecesAndReadBackWhole) {
  auto manager = Open();
  int adapter = 0;
  for (const PieceCase& test : kPieceCases) {
    SCOPED_TRACE(test.what);
    const CString name = FromUtf8("Adapter" + std::to_string(++adapter));
    CDbPidMgrExt holder(manager.get());
    CString last;
    for (size_t i = 0; i < test.writes.size(); ++i) {
      last = Letters(test.writes[i], static_cast<int>(i));
      holder.PutParamStringW(2, last, -1, name);
    }
    EXPECT_EQ(Lengths(Texts("SELECT \"sAttrValue\" FROM \"DefaultSettingsAttr\" a JOIN \"DefaultSettings\" d ON a.\"DefaultSettingsID\" = d.\"ID\" "
                            "WHERE d.\"Adapter\" = '" + ToUtf8(name.str()) + "' ORDER BY \"Order\"")),
              test.pieces);
    EXPECT_EQ(CDbPidMgrExt(manager.get()).GetParamStringW(2, -1, name), last);
  }
}

TEST_P(StoredValuesTest, CacheOnlyIdsNeverReachTheDatabase) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(10001, u"kept in memory", -1);
  holder.PutParamStringW(1018, u"Root", -1);
  const LONG id = holder.WriteTemplate(0, u"cache");
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count("TemplatesAttr", "\"AttrID\" = 10001"), 0);
  EXPECT_EQ(Count("TemplatesAttr", "\"AttrID\" = 1018"), 1);
}

TEST_P(StoredValuesTest, IndexMinusOneReadsEveryIndexOfTheId) {
  auto manager = Open();
  CDbPidMgrExt holder(manager.get());
  holder.PutParamStringW(1063, u"first", 0);
  holder.PutParamStringW(1063, u"second", 1);
  const LONG id = holder.WriteTemplate(0, u"lists");
  ASSERT_GT(id, 0);
  EXPECT_EQ(ToUtf8(manager->GetParamValueW(id, 1063, -1).str()), "firstsecond");
  EXPECT_EQ(ToUtf8(manager->GetParamValueW(id, 1063, 1).str()), "second");
  CString value;
  EXPECT_TRUE(manager->GetParamValueW(nullptr, 1063, value, id, -1));
  EXPECT_EQ(ToUtf8(value.str()), "firstsecond");

  EXPECT_TRUE(manager->WriteParamValue(u"", id, 1063, 0));
  EXPECT_EQ(ToUtf8(manager->GetParamValueW(id, 1063, -1).str()), "second");
  EXPECT_EQ(Count("TemplatesAttr", "\"lAttrValue\" = 0"), 0) << "an empty value leaves no row";
}

INSTANTIATE_TEST_SUITE_P(Backends, StoredValuesTest, AllBackends(), BackendName);

TEST(TabStringTest, EscapesAndRestoresTheFiveCharacters) {
  struct Case {
    const char16_t* plain;
    const char16_t* stored;
  };
  const Case cases[] = {
      {u"a b", u"a\\sb"},
      {u"\\n", u"\\\\n"},
      {u"\t\n\r \\x\\", u"\\t\\n\\r\\s\\\\x\\\\"},
      {u"plain", u"plain"},
      {u"", u""},
  };
  for (const Case& test : cases) {
    CString text = test.plain;
    XZTDbMgr::PrepareTabString(text, false);
    EXPECT_EQ(text, CString(test.stored));
    XZTDbMgr::PrepareTabString(text, true);
    EXPECT_EQ(text, CString(test.plain));
  }
  // Texts the encoding never makes still decode to something.
  for (const char16_t* odd : {u"\\q", u"end\\", u"\\"}) {
    CString text = odd;
    XZTDbMgr::PrepareTabString(text, true);
    EXPECT_EQ(text, CString(odd));
  }
}

TEST(TabStringTest, ConditionTextsDoubleTheirQuotes) {
  EXPECT_EQ(XZTDbMgr::GetWhereString(u"O'Brien"), CString(u"='O''Brien'"));
}

}  // namespace
