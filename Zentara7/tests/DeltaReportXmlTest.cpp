#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DeltaReportFixture.h"
#include "ZTViewCtrl/StdioFileEx.h"
#include "tools/deltareports/DRXml.h"
#include "tools/deltareports/DeltaReportRun.h"

namespace {

namespace fs = std::filesystem;
using namespace DeltaReports;
using deltafixture::DeltaFixture;
using deltafixture::Number;
using deltafixture::Text;

struct DeltaXmlTest : DeltaFixture {
  fs::path folder;
  void SetUp() override {
    char name[] = "/tmp/zt-deltaxml-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // The document as the report writes it: UTF-8 text, and its bytes read back.
  std::string Written(const CDRXmlNode& root) {
    const fs::path path = folder / "report.xml";
    const std::u16string wide(path.u16string());
    CStdioFileEx file;
    EXPECT_TRUE(file.Open(reinterpret_cast<const WCHAR*>(wide.c_str()),
                          CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText |
                              CStdioFileEx::modeWriteUTF8));
    root.WriteDocument(file);
    EXPECT_TRUE(file.Close());
    return deltafixture::FileBytes(path);
  }
  bool Parses() {
    const std::string command = "xmllint --noout '" + (folder / "report.xml").string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
};

TEST_F(DeltaXmlTest, ValuesAreEscapedAndKeepOnlyWhatXmlAllows) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"a&b<c>\"d'e", u"a&amp;b&lt;c&gt;&quot;d&apos;e"},
      {u"&lt;", u"&amp;lt;"},
      {u"tab\tline\r\n", u"tab\tline\r\n"},
      {u"x\u0001\u001Fy\uFFFE\uFFFF", u"xy"},
      {std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00), u"ab"},  // lone halves
      {u"\U0001F600", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    CString text(c.in.c_str(), static_cast<int>(c.in.size()));
    XmlEscape(text);
    EXPECT_EQ(text.str(), c.out);
  }
}

TEST_F(DeltaXmlTest, TheDocumentIsWrittenByDepthWithLeavesFirstAndTheCommentLast) {
  CDRXmlNode root(u"DeltaReport");
  root.m_strComment = u"Charts are equal";
  CDRXmlNode* records = root.AddNode(u"Records");
  CDRXmlNode* record = records->AddNode(u"Record");
  record->AddAttr(u"type", u"Move");
  record->AddAttr(u"note", u"a<b");
  record->AddNode(u"Position");
  record->AddElem(u"Value", u"x\u0002&y");
  const std::string bytes = Written(root);
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<DeltaReport>\r\n"
            "\t<Records>\r\n"
            "\t\t<Record type=\"Move\" note=\"a&lt;b\">\r\n"
            "\t\t\t<Value>x&amp;y</Value>\r\n"
            "\t\t\t<Position>\r\n"
            "\t\t\t</Position>\r\n"
            "\t\t</Record>\r\n"
            "\t</Records>\r\n"
            "<!--Charts are equal-->\r\n"
            "</DeltaReport>\r\n");
  EXPECT_TRUE(Parses());
}

// A chart of a manager with one subordinate on each side; the subordinate's manager and notes
// differ, and a field the To project lacks is reported.
struct DeltaXmlItemsTest : DeltaXmlTest {
  LONG compareKey = 0, toKey = 0, compareNote = 0, toNote = 0, compareOnly = 0;
  XPtr<XChPosition> cBoss, cOther, cWorker, tBoss, tWorker;

  void SetUp() override {
    DeltaXmlTest::SetUp();
    compareKey = compare.Field(u"Id", efsGeneral);
    toKey = to.Field(u"Id", efsGeneral);
    compareNote = compare.Field(u"Note", efsGeneral);
    toNote = to.Field(u"Note", efsGeneral);
    compareOnly = compare.Field(u"Extra", efsGeneral);
    cBoss = compare.top;
    cOther = compare.Box();
    cWorker = compare.Box(cOther.get());
    tBoss = to.top;
    tWorker = to.Box();
    compare.Set(cBoss.get(), compareKey, Text(u"B"));
    compare.Set(cOther.get(), compareKey, Text(u"O"));
    compare.Set(cWorker.get(), compareKey, Text(u"W"));
    to.Set(tBoss.get(), toKey, Text(u"B"));
    to.Set(tWorker.get(), toKey, Text(u"W"));
    compare.Set(cWorker.get(), compareNote, Text(u"new"));
    to.Set(tWorker.get(), toNote, Text(u"old"));
    compare.Set(cBoss.get(), compareNote, Text(u"same"));
    to.Set(tBoss.get(), toNote, Text(u"same"));
    Keys(compareKey, toKey);
    settings.fields = {compareNote, compareOnly};
  }

