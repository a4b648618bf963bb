// The table export's settings over the sample chart: the table of the boxes, the sort keys, the
// binary form and the table templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "XlBridge/ExportExcel.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "controls/TableTemplate.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;

void CollectBox(XChPosition* box, void* list) { static_cast<std::vector<XChPosition*>*>(list)->push_back(box); }

CString NameOf(XChPosition* box) {
  XPtr<XChField> field;
  CString text;
  if (CComparer::GetFieldByName(&field, box, u"Name")) CComparer::GetFieldText(text, field.get());
  return text;
}

// The sample chart's boxes by name, with fields of the tests' own beside the sample's.
class CopyTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    chart->ForEachBox(&CollectBox, &all, 0, 0);
    for (XChPosition* box : all)
      if (box->GetKind() >= 2 && box->GetKind() <= 4 && !NameOf(box).IsEmpty()) byName[NameOf(box)] = box;
    note = NewField(u"Note", efsGeneral, false);
    other = NewField(u"Other", efsGeneral, false);
    link = NewField(u"Site", efsGeneral, true);
    XPtr<XProperty> style;
    ASSERT_TRUE(XCreateProp(&style, XP_PROJECT));
    dynamic_cast<CProjectStyle&>(*style).showHiddenFields = true;
    style->SetMembers(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(project.get())));
  }
  LONG NewField(const WCHAR* name, EFieldSchema schema, bool hyperlinked) {
    XPtr<XChFieldDef> field;
    EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
    XPtr<XProperty> property;
    EXPECT_TRUE(XCreateProp(&property, XP_FIELD_DEF));
    auto& record = dynamic_cast<CFieldDefStyle&>(*property);
    record.schema = schema;
    record.owner = efoPosition;
    record.flags = hyperlinked ? DWORD(CFieldDefStyle::F_HYPERLINKED) : 0u;
    property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_HYPERLINKED);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  XPtr<XChFieldVal> ValueOf(XChPosition* box, LONG id) {
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    EXPECT_TRUE(box->GetField(id, &field) && field && field->GetFieldVal(&value) && value);
    return value;
  }
  void Set(XChPosition* box, LONG id, const WCHAR* text) {
    XCommand assign(u"", static_cast<vlx::XObj*>(ValueOf(box, id).get()));
    assign.value.SetString(text);
    project->ExecuteCommand(assign);
  }
  void SetLink(XChPosition* box, LONG id, const WCHAR* address) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_FIELD_VAL));
    dynamic_cast<CFieldValStyle&>(*property).value.SetString(address);
    property->SetMembers(CFieldValStyle::M_VALUE);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(ValueOf(box, id).get())));
  }
  XChPosition* Box(const WCHAR* name) {
    const auto found = byName.find(CString(name));
    EXPECT_NE(found, byName.end()) << ToUtf8(std::u16string_view(name));
    return found == byName.end() ? nullptr : found->second;
  }
  // The name of the sample's picture field, which the top box shows.
  CString PictureField() {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (auto* definition = item->QueryFieldDef(); definition && definition->GetType() == eftPicture)
        return dynamic_cast<XObject*>(item.get())->GetName();
    return {};
  }
  static void Fill(CXPositionList& list, const std::vector<XChPosition*>& boxes) {
    list.Clear();
    for (XChPosition* box : boxes) list.AddItemRef(box);
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  std::vector<XChPosition*> all;
  std::map<CString, XChPosition*> byName;
  LONG note = -1, other = -1, link = -1;
};

