// The viewer format's bytes: ASCII85, packed integers, the object stream, the head and the user
// list of its protection.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "VLZtxx/files/Ascii85.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "files/CSaveStorage.h"
#include "files/ObjectStream.h"
#include "files/PackedInt.h"
#include "files/Protection.h"
#include "charts/rules/CClampingItem.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

std::vector<BYTE> Codes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

// Records what a decoded stream hands to its storage.
struct CLog : vlx::XStorage {
  bool BeginObject(LONG c, LONG o, bool) override { return log += "(" + std::to_string(c) + ":" + std::to_string(o), true; }
  void PutValue(LONG key, const void* data, LONG count) override {
    log += " " + std::to_string(key) + "#" + std::to_string(count);
    if ((key & 15) == 3) log += "'" + ToUtf8(std::u16string(static_cast<const char16_t*>(data), count)) + "'";
  }
  void EndObject(LONG, LONG, bool) override { log += ")"; }
  std::string log;
};

}  // namespace

TEST(ViewerFormatTest, Ascii85Vectors) {
  const struct {
    std::string in;
    std::vector<BYTE> out;
  } cases[] = {
      {"abc", {43, 66, 62, 72}},
      {"abcd", {64, 58, 69, 95, 87}},
      {"abcde", {64, 58, 69, 95, 87, 34, 49}},
      {"a", {34, 45}},
      {std::string(4, '\0'), {'z'}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string text;
    nsPID::Ascii85Encode(c.in.data(), c.in.size(), text);
    EXPECT_EQ(Codes(text), c.out) << c.in;
    std::string back(nsPID::Ascii85Decode(text.c_str(), 0, nullptr), '\0');
    if (!back.empty()) nsPID::Ascii85Decode(text.c_str(), back.size(), back.data());
    EXPECT_EQ(back, c.in);
  }
  EXPECT_EQ(nsPID::Ascii85Decode("z!!!!!", 0, nullptr), 8u);
  BYTE small[2];
  EXPECT_EQ(nsPID::Ascii85Decode("@:E_W", sizeof small, small), 2u);
}

TEST(ViewerFormatTest, PackedIntegerVectors) {
  const struct {
    LONG value;
    std::vector<BYTE> bytes;
  } cases[] = {{-64, {0xFF}},          {-1, {0xC0}},
               {0, {0x80, 0x00}},      {16383, {0xBF, 0xFF}},
               {16384, {0, 0, 0, 0}},  {16384 + 0x3FFFFFFF, {0x3F, 0xFF, 0xFF, 0xFF}}};
  for (const auto& c : cases) {
    std::vector<BYTE> out;
    EXPECT_TRUE(GV5::PutPacked(out, c.value));
    EXPECT_EQ(out, c.bytes) << c.value;
  }
  std::vector<BYTE> none;
  EXPECT_FALSE(GV5::PutPacked(none, -65));
  EXPECT_TRUE(none.empty());
}

TEST(ViewerFormatTest, ObjectStreamNarrowsTextsAndReadsThemBack) {
  GV5::CSaveStorage storage(15, u"Zentara 7.0");
  storage.BeginObject(500, 1, true);
  storage.PutValue(0x13, u"Hallo", 5);
  storage.PutValue(0x23, u"Ω", 1);
  storage.PutValue(0x33, u"", 0);
  storage.PutValue(0x43, u"ÿaĀ", 3);  // a wide unit after narrow ones
  storage.PutValue(-1, nullptr, 0);
  storage.EndObject(500, 1, true);
  const std::vector<BYTE> bytes(storage.Bytes().begin(), storage.Bytes().end());
  const std::vector<BYTE> head = {0x81, 0xF4, 0x80, 0x01, 0x80, 0x10 - 63 + 0x8B /*key 0x1B*/};
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), std::vector<BYTE>(head.begin(), head.begin() + 4));
  CLog log;
  EXPECT_EQ(GV5::DecodeObjectStream(bytes.data(), bytes.size(), log), 0);
  EXPECT_EQ(log.log, "(500:1 19#5'Hallo' 35#1'Ω' 51#0'' 67#3'ÿaĀ' -1#0)");
}