  std::string Items(const TDeltaRecord& record) {
    CDeltaReportRun run(settings);
    run.MapFields();
    CDRXmlNode root(u"Record");
    root.AddAttr(u"type", ChangeName(record.change));
    root.AddNode(run.BuildPositionItem(record));
    root.AddNode(run.BuildReportsToItem(record));
    root.AddNode(run.BuildFieldsItem(record));
    std::string bytes = Written(root);
    EXPECT_TRUE(Parses());
    return bytes.substr(bytes.find("\r\n") + 2);  // past the declaration
  }
};

TEST_F(DeltaXmlItemsTest, AMoveWithPreviousValuesNamesTheOldManagerAndTheOldValues) {
  settings.flags |= TDeltaReportSettings::PreviousValues;
  EXPECT_EQ(Items({cWorker.get(), tBoss.get(), tWorker.get(), nullptr, dcMove, 0}),
            "<Record type=\"Move\">\r\n"
            "\t<Position>\r\n\t\t<Value>W</Value>\r\n\t</Position>\r\n"
            "\t<ReportsTo>\r\n\t\t<Value>O</Value>\r\n\t\t<OldValue>B</OldValue>\r\n\t</ReportsTo>\r\n"
            "\t<Fields>\r\n"
            "\t\t<Field Name=\"Note\">\r\n\t\t\t<Value>new</Value>\r\n\t\t\t<OldValue>old</OldValue>\r\n\t\t</Field>\r\n"
            "\t\t<Field Name=\"Extra\">\r\n\t\t\t<Value></Value>\r\n"
            "\t\t\t<OldValue>[field does not exist]</OldValue>\r\n\t\t</Field>\r\n"
            "\t</Fields>\r\n"
            "</Record>\r\n");
}

TEST_F(DeltaXmlItemsTest, UpdatesAndDeletesListTheirFields) {
  settings.flags |= TDeltaReportSettings::PreviousValues;
  EXPECT_EQ(Items({cBoss.get(), nullptr, tBoss.get(), nullptr, dcUpdate, 0}),
            "<Record type=\"Update\">\r\n"
            "\t<Position>\r\n\t\t<Value>B</Value>\r\n\t</Position>\r\n"
            "\t<ReportsTo>\r\n\t\t<Value>TopOfChart</Value>\r\n\t</ReportsTo>\r\n"
            "\t<Fields>\r\n"
            "\t\t<Field Name=\"Note\">\r\n\t\t\t<Value>same</Value>\r\n\t\t</Field>\r\n"
            "\t\t<Field Name=\"Extra\">\r\n\t\t\t<Value></Value>\r\n"
            "\t\t\t<OldValue>[field does not exist]</OldValue>\r\n\t\t</Field>\r\n"
            "\t</Fields>\r\n"
            "</Record>\r\n")
      << "equal fields carry no old value";
  settings.flags = 0;
  EXPECT_EQ(Items({nullptr, nullptr, tWorker.get(), nullptr, dcDelete, 0}),
            "<Record type=\"Delete\">\r\n"
            "\t<Position>\r\n\t\t<Value>W</Value>\r\n\t</Position>\r\n"
            "\t<ReportsTo>\r\n\t\t<Value>B</Value>\r\n\t</ReportsTo>\r\n"
            "\t<Fields>\r\n"
            "\t\t<Field Name=\"Note\">\r\n\t\t\t<Value>old</Value>\r\n\t\t</Field>\r\n"
            "\t\t<Field Name=\"Extra\">\r\n\t\t\t<Value>[field does not exist]</Value>\r\n\t\t</Field>\r\n"
            "\t</Fields>\r\n"
            "</Record>\r\n");
}

}  // namespace