TEST_F(CopyTableTest, TheTableHasARowPerBoxWithTextAndItsCellsStayUnderTheirHeaders) {
  XChPosition* top = Box(u"Helen Carter");
  XChPosition* cfo = Box(u"Olivia Grant");
  ASSERT_TRUE(top && cfo);
  Set(cfo, note, u"line one\r\nline two\nthree\rfour");
  Set(cfo, link, u"Home");
  SetLink(cfo, link, u"https://example.org");
  const CString cfoTitle = [&] {
    XPtr<XChField> field;
    CString text;
    CComparer::GetFieldByName(&field, cfo, u"Title");
    CComparer::GetFieldText(text, field.get());
    return text;
  }();
  struct Case {
    const char* what;
    std::vector<CString> columns;
    bool headers;
    CString basedOn;
    int form;
    std::vector<XChPosition*> boxes;
    CString expected;
  } const cases[] = {
      {"the only chosen value empty: no row", {u"Other"}, false, u"", 0, {cfo}, u""},
      {"two empty columns: one tab", {u"Other", u"Other"}, false, u"", 0, {cfo}, u"\t\r\n"},
      {"headers without columns: an empty line first", {}, true, u"", 0, {cfo}, u"\r\n"},
      {"line breaks and tabs become blanks", {u"Note"}, false, u"", 0, {cfo}, u"line one line two three four\r\n"},
      {"a hyperlink adds its address", {u"Site"}, false, u"", 0, {cfo}, u"Home:https://example.org\r\n"},
      {"an embedded picture", {PictureField()}, false, u"", 0, {top}, u"EMBEDDED\r\n"},
      {"a box lacking a column keeps its later cells in place", {u"Name", u"Missing", u"Title"}, true, u"", 0, {cfo},
       u"Name\tMissing\tTitle\r\nOlivia Grant\t\t" + cfoTitle + u"\r\n"},
      {"the manager's name last", {u"Name"}, true, u"Name", 0, {top, cfo},
       u"Name\tReportsTo\r\nHelen Carter\t\r\nOlivia Grant\tHelen Carter\r\n"},
      {"position IDs: a manager outside the list is -1, none is empty", {u"Name"}, true, u"Name", 1, {cfo, top},
       u"ZT_Position_ID\tZT_Reports_To\tName\r\n1\t2\tOlivia Grant\r\n2\t\tHelen Carter\r\n"},
      {"position IDs: the manager left out", {u"Name"}, false, u"Name", 1, {cfo}, u"1\t-1\tOlivia Grant\r\n"},
      {"a co-manager group's manager is the first box beside it with the field", {u"Name"}, false, u"Name", 0,
       {Box(u"Ivy Turner")}, u"Ivy Turner\tNina Petrova\r\n"},
      {"a column named as a reserved header is left out, letter case aside", {u"reportsto", u"Name"}, true, u"Name", 0,
       {cfo}, u"Name\tReportsTo\r\nOlivia Grant\tHelen Carter\r\n"},
  };
  for (const Case& c : cases) {
    CCopyTableInfo info(project.get());
    info.GetColumns() = c.columns;
    info.SetHeaders(c.headers);
    info.SetBasedOn(c.basedOn);
    info.SetReportingForm(c.form);
    CXPositionList list;
    Fill(list, c.boxes);
    CString text;
    std::list<CAdvExportExcelInfo> cells;
    info.CopyTable(text, &list, &cells);
    EXPECT_EQ(ToUtf8(text.str()), ToUtf8(c.expected.str())) << c.what;
  }
}

TEST_F(CopyTableTest, TheCellRecordsFormatHeadersAsTextAndColumnsByTheirFieldsType) {
  CCopyTableInfo info(project.get());
  info.GetColumns() = {u"Name", u"Note"};
  info.SetBasedOn(u"Name");
  info.SetReportingForm(CCopyTableInfo::erfPositionIds);
  XChPosition* cfo = Box(u"Olivia Grant");
  Set(cfo, note, u"x");
  CXPositionList list;
  Fill(list, {cfo});
  CString text;
  std::list<CAdvExportExcelInfo> cells{{7, 7, 7}};
  info.CopyTable(text, &list, &cells);
  std::vector<std::tuple<int, int, int>> records;
  for (const CAdvExportExcelInfo& cell : cells) records.emplace_back(cell.row, cell.column, cell.kind);
  const std::vector<std::tuple<int, int, int>> expected = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1},
                                                           {-1, 0, 0}, {-1, 1, 0}, {-1, 2, 2}, {-1, 3, 1}};
  EXPECT_EQ(records, expected) << "the old records go; position IDs are numbers, a name field keeps its type";
}