// A storage written to directly shows just the bytes written, not the room it grew ahead of
// them, and taking them leaves it empty.
TEST(ViewerFormatTest, ObjectStreamShowsOnlyTheBytesWritten) {
  GV5::CSaveStorage storage(15, u"");
  storage.BeginObject(500, 1, true);
  storage.PutValue(-1, nullptr, 0);
  storage.EndObject(500, 1, true);
  const std::vector<BYTE> written = {0x81, 0xF4, 0x80, 0x01, 0xFF, 0xC0, 0xC0};
  EXPECT_EQ(std::vector<BYTE>(storage.Bytes().begin(), storage.Bytes().end()), written);
  EXPECT_EQ(storage.TakeBytes(), written);
  EXPECT_TRUE(storage.Bytes().empty());
}

// A four-byte or packed value reads back as it was written, at the edges of the short packed forms
// of its key and number too, in an object at the top as in one below it.
TEST(ViewerFormatTest, FourByteAndPackedValuesReadBackAtTheEdgesOfThePackedForms) {
  struct CValues : vlx::XStorage {
    bool BeginObject(LONG, LONG, bool) override { return true; }
    void PutValue(LONG key, const void* data, LONG) override {
      if (key != -1) read.emplace_back(key, *static_cast<const LONG*>(data));
    }
    void EndObject(LONG, LONG, bool) override {}
    std::vector<std::pair<LONG, LONG>> read;
  };
  const struct {
    LONG key, value;
  } cases[] = {{0x14, 0x01020304}, {16436, -1},    {16452, 7},      // keys of one, two and four bytes
               {0x1A, -64},        {0x1A, 16383}, {0x1A, 16384},  // numbers at the edges
               {0x1A, -1},         {16394, 0},     {16458, 99999}};
  for (const auto& c : cases)
    for (const bool below : {false, true}) {
      GV5::CSaveStorage storage(15, u"");
      storage.BeginObject(500, 1, true);
      if (below) {
        storage.PutValue(-1, nullptr, 0);
        storage.BeginObject(501, 2, true);
      }
      storage.PutValue(c.key, &c.value, 0);
      storage.PutValue(-1, nullptr, 0);
      if (below) storage.EndObject(501, 2, true);
      storage.EndObject(500, 1, true);
      CValues values;
      const std::vector<BYTE> bytes(storage.Bytes().begin(), storage.Bytes().end());
      EXPECT_EQ(GV5::DecodeObjectStream(bytes.data(), bytes.size(), values), 0);
      EXPECT_EQ(values.read, (std::vector<std::pair<LONG, LONG>>{{c.key, c.value}})) << c.key << (below ? " below" : " at the top");
    }
}

// An object written in one call, a run of two such objects of consecutive keys in one call, and an
// object whose values go in one call, are the same bytes as their begins, values, closes and ends
// called one by one, for values in and out of the quick forms, at the top and below another object.
TEST(ViewerFormatTest, AnObjectOfValuesInOneCallWritesWhatItsCallsWrite) {
  using Values = std::vector<vlx::CKeptValue>;
  const std::vector<Values> cases = {
      {}, {{0x54, 2}, {0x64, 0}}, {{0x54, 3}, {0x64, 5}, {0x74, 3}}, {{0x1A, 5}, {0x2A, -64}, {0x34, 7}}, {{0x1A, 16384}, {16458, -65}, {0x14, -1}}};
  const auto bytesOf = [](const GV5::CSaveStorage& storage) { return std::vector<BYTE>(storage.Bytes().begin(), storage.Bytes().end()); };
  // Each child of the run has the case's values.
  const auto valuesOf = [](const void* owner, LONG, vlx::CKeptValue* into) {
    const Values& values = *static_cast<const Values*>(owner);
    std::copy(values.begin(), values.end(), into);
    return values.size();
  };
  for (const auto& values : cases)
    for (const bool below : {false, true}) {
      GV5::CSaveStorage one(15, u""), calls(15, u""), run(15, u""), runCalls(15, u""), valueRun(15, u"");
      for (GV5::CSaveStorage* storage : {&one, &calls, &run, &runCalls, &valueRun})
        if (below) {
          storage->BeginObject(500, 1, true);
          storage->PutValue(-1, nullptr, 0);
        }
      const auto callOneByOne = [&](GV5::CSaveStorage& storage, LONG key) {
        storage.BeginObject(501, key, true);
        for (const vlx::CKeptValue& value : values) storage.PutValue(value.key, &value.value, 0);
        storage.PutValue(-1, nullptr, 0);
        storage.EndObject(501, key, true);
      };
      one.PutValueObject(501, 7, values.data(), values.size());
      callOneByOne(calls, 7);
      run.PutKeptChildren({501, 7, 2, &values, valuesOf});
      callOneByOne(runCalls, 7);
      callOneByOne(runCalls, 8);
      valueRun.BeginObject(501, 7, true);
      valueRun.PutValues(values.data(), values.size());
      valueRun.PutValue(-1, nullptr, 0);
      valueRun.EndObject(501, 7, true);
      EXPECT_EQ(bytesOf(one), bytesOf(calls)) << values.size() << (below ? " below" : " at the top");
      EXPECT_EQ(bytesOf(run), bytesOf(runCalls)) << values.size() << (below ? " below" : " at the top");
      EXPECT_EQ(bytesOf(valueRun), bytesOf(calls)) << values.size() << (below ? " below" : " at the top");
    }
}

