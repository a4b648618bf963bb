// Format records that a project holds apart though their values are equal come to one when the
// project is saved and when it is opened.
#include <functional>
#include <regex>
#include <set>

#include "VLZtxx/records/CTextStyle.h"
#include "files/CSaveFilter.h"
#include "files/CSerializer.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/FormulaFixture.h"
#include "tests/fixtures/RecordingWriter.h"

namespace {

struct CMemorySink : XSaveBytes {
  bool saveBytes(long count, const void* data) override {
    bytes.insert(bytes.end(), static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + count);
    return true;
  }
  bool closeSave(long) override { return true; }
  std::vector<BYTE> bytes;
};

constexpr LONG kTextFormatRef = 42;

// Two boxes hold one field, each with its own text-format record of the same values.
class FileFormatRecordsTest : public chartfixture::ChartBoxesTest {
protected:
  FileFormatRecordsTest() : fieldDef(formulafixture::Field(project, efsGeneral)), a(Box(top)), b(Box(top)) {
    XPtr<XProperty> text;
    XCreateProp(&text, XP_TEXT);
    dynamic_cast<CTextStyle&>(*text).color = 0x00FF00;
    text->SetMembers(CTextStyle::M_COLOR);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (vlx::CPosition* box : {a.get(), b.get()}) {
      XPtr<XChField> shown;
      box->GetField(fieldDef->GetId(), &shown);
      auto* field = dynamic_cast<vlx::CFieldFmt*>(shown.get());
      if (!field) return;
      project->ExecuteCommand(
          XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(text.get()), static_cast<XChField*>(field)));
      fields.push_back(field);
    }
    XDataUnknown* twin = project->Create(project->GetProjectObject(), vlx::kTextFmtClass, -1, nullptr);
    CRecordingWriter values;
    fields[0]->GetRef(vlx::CFieldFmt::rFormat)->DoEnum(&values);
    for (const auto& value : values.values)
      if (value.id != -1) dynamic_cast<vlx::CDataUnknown*>(twin)->SetValueById(value.id, value.bytes.data(), value.length);
    const LONG key = twin->GetKey();
    fields[1]->SetValueById(kTextFormatRef, &key, 0);
  }
  void SetUp() override { ASSERT_EQ(fields.size(), 2u); }
  bool Shared() { return fields[0]->GetRef(vlx::CFieldFmt::rFormat) == fields[1]->GetRef(vlx::CFieldFmt::rFormat); }
  // The text-format records that the project's fields of the definition refer to.
  std::set<std::string> FormatsShown(vlx::XObj* of) {
    const std::string trace = filefixtures::CTrace::Of(of);
    const std::regex field("\\n\\(-37:" + std::to_string(fieldDef->GetId()) + "[^\\n]*? 42=([0-9a-f]{8})");
    std::set<std::string> records;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), field); it != std::sregex_iterator(); ++it)
      records.insert((*it)[1]);
    return records;
  }

  XPtr<vlx::CFieldDef> fieldDef;
  XPtr<vlx::CPosition> a, b;
  std::vector<vlx::CFieldFmt*> fields;  // the boxes keep them
  filefixtures::CTempFolder folder;
};

}  // namespace