TEST_F(CopyTableTest, BoxesSortByManagerLevelAndFieldKeys) {
  struct Case {
    const char* what;
    std::vector<const WCHAR*> boxes;
    CString first;
    bool firstAscending;
    CString second;
    bool secondAscending;
    std::vector<CString> expected;
  } const cases[] = {
      {"by name", {u"Olivia Grant", u"Helen Carter", u"Samuel Ortiz"}, u"Name", true, u"", true,
       {u"Helen Carter", u"Olivia Grant", u"Samuel Ortiz"}},
      {"by name descending", {u"Olivia Grant", u"Helen Carter", u"Samuel Ortiz"}, u"Name", false, u"", true,
       {u"Samuel Ortiz", u"Olivia Grant", u"Helen Carter"}},
      {"level by level, then name descending", {u"Samuel Ortiz", u"Daniel Brooks", u"Helen Carter", u"Olivia Grant"},
       u"<Level by Level>", true, u"Name", false, {u"Helen Carter", u"Olivia Grant", u"Daniel Brooks", u"Samuel Ortiz"}},
      {"by the manager's name, then name", {u"Samuel Ortiz", u"Grace Liu", u"Daniel Brooks"}, u"<Manager>", true, u"Name",
       true, {u"Daniel Brooks", u"Grace Liu", u"Samuel Ortiz"}},
      {"no first key: the order stays", {u"Samuel Ortiz", u"Grace Liu"}, u"", true, u"Name", true,
       {u"Samuel Ortiz", u"Grace Liu"}},
  };
  for (const Case& c : cases) {
    CCopyTableInfo info(project.get());
    info.setStrInfo(0, c.first, c.firstAscending);
    info.setStrInfo(1, c.second, c.secondAscending);
    info.SetBasedOn(u"Name");
    std::vector<XChPosition*> boxes;
    for (const WCHAR* name : c.boxes) boxes.push_back(Box(name));
    CXPositionList list;
    Fill(list, boxes);
    info.SortPositions(&list);
    std::vector<CString> order;
    for (XChPosition* box : list) order.push_back(NameOf(box));
    EXPECT_EQ(order, c.expected) << c.what;
  }
}

TEST(CopyTableBinaryTest, TheBinaryFormRoundTripsAndReadsOnlyWholeFields) {
  CCopyTableInfo info(nullptr);
  info.SetTarget(CCopyTableInfo::ettExcel);
  info.SetReportingForm(CCopyTableInfo::erfPositionIds);
  info.SetHeaders(false);
  info.GetColumns() = {u"Name", u"Титул"};
  info.SetBasedOn(u"Name");
  info.SetDialogMode(CCopyTableInfo::edmDataPush);
  info.setStrInfo(0, u"Name", false);
  info.setStrInfo(1, u"<Level by Level>", true);
  const long size = info.GetBinaryData(nullptr, 0);
  std::vector<uint8_t> bytes(size_t(size), 0xEE);
  EXPECT_EQ(info.GetBinaryData(bytes.data(), size), size);

  CCopyTableInfo read(nullptr);
  EXPECT_EQ(read.SetBinaryData(bytes.data(), size), size);
  EXPECT_EQ(read.GetTarget(), CCopyTableInfo::ettExcel);
  EXPECT_EQ(read.GetReportingForm(), CCopyTableInfo::erfPositionIds);
  EXPECT_FALSE(read.GetHeaders());
  EXPECT_EQ(read.GetColumns(), info.GetColumns());
  EXPECT_EQ(read.GetBasedOn(), CString(u"Name"));
  EXPECT_EQ(read.GetDialogMode(), CCopyTableInfo::edmDataPush);
  bool ascending = true;
  EXPECT_EQ(read.getStrInfo(0, ascending), CString(u"Name"));
  EXPECT_FALSE(ascending);
  EXPECT_EQ(read.getStrInfo(1, ascending), CString(u"<Level by Level>"));
  EXPECT_EQ(read.GetFurtherOption(), 1);

  // A buffer of 13 bytes takes the version, target, reporting form and headers only.
  std::vector<uint8_t> part(20, 0xEE);
  info.GetBinaryData(part.data(), 13);
  EXPECT_EQ(std::vector<uint8_t>(part.begin(), part.begin() + 13), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 13));
  EXPECT_EQ(part[13], 0xEE);

  // Fewer than 4 bytes, or version 0: nothing taken, 4.
  CCopyTableInfo untouched(nullptr);
  EXPECT_EQ(untouched.SetBinaryData(bytes.data(), 3), 4);
  const uint8_t versionZero[8] = {0, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(untouched.SetBinaryData(versionZero, 8), 4);
  EXPECT_EQ(untouched.GetTarget(), CCopyTableInfo::ettNotChosen);

  // Cut inside the second column: the first column is taken, nothing after it.
  CCopyTableInfo cut(nullptr);
  cut.SetBinaryData(bytes.data(), 17 + 10 + 3);
  EXPECT_EQ(cut.GetColumns(), std::vector<CString>{u"Name"});
  EXPECT_TRUE(cut.GetBasedOn().IsEmpty());
}