// The flag is read before every begin and end; the question is put at the first of them and then
// every so many, and its yes stops the stream there.
TEST(ViewerFormatTest, AStopComesBeforeTheStepAtWhichItIsSeen) {
  GV5::CSaveStorage storage(15, u"Zentara 7.0");
  storage.BeginObject(500, 1, true);
  storage.PutValue(-1, nullptr, 0);
  for (LONG child = 501; child <= 503; ++child) {
    storage.BeginObject(child, 1, true);
    storage.PutValue(-1, nullptr, 0);
    storage.EndObject(child, 1, true);
  }
  storage.EndObject(500, 1, true);
  const std::vector<BYTE> bytes(storage.Bytes().begin(), storage.Bytes().end());

  // The storage raises the flag when the object of this class begins, as a reader's does.
  struct CFlagging : CLog {
    bool BeginObject(LONG c, LONG o, bool output) override {
      stopped = stopped || c == raiseAt;
      return CLog::BeginObject(c, o, output);
    }
    LONG raiseAt = 0;
    bool stopped = false;
  };
  struct Asked {
    int count = 0;
    int yesFrom = 0;  // the asking that first answers yes; 0 for never
  };
  const auto ask = [](void* context) {
    auto* asked = static_cast<Asked*>(context);
    ++asked->count;
    return asked->yesFrom && asked->count >= asked->yesFrom;
  };
  const struct {
    LONG raiseAt;
    size_t every;
    int yesFrom;
    int result;
    std::string log;
    int askings;
  } cases[] = {
      {0, 64, 0, 0, "(500:1 -1#0(501:1 -1#0)(502:1 -1#0)(503:1 -1#0))", 1},
      {500, 64, 0, 11, "(500:1 -1#0", 1},
      {502, 64, 0, 11, "(500:1 -1#0(501:1 -1#0)(502:1 -1#0", 1},
      {0, 3, 2, 11, "(500:1 -1#0(501:1 -1#0)", 2},  // asked before steps 1 and 4
      {0, 0, 3, 11, "(500:1 -1#0(501:1 -1#0", 3},   // 0 asks at every step
  };
  for (const auto& c : cases) {
    CFlagging log;
    log.raiseAt = c.raiseAt;
    Asked asked;
    asked.yesFrom = c.yesFrom;
    const GV5::StopQuery stop{&log.stopped, ask, &asked, c.every};
    EXPECT_EQ(GV5::DecodeObjectStream(bytes.data(), bytes.size(), log, stop), c.result) << c.log;
    EXPECT_EQ(log.log, c.log);
    EXPECT_EQ(asked.count, c.askings) << c.log;
  }
}

TEST(ViewerFormatTest, DamagedObjectStreamsFailCleanly) {
  const std::vector<std::vector<BYTE>> damaged = {
      {},                                         // nothing
      {0x81, 0xF4, 0x80, 0x01},                   // no end of values
      {0x81, 0xF4, 0x80, 0x01, 0x4F},             // top bits 01
      {0x81, 0xF4, 0x80, 0x01, 0x80, 0x0C, 0xC0}, // type 11 without bytes (key 0x4B - 63)
      {0x81, 0xF4, 0x80, 0x01, 0x80, 0x02, 0x80, 0x40},  // a count beyond the end
      {0xC0, 0xC0},                               // an end without its object
  };
  for (const auto& bytes : damaged) {
    CLog log;
    EXPECT_EQ(GV5::DecodeObjectStream(bytes.data(), bytes.size(), log), 180);
  }
}