TEST_F(FileFormatRecordsTest, SavingBringsEqualRecordsToTheFirst) {
  ASSERT_FALSE(Shared());
  XDataUnknown* const first = fields[0]->GetRef(vlx::CFieldFmt::rFormat);
  const std::u16string file = folder.File("shared.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  EXPECT_TRUE(Shared());
  EXPECT_EQ(fields[1]->GetRef(vlx::CFieldFmt::rFormat), first);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(FormatsShown(opened.get()).size(), 1u);
}

// A file written without the save's pass still holds both records; opening shares them.
TEST_F(FileFormatRecordsTest, OpeningBringsEqualRecordsToOne) {
  CMemorySink sink;
  {
    XPtr<vlx::CSaveFilter> filter(new vlx::CSaveFilter(static_cast<XProject*>(project.get()), &sink));
    int kind = eflViewer7;
    XPtr<XDataWriter> writer;
    ASSERT_TRUE(vlx::CSerializer::Instance().CreateWriter(kind, nullptr, filter.get(), &writer));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->ExecuteCommand(XCommand(kWriteCode, writer.get(), nullptr));
  }
  ASSERT_EQ(FormatsShown(static_cast<XProject*>(project.get())).size(), 2u);
  const std::string file = folder.path + "/apart.glx";
  filefixtures::WriteAll(file, sink.bytes);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, FromUtf8(file).str().c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(FormatsShown(opened.get()).size(), 1u);
}

// A file of an older version holds word wrap as a flag; the project saved keeps its own mode.
TEST_F(FileFormatRecordsTest, SavingForAnOlderVersionKeepsTheProjectsValues) {
  XPtr<XProperty> text;
  XCreateProp(&text, XP_TEXT);
  dynamic_cast<CTextStyle&>(*text).wordWrap = 2;
  text->SetMembers(CTextStyle::M_WORD_WRAP);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->ExecuteCommand(
        XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(text.get()), static_cast<XChField*>(fields[0])));
  }
  const std::u16string file = folder.File("older.glx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflViewer6, true), 0);
  CTextStyle kept(CTextStyle::M_WORD_WRAP);
  ASSERT_TRUE(fields[0]->GetTextStyle(kept, 0));
  EXPECT_EQ(kept.wordWrap, 2);
}

// A stored id names the project's record under it, not a record of that id that the field still
// holds after it left the project.
TEST_F(FileFormatRecordsTest, AStoredIdNamesTheProjectsRecordOfThatId) {
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  const XPtr<XDataUnknown> left(fields[1]->GetRef(vlx::CFieldFmt::rFormat));
  const LONG key = left->GetKey();
  fields[1]->SetValueById(kTextFormatRef, &key, 0);
  EXPECT_EQ(fields[1]->GetRef(vlx::CFieldFmt::rFormat), left.get());  // the live record itself
  project->Delete(left.get());
  ASSERT_EQ(fields[1]->GetRef(vlx::CFieldFmt::rFormat), left.get());  // still held
  XDataUnknown* const next = project->Create(project->GetProjectObject(), vlx::kTextFmtClass, key, nullptr);
  ASSERT_TRUE(next && next != left.get());
  ASSERT_EQ(next->GetKey(), key);
  fields[1]->SetValueById(kTextFormatRef, &key, 0);
  EXPECT_EQ(fields[1]->GetRef(vlx::CFieldFmt::rFormat), next);
}

// A stored id of the record an object holds already costs the record no reference; an id of
// another record makes the object hold that one.
TEST_F(FileFormatRecordsTest, AStoredIdKeepsOneReferenceOfTheRecordItNames) {
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  XDataUnknown* const boxFormat = project->Create(project->GetProjectObject(), vlx::kBoxFmtClass, -1, nullptr);
  ASSERT_TRUE(boxFormat);
  constexpr LONG kBoxFormatRef = vlx::CPosition::kFormatRefs[vlx::CPosition::kBoxFormat].valueId;
  struct Case {
    const char* name;
    vlx::CDataUnknown* object;
    LONG valueId;
    std::function<vlx::CDataUnknown*()> held;
    XDataUnknown* other;
  };
  const Case cases[] = {
      {"field", fields[1], kTextFormatRef, [&] { return dynamic_cast<vlx::CDataUnknown*>(fields[1]->GetRef(vlx::CFieldFmt::rFormat)); },
       fields[0]->GetRef(vlx::CFieldFmt::rFormat)},
      {"box", a.get(), kBoxFormatRef, [&] { return a->Format(vlx::CPosition::kBoxFormat); }, boxFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const XPtr<vlx::CDataUnknown> held(c.held());
    const XPtr<vlx::CDataUnknown> other(dynamic_cast<vlx::CDataUnknown*>(c.other));
    ASSERT_TRUE(held && other && held != other);
    const LONG heldRefs = held->ReferenceCount(), otherRefs = other->ReferenceCount();
    const LONG heldKey = held->GetKey(), otherKey = other->GetKey();
    c.object->SetValueById(c.valueId, &heldKey, 0);
    EXPECT_EQ(c.held(), held.get());
    EXPECT_EQ(held->ReferenceCount(), heldRefs);
    c.object->SetValueById(c.valueId, &otherKey, 0);
    EXPECT_EQ(c.held(), other.get());
    EXPECT_GT(other->ReferenceCount(), otherRefs);
  }
}