TEST(CopyTableBinaryTest, AKeyCountAboveThreeReadsThreeKeys) {
  std::vector<uint8_t> bytes;
  const auto i32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  };
  const auto text = [&](const char* s) {
    for (; *s; ++s) bytes.insert(bytes.end(), {uint8_t(*s), 0});
    bytes.insert(bytes.end(), {0, 0});
  };
  i32(2), i32(0), i32(0), bytes.push_back(1), i32(0), text(""), i32(0), i32(7);
  text("A"), text("B"), text("C");
  bytes.insert(bytes.end(), {0, 1, 0});
  text("D");
  CCopyTableInfo info(nullptr);
  info.SetBinaryData(bytes.data(), long(bytes.size()));
  bool ascending = true;
  EXPECT_EQ(info.getStrInfo(0, ascending), CString(u"A"));
  EXPECT_FALSE(ascending) << "the flags follow the third key";
  EXPECT_EQ(info.getStrInfo(1, ascending), CString(u"B"));
  EXPECT_TRUE(ascending);
  EXPECT_EQ(info.getStrInfo(2, ascending), CString(u"C"));
  EXPECT_FALSE(ascending);
}

class TableTemplateTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("ztt-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  CString Path(const char* name) const { return FromUtf8((folder / name).string()); }
  fs::path folder;
};

TEST_F(TableTemplateTest, ATemplateWithNonLatinNamesRoundTrips) {
  CTableTemplate kept;
  kept.labels = {u"Имя", u"職位", u"Ёлка"};
  kept.headers = true;
  kept.reporting = CTableTemplate::kPositionIds;
  kept.apply = 2;
  kept.manager = u"Имя";
  kept.keys = {{u"職位", false}, {u"<Level by Level>", true}};
  ASSERT_TRUE(kept.Write(Path("a.ztt")));
  std::ifstream file(folder / "a.ztt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(bytes.find("label1=\xD0\x98\xD0\xBC\xD1\x8F"), std::string::npos) << "UTF-8 without a mark";
  EXPECT_NE(bytes.find("format=CF_UTF8"), std::string::npos);

  CTableTemplate read;
  ASSERT_TRUE(read.Read(Path("a.ztt")));
  EXPECT_EQ(read.labels, kept.labels);
  EXPECT_TRUE(read.headers);
  EXPECT_EQ(read.reporting, CTableTemplate::kPositionIds);
  EXPECT_EQ(read.apply, 2);
  EXPECT_EQ(read.manager, kept.manager);
  ASSERT_EQ(read.keys.size(), 2u);
  EXPECT_EQ(read.keys[0].name, CString(u"職位"));
  EXPECT_FALSE(read.keys[0].ascending);
  EXPECT_TRUE(read.keys[1].ascending);
}

TEST_F(TableTemplateTest, LabelsThatNameNoFieldAreDroppedAndOnlyDescendingIsDescending) {
  std::ofstream(folder / "b.ztt", std::ios::binary)
      << "[metadata]\r\nformat=CF_TEXT\r\nnumLabels=999999999\r\napply=1\r\n[labels]\r\nlabel1=name\r\nlabel2=Shoe size\r\n"
         "label3=Title\r\n[keyorders]\r\nkey1=Name\r\norder1=descending\r\nkey3=Title\r\norder3=Descending\r\n";
  CTableTemplate read;
  ASSERT_TRUE(read.Read(Path("b.ztt")));
  EXPECT_EQ(read.KnownLabels({u"Name", u"Title"}), (std::vector<CString>{u"name", u"Title"}));
  ASSERT_EQ(read.keys.size(), 1u) << "the third key only after a second";
  EXPECT_TRUE(read.keys[0].ascending) << "\"descending\" is not \"Descending\"";
  EXPECT_FALSE(CTableTemplate().Read(Path("missing.ztt")));
}

}  // namespace