TEST(ViewerFormatTest, HeaderlessStreamOpens) {
  std::vector<BYTE> bytes = {'g', 'v', '5', 0};
  GV5::CSaveStorage storage(7, u"");
  CHost host;
  XPtr<vlx::CProject> source = NewProject(host);
  ASSERT_TRUE(storage.Save(static_cast<XProject*>(source.get()), 0x700F2));
  bytes.insert(bytes.end(), storage.Bytes().begin(), storage.Bytes().end());
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes readSource(stream);
  stream->Release();
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProject(&opened, &host, &readSource, eflAny, nullptr), 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(CTrace::Of(opened.get()), CTrace::Of(static_cast<XProject*>(source.get())));
}

// A second object under the same owner, class and id would merge its values into the first,
// whether the ids came in rising order so far or not.
TEST(ViewerFormatTest, DuplicateObjectIdIsRefused) {
  const auto directory = [](GV5::CSaveStorage& storage, LONG id) {
    const std::u16string name = u"Directory " + FromUtf8(std::to_string(id)).str();
    storage.BeginObject(vlx::kIndexClass, id, true);
    storage.PutValue(3, name.data(), static_cast<LONG>(name.size()));
    storage.PutValue(-1, nullptr, 0);
    storage.EndObject(vlx::kIndexClass, id, true);
  };
  const struct {
    std::vector<LONG> ids;
    bool twice;
  } cases[] = {{{7, 8}, false}, {{7, 7}, true}, {{8, 7}, false}, {{8, 7, 8}, true}, {{7, 9, 8, 9}, true}, {{9, 7, 8}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ids));
    GV5::CSaveStorage storage(7, u"");
    storage.BeginObject(vlx::kProjectClass, 0, true);
    storage.PutValue(-1, nullptr, 0);
    for (const LONG id : c.ids) directory(storage, id);
    storage.EndObject(vlx::kProjectClass, 0, true);
    std::vector<BYTE> bytes = {'g', 'v', '5', 0};
    bytes.insert(bytes.end(), storage.Bytes().begin(), storage.Bytes().end());
    IStream* stream = CMemoryStream::Create(bytes);
    CStreamReadBytes readSource(stream);
    stream->Release();
    CHost host;
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProject(&opened, &host, &readSource, eflAny, nullptr), c.twice ? 180 : 0);
    EXPECT_EQ(static_cast<bool>(opened), !c.twice);
  }
}

TEST(ViewerFormatTest, UserListMatchesWholeEntriesOnly) {
  const CString list(u"anna\rrose\rbert\rtulpe\r");
  const struct {
    const char16_t* typed;
    bool match;
  } cases[] = {{u"anna\rrose\r", true},  {u"bert\rtulpe\r", true}, {u"anna\rrose2\r", false},
               {u"Anna\rrose\r", false}, {u"rose\rbert\r", false}, {u"", false},
               {u"anna\rrose", false}};
  for (const auto& c : cases) EXPECT_EQ(ztxcrypt::MatchUserList(list, CString(c.typed)), c.match) << ToUtf8(c.typed);
}

// A viewer file protected by a list of four users and their passwords.
static void SaveUserListFile(const std::u16string& file) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  Fill(project.get());
  XVariant list;
  list.SetString(u"anna\rrose\rbert\rtulpe\r");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, list);
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
}

TEST(ViewerFormatTest, UserListFileOpensForAListedUser) {
  CTempFolder folder;
  const std::u16string file = folder.File("users.glx");
  ASSERT_NO_FATAL_FAILURE(SaveUserListFile(file));
  CProjectFileInfo info;
  EXPECT_EQ(XGetProjectFileInfo(&info, file.c_str(), 0xFF), 0);
  EXPECT_EQ(info.flags & 0xF0, 0x30u);
  for (const auto& [typed, code] : {std::pair<const char*, int>{"bert\rtulpe\r", 0}, {"bert\rrose\r", 200}}) {
    CPasswordHost reader(typed);
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProjectFile(&opened, &reader, file.c_str(), eflAny, ettNone), code);
  }
}

TEST(ViewerFormatTest, WithoutACommandLinePasswordTheDialogAsksUntilAListedUserTypes) {
  CTempFolder folder;
  const std::u16string file = folder.File("users.glx");
  ASSERT_NO_FATAL_FAILURE(SaveUserListFile(file));
  const struct {
    std::vector<CString> typed;
    const char* given;
    int code, tried;
    size_t shown;
  } cases[] = {
      {{CString(u"bert\rrose\r"), CString(u"bert\rtulpe\r")}, "", 0, 2, 1},  // a wrong try, then the right one
      {{CString(u"bert\rrose\r")}, "", 200, 1, 1},                           // then Cancel
      {{CString(u"bert\rtulpe\r")}, "bert\rrose\r", 200, 0, 0},              // the command line is tried alone
  };
  for (const auto& c : cases) {
    CScriptedPrompt user(c.typed);
    CPasswordHost reader(c.given);
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProjectFile(&opened, &reader, file.c_str(), eflAny, ettNone), c.code) << c.tried;
    EXPECT_EQ(user.tried, c.tried);
    EXPECT_EQ(user.modes, std::vector<int>(c.shown, 0x30));
  }
}

// Before 7.0 the groups held their criteria: the project's group keeps its id; a chart rule
// follows the criteria of its group's condition, or a new one under a name of its own.
TEST(ViewerFormatTest, OlderStreamsGiveEachGroupItsOwnCriteria) {
  GV5::CSaveStorage storage(eflViewer6, u"");
  const std::vector<BYTE> kept = {1, 2, 3}, other = {4, 5};
  const auto group = [&storage](LONG id, const std::vector<BYTE>& condition) {
    storage.BeginObject(vlx::kRefGroupClass, id, true);
    storage.PutValue(3, u"G", 1);
    storage.PutValue(17, condition.data(), static_cast<LONG>(condition.size()));
    storage.EndObject(vlx::kRefGroupClass, id, true);
  };
  const auto rule = [&](LONG id, const std::vector<BYTE>& condition) {
    const BYTE on = 1;
    storage.BeginObject(vlx::kClampingItemClass, id, true);
    storage.PutValue(vlx::CClampingItem::kFlagsValue, &on, 1);
    group(id, condition);
    storage.EndObject(vlx::kClampingItemClass, id, true);
  };
  const auto open = [&storage](LONG classId, LONG id) { storage.BeginObject(classId, id, true); };
  const auto close = [&storage](LONG classId, LONG id) { storage.EndObject(classId, id, true); };
  open(vlx::kProjectClass, 0);
  group(1, kept);
  open(vlx::kScenarioClass, 1), open(vlx::kHierarchyClass, 1), open(vlx::kClampingClass, 1);
  rule(7, kept);
  rule(8, other);
  close(vlx::kClampingClass, 1), close(vlx::kHierarchyClass, 1), close(vlx::kScenarioClass, 1);
  close(vlx::kProjectClass, 0);
  std::vector<BYTE> bytes = {'g', 'v', '5', 0};
  bytes.insert(bytes.end(), storage.Bytes().begin(), storage.Bytes().end());
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes readSource(stream);
  stream->Release();
  CHost host;
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProject(&opened, &host, &readSource, eflAny, nullptr), 0);
  auto* project = dynamic_cast<vlx::CDataUnknown*>(opened.get());
  // Each criteria by its name, with whether its rule is on.
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  ASSERT_TRUE(opened->GetScenario(1, &scenario) && scenario->GetHierarchy(1, &hierarchy));
  XPtr<XDataUnknown> clamping;
  ASSERT_TRUE(dynamic_cast<vlx::CDataUnknown*>(hierarchy.get())->GetSubObject(vlx::kClampingClass, 1, &clamping));
  std::map<std::string, bool> rules;
  XPtr<XIterator> all;
  opened->EnumCriteria(&all);
  all->Restart();
  for (XPtr<vlx::XObj> item; all->GetNext(&item) && item;) {
    auto* criteria = dynamic_cast<vlx::CDataUnknown*>(item->QueryData());
    XPtr<XDataUnknown> ruleBack;
    dynamic_cast<vlx::CDataUnknown*>(clamping.get())->GetSubObject(vlx::kClampingItemClass, criteria->GetKey(), &ruleBack);
    auto* held = dynamic_cast<vlx::CClampingItem*>(ruleBack.get());
    if (criteria->GetKey() != 0) rules[ToUtf8(criteria->GetName().str())] = held && (held->Flags() & 1);
  }
  EXPECT_EQ(rules, (std::map<std::string, bool>{{"G", true}, {"G1", true}}));
  XPtr<XDataUnknown> criteria;
  EXPECT_TRUE(project->GetSubObject(vlx::kCriteriaClass, 1, &criteria));
}
