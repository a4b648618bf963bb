// Saving for the earliest version: what such files cannot hold is found before the save, each
// problem repairs the project it was found in, and the open project is never the one repaired.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/CBufferSaveFilter.h"
#include "files/RecordStream.h"
#include "files/ZTXWriter.h"
#include "files/earliest/CLayoutCode.h"
#include "files/earliest/PictureRecords.h"
#include "objects/core/CAutoUpdate.h"
#include "orgdata/boxes/CPosition.h"
#include "platform/Stream.h"
#include "charts/boxlayout5/LSItems.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/ProjectFakes.h"
#include "tests/integration/fixtures/FirstGenFakes.h"
#include "PictureFakes.h"
#include "ProjectSnapshot.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XSaveError.h"

namespace {

projectfakes::CHost g_host;

std::vector<BYTE> Fixture(const char* name) {
  std::ifstream in(std::string(ZT_TESTDATA "/earliest/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Open(std::vector<BYTE> bytes, XPtr<XProject>& project) {
  IStream* stream = CMemoryStream::Create(std::move(bytes));
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(&project, &g_host, &source, eflAny, u".ztx");
}

// The project saved as a version-4 file; empty when the save failed.
std::vector<BYTE> SavedAs4(XSaveChoice* choice, int* result = nullptr) {
  return filefixtures::SavedStream(choice, eflProject4, result);
}

XPtr<XProject> NewProject(bool filled) {
  XPtr<XProject> project;
  XCreateProject(&project, &g_host, filled, nullptr);
  return project;
}

std::vector<XPtr<XSaveError>> ErrorsOf(XProject* project) {
  XPtr<vlx::CBufferSaveFilter> sink(new vlx::CBufferSaveFilter(project));
  XPtr<ZTX::CWriter> writer(new ZTX::CWriter(sink.get(), 1));
  XPtr<XIterator> list;
  std::vector<XPtr<XSaveError>> errors;
  const bool found = writer->GetErrors(project, &list);
  EXPECT_EQ(found, list != nullptr);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;)
    errors.emplace_back(dynamic_cast<XSaveError*>(item.get()));
  return errors;
}

std::vector<LONG> CodesOf(XProject* project) {
  std::vector<LONG> codes;
  for (const XPtr<XSaveError>& error : ErrorsOf(project)) codes.push_back(error->GetCode());
  return codes;
}

std::vector<std::u16string> FieldNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> def; defs && defs->GetNext(&def) && def;)
    if (auto* object = dynamic_cast<XObject*>(def.get())) names.push_back(object->GetName().str());
  return names;
}

void AddFieldDefs(XProject* project, size_t total) {
  while (FieldNames(project).size() < total) {
    XPtr<XChFieldDef> def;
    project->CreateFieldDef(&def, -1);
    project->ExecuteCommand(XCommand(u"Extra", def.get()));
  }
}

XPtr<XChDrawing> BoundDrawing(XProject* project, EDrawingBinding horizontal, EDrawingBinding binding) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChDrawing> drawing;
  subChart->CreateDrawing(&drawing, 0);
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
  if (drawing && CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) {
    style->drawingType = 2;
    style->horBinding = horizontal;
    style->binding = binding;
    if (binding == BIND_BOX) {
      XPtr<XChPosition> box;
      subChart->GetTopPosition()->GetChild(0, &box);
      style->anchor = XPtr<vlx::XObj>(box.get());
    }
    style->rect = CDoubleRect{1.0, 1.0, 2.0, 2.0};
    style->SetMembers(binding == BIND_BOX ? 0xFF : 0xF7);
    project->ExecuteCommand(XCommand(style.get(), drawing.get()));
  }
  return drawing;
}

TEST(EarliestSaveTest, AProjectWithoutChartOrFieldsReportsBothInOrder) {
  EXPECT_EQ(CodesOf(NewProject(false).get()), (std::vector<LONG>{140, 142}));
  // Without a chart to save the project cannot be repaired.
  const std::vector<XPtr<XSaveError>> errors = ErrorsOf(NewProject(false).get());
  ASSERT_FALSE(errors.empty());
  EXPECT_FALSE(errors[0]->Repair(-1, 0, 0, 0, 0));
}

TEST(EarliestSaveTest, FieldDefinitionsAreKeptWithinTheEarliestCount) {
  struct CCase {
    size_t total;
    std::vector<LONG> codes;
    size_t afterRepair;
  } cases[] = {{2, {}, 2}, {29, {}, 29}, {30, {142}, 29}, {31, {142}, 29}};
  for (const CCase& c : cases) {
    const XPtr<XProject> project = NewProject(true);
    AddFieldDefs(project.get(), c.total);
    const std::vector<XPtr<XSaveError>> errors = ErrorsOf(project.get());
    ASSERT_EQ(errors.size(), c.codes.size()) << c.total;
    if (errors.empty()) continue;
    EXPECT_EQ(errors[0]->GetCode(), c.codes[0]);
    const std::u16string first = FieldNames(project.get())[0];
    EXPECT_TRUE(errors[0]->Repair(-1, 0, 0, 0, 0));
    EXPECT_EQ(FieldNames(project.get()).size(), c.afterRepair) << c.total;
    EXPECT_EQ(FieldNames(project.get())[0], first);
  }
}

TEST(EarliestSaveTest, WithoutFieldDefinitionsTheRepairMakesNameAndTitle) {
  const XPtr<XProject> project = NewProject(true);
  XPtr<CStdListIterator> all(new CStdListIterator);
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> def; defs && defs->GetNext(&def) && def;) all->push_back(def);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(all.get())));
  ASSERT_TRUE(FieldNames(project.get()).empty());
  const std::vector<XPtr<XSaveError>> errors = ErrorsOf(project.get());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0]->Repair(-1, 0, 0, 0, 0));
  EXPECT_EQ(FieldNames(project.get()), (std::vector<std::u16string>{u"Name", u"Title"}));
}

TEST(EarliestSaveTest, BoundDrawingsShareOneErrorAndMoveToThePage) {
  const XPtr<XProject> project = NewProject(true);
  const XPtr<XChDrawing> centred = BoundDrawing(project.get(), BIND_CENTER, BIND_SUBCHART);
  const XPtr<XChDrawing> right = BoundDrawing(project.get(), BIND_RIGHT, BIND_SUBCHART);
  BoundDrawing(project.get(), BIND_CENTER, BIND_BOX);  // anchored to a box: stays as it is
  BoundDrawing(project.get(), BIND_LEFT, BIND_SUBCHART);
  const std::vector<XPtr<XSaveError>> errors = ErrorsOf(project.get());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->GetCode(), 144);
  CDrawingStyle before(0xFFF), moved(0xFFF);
  centred->GetDrawingStyle(before);
  EXPECT_FALSE(errors[0]->Repair(3, 0, 0, 800, 600));
  EXPECT_TRUE(errors[0]->Repair(0, 0, 0, 800, 600));
  centred->GetDrawingStyle(moved);
  EXPECT_EQ(moved.horBinding, BIND_LEFT);
  EXPECT_DOUBLE_EQ(moved.rect.left, 401.0);
  EXPECT_DOUBLE_EQ(moved.rect.right, 402.0);
  EXPECT_DOUBLE_EQ(moved.rect.top, before.rect.top);
  right->GetDrawingStyle(moved);
  EXPECT_DOUBLE_EQ(moved.rect.left, 801.0);
  EXPECT_TRUE(CodesOf(project.get()).empty());
}

// Line breaks of values become blanks in version-4 files, and a money value out of range is none.
std::u16string Shown(const XVariant& value) {
  if (value.Tag() == XVariant::kMoney && value.GetMoney() == static_cast<LONGLONG>(0x8000000000000000ULL)) return u"";
  if (value.Tag() != XVariant::kText) return value.Tag() == XVariant::kEmpty ? u"" : u"(other)";
  std::u16string text = value.GetText();
  RemoveCRLF(text.data());
  return text.c_str();
}

// A box with its kind and values, then its children, each on a line of its own.
void DescribeBox(XProject* project, XChPosition* box, const std::u16string& indent,
                 std::map<XChPosition*, size_t>& order, std::u16string& out) {
  order[box] = order.size();
  out += indent + u"kind " + std::u16string(1, u'0' + static_cast<char16_t>(box->GetKind()));
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (box->GetOffice(&office) && office) office->GetPerson(&person);
  XPtr<XIterator> defs;
  if (person) project->EnumFieldDefs(&defs);
  // A value is the person's, or the box's own for fields of the position.
  for (XPtr<vlx::XObj> def; defs && defs->GetNext(&def) && def;) {
    const LONG id = dynamic_cast<XChFieldDef*>(def.get())->GetId();
    XPtr<XChFieldVal> held;
    if (!person->GetFieldVal(id, &held) || !held) office->GetFieldVal(id, &held);
    XVariant value;
    if (auto* object = dynamic_cast<XObject*>(held.get())) object->GetValue(&value);
    out += u" [" + Shown(value) + u"]";
  }
  out += u"\n";
  XPtr<XIterator> children;
  box->EnumChildrenAll(&children);
  for (XPtr<vlx::XObj> child; children && children->GetNext(&child) && child;)
    DescribeBox(project, dynamic_cast<XChPosition*>(child.get()), indent + u"  ", order, out);
}

// The types of the chart's drawings, on the page and on boxes alike, in order.
std::u16string DrawingTypes(XChart* chart) {
  XPtr<XIterator> lists[2];
  chart->EnumDrawings(&lists[0]);
  chart->EnumBoundDrawings(&lists[1]);
  std::u16string types;
  for (XPtr<XIterator>& list : lists)
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;) {
      CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
      if (auto* drawing = dynamic_cast<XChDrawing*>(item.get())) drawing->GetDrawingStyle(style);
      types += static_cast<char16_t>(u'0' + style.drawingType);
    }
  std::sort(types.begin(), types.end());
  return u"drawings " + types + u"\n";
}

// What a version-4 file keeps of a project: the boxes with their values, the field names, the
// titles, the auxiliary lines between boxes and the drawings.
std::u16string Describe(XProject* project) {
  std::u16string out;
  for (const std::u16string& name : FieldNames(project)) out += u"field " + name + u"\n";
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  for (LONG id = 1; id <= 6; ++id) out += u"title " + Shown(filefixtures::ShownTitle(project, id, false)) + u"\n";
  std::map<XChPosition*, size_t> order;
  DescribeBox(project, subChart->GetTopPosition(), u"", order, out);
  XPtr<XIterator> lines;
  subChart->EnumAuxLines(&lines);
  for (XPtr<vlx::XObj> item; lines && lines->GetNext(&item) && item;) {
    CAuxLineStyle style(0xF81);
    if (auto* line = dynamic_cast<XChAuxLine*>(item.get())) line->GetAuxLineStyle(style);
    const auto end = [&](const XPtr<vlx::XObj>& object) {
      auto* box = dynamic_cast<XChAuxBox*>(object.get());
      XChPosition* position = box ? box->GetBoxIn(subChart.get()) : dynamic_cast<XChPosition*>(object.get());
      return order.count(position) ? std::u16string(1, u'0' + static_cast<char16_t>(order[position])) : u"?";
    };
    out += u"line " + end(style.positionOne) + u" " + end(style.positionTwo) + u"\n";
  }
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  return out + DrawingTypes(chart.get());
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(EarliestSaveTest, AProjectSavedAsVersion4OpensWithItsChart) {
  for (const char* name : {"tree.ztx", "chart.ztx", "boss.ztx", "values.ztx"}) {
    XPtr<XProject> project, again;
    ASSERT_EQ(Open(Fixture(name), project), 0) << name;
    const std::vector<BYTE> saved = SavedAs4(project.get());
    ASSERT_FALSE(saved.empty()) << name;
    ASSERT_EQ(Open(saved, again), 0) << name;
    EXPECT_EQ(Utf8(Describe(again.get())), Utf8(Describe(project.get()))) << name;
  }
}

// The titles a version-4 file gives the chart's master page are there again after the project is
// saved in either version and opened.
TEST(EarliestSaveTest, TheTitlesOfAVersion4FileSurviveSavingAndOpening) {
  XPtr<XProject> project;
  ASSERT_EQ(Open(Fixture("chart.ztx"), project), 0);
  XPtr<XChSubChart> subChart;
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetSubTitle(1, &title) && title);
  const LONG mode = project->SetMode(2);
  XVariant master;
  title->GetPlainText(master, false);
  project->SetMode(mode);
  ASSERT_EQ(std::u16string(master.GetText()), u"Top title");
  for (EFileType type : {eflProject4, eflProject7}) {
    XPtr<XProject> again;
    ASSERT_EQ(Open(filefixtures::SavedStream(project.get(), type), again), 0) << type;
    EXPECT_EQ(std::u16string(filefixtures::ShownTitle(again.get(), 1, false).GetText()), u"Top title") << type;
    XPtr<XProject> twice;
    ASSERT_EQ(Open(filefixtures::SavedStream(again.get(), type), twice), 0) << type;
    EXPECT_EQ(std::u16string(filefixtures::ShownTitle(twice.get(), 1, false).GetText()), u"Top title") << type;
  }
}

// A chart of the engine's own: a boss with an assistant and two staff, values, a title and an
// auxiliary line between the staff.
TEST(EarliestSaveTest, ABuiltChartSavedAsVersion4KeepsBoxesValuesTitlesAndLines) {
  const XPtr<XProject> project = NewProject(true);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  project->GetFirstSubChart(&subChart);
  subChart->GetChart(&chart);
  XPtr<XChPosition> boss, helper, first, second;
  subChart->GetTopPosition()->GetChild(0, &boss);
  ASSERT_TRUE(boss);
  {
    CAutoUpdate update(project.get());
    ASSERT_TRUE(boss->Insert(3, &helper) && boss->Insert(2, &first) && boss->Insert(2, &second));
  }
  const auto assign = [&](XChPosition* box, LONG fieldId, const char16_t* text) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(box->GetOffice(&office) && office->GetPerson(&person) && person && person->GetFieldVal(fieldId, &value));
    XCommand command(kAssignCode, nullptr, value.get());
    command.value.SetString(text);
    project->ExecuteCommand(command);
  };
  assign(boss.get(), 0, u"Ada");
  assign(boss.get(), 1, u"Head");
  assign(helper.get(), 0, u"Bea");
  assign(first.get(), 0, u"Cy");
  assign(second.get(), 1, u"Clerk");
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(1, &title) && title);
  project->ExecuteCommand(XCommand(u"Staff", title.get()));
  XPtr<XChAuxLine> line;
  ASSERT_TRUE(chart->CreateAuxLine(&line) && line);
  XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>> ends(0);
  line->GetAuxLineStyle(ends);
  ends.members = CAuxLineStyle::M_DISPLACEMENT | CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_ONE |
                 CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_POSITION_TWO;
  XPtr<XChRecord> from, to;
  ASSERT_TRUE(first->GetRecord(&from) && second->GetRecord(&to));
  ends.positionOne = XPtr<vlx::XObj>(from.get());
  ends.positionTwo = XPtr<vlx::XObj>(to.get());
  ends.edgeOne = EDGE_BOTTOM;
  ends.edgeTwo = EDGE_TOP;
  const double route[3] = {0.5, 0, 0};
  ends.displacement.SetArray(3, route);
  {
    CAutoUpdate update(project.get());
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&ends), line.get()));
  }
  ASSERT_LE(project->GetResult(), kFailureAbove);
  const std::u16string before = Describe(project.get());
  ASSERT_NE(before.find(u"line "), std::u16string::npos);
  XPtr<XProject> again;
  ASSERT_EQ(Open(SavedAs4(project.get()), again), 0);
  EXPECT_EQ(Utf8(Describe(again.get())), Utf8(before));
}

// Past 30 definitions the field list goes on in a group of its own, its entries numbered in
// four bytes.
TEST(EarliestSaveTest, TheFieldListGoesOnInItsOwnGroupPastThirtyEntries) {
  const XPtr<XProject> project = NewProject(true);
  AddFieldDefs(project.get(), 31);
  XPtr<vlx::CBufferSaveFilter> sink(new vlx::CBufferSaveFilter(project.get()));
  XPtr<ZTX::CWriter> writer(new ZTX::CWriter(sink.get(), 1));
  ASSERT_EQ(writer->Begin(nullptr), 0);
  ASSERT_EQ(writer->Write(project.get()), 0);
  const std::vector<BYTE> bytes = sink->Bytes();
  std::string fieldGroups;
  ZTX::CRecordWalk walk(bytes.data(), bytes.size() - 14);
  for (ZTX::CRecord record; walk.Next(record) && record.tag != 0x6005;) {
    if (record.tag == 0x10) fieldGroups += "count " + std::to_string(record.body[0]);
    if (record.tag == 0x6008 || record.tag == 0x4017 || record.tag == 0x6017) fieldGroups += " " + std::to_string(record.tag);
    if (record.tag == 0x11 && record.length == 4) fieldGroups += " entry " + std::to_string(record.body[0]);
  }
  EXPECT_EQ(fieldGroups, "count 30 24584 16407 entry 30 24599");
}

// The host's save helper: every error repaired as the save asks.
class CRepairingChoice : public XSaveChoice {
public:
  explicit CRepairingChoice(XProject* project) : m_project(project) {}
  vlx::XObj* getTopChoice() override { return m_project; }
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int, XIterator** choices) override {
    if (choices) *choices = nullptr;
    return true;
  }
  bool solveErrors(XIterator* errors) override {
    bool solved = true;
    for (XPtr<vlx::XObj> item; errors && errors->GetNext(&item) && item;)
      if (auto* error = dynamic_cast<XSaveError*>(item.get())) solved = error->Repair(-1, 0, 0, 0, 0) && solved;
    return solved;
  }

private:
  XProject* m_project;
};

TEST(EarliestSaveTest, ASaveThatRepairsLeavesTheOpenProjectAsItWas) {
  const XPtr<XProject> project = NewProject(true);
  AddFieldDefs(project.get(), 31);
  int result = -1;
  EXPECT_TRUE(SavedAs4(project.get(), &result).empty());  // the project itself repairs nothing
  EXPECT_EQ(result, 11);
  CRepairingChoice choice(project.get());
  const std::vector<BYTE> saved = SavedAs4(&choice, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FieldNames(project.get()).size(), 31u);
  XPtr<XProject> again;
  ASSERT_EQ(Open(saved, again), 0);
  EXPECT_EQ(FieldNames(again.get()).size(), 29u);
}

// The face, size and weight the first box shows for its first two fields.
std::string LooksOf(XProject* project) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> box;
  subChart->GetTopPosition()->GetChild(0, &box);
  std::string looks;
  for (LONG id : {0, 1}) {
    XPtr<XChField> field;
    CTextStyle style(0x7FF);
    if (!box || !box->GetField(id, &field) || !field || !field->GetTextStyle(style, 0)) return "(none)";
    looks += Utf8(style.font.lfFaceName) + " " + std::to_string(-style.font.lfHeight) +
             (style.font.lfWeight >= 700 ? " bold; " : "; ");
  }
  return looks;
}

// A font set on one value keeps to that value; the other keeps the chart's.
TEST(EarliestSaveTest, FontsSetOnValuesSurviveAVersion4File) {
  const XPtr<XProject> project = NewProject(true);
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> boss;
  subChart->GetTopPosition()->GetChild(0, &boss);
  ASSERT_TRUE(boss);
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  XPtr<XChFieldVal> value;
  XPtr<XChField> field;
  ASSERT_TRUE(boss->GetOffice(&office) && office->GetPerson(&person) && person && boss->GetField(0, &field) && field);
  for (LONG id : {0, 1}) {
    ASSERT_TRUE(person->GetFieldVal(id, &value));
    XCommand assign(kAssignCode, nullptr, value.get());
    assign.value.SetString(id == 0 ? u"Ada" : u"Head");
    project->ExecuteCommand(assign);
  }
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> font(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT);
  font.SetFaceName(u"Times New Roman");
  font.font.lfHeight = -13;
  font.font.lfWeight = 700;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&font), field.get()));
  const std::string before = LooksOf(project.get());
  ASSERT_EQ(before.rfind("Times New Roman 13 bold; Arial ", 0), 0u) << before;
  XPtr<XProject> again;
  ASSERT_EQ(Open(SavedAs4(project.get()), again), 0);
  EXPECT_EQ(LooksOf(again.get()), before);
}

// The records of a saved stream with the tag, from its version-4 part.
std::vector<std::vector<BYTE>> RecordsOf(const std::vector<BYTE>& bytes, WORD tag) {
  std::vector<std::vector<BYTE>> found;
  ZTX::CRecordWalk walk(bytes.data(), bytes.size());
  for (ZTX::CRecord record; walk.Next(record);)
    if (record.tag == tag) found.emplace_back(record.body, record.body + record.length);
  return found;
}

// Two boxes show Name and Title in a layout with insets of 0.3 inch: the file keeps it once, as
// its number 0, both boxes name it, and reading gives each box that layout again.
TEST(EarliestSaveTest, BoxLayoutsAreWrittenOnceNamedByTheirBoxesAndReadBack) {
  firstgenfakes::CConvertingHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> boss, staff;
  subChart->GetTopPosition()->GetChild(0, &boss);
  ASSERT_TRUE(boss);
  {
    CAutoUpdate update(project.get());
    ASSERT_TRUE(boss->Insert(2, &staff));
  }
  XPtr<XChFieldDef> name, title;
  ASSERT_TRUE(project->GetFieldDef(0, &name) && project->GetFieldDef(1, &title));
  XPropAuto<CPropT<CL6PosStyle, XP_L6_POS>> layout(CL6PosStyle::M_LAYOUT);
  layout.layout = firstgenfakes::MarginRoot(*dynamic_cast<vlx::CProject*>(project.get()), 0.3, {name.get(), title.get()});
  for (XChPosition* box : {boss.get(), staff.get()}) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&layout), box));
  const std::vector<BYTE> saved = SavedAs4(project.get());
  ASSERT_FALSE(saved.empty());
  const std::vector<std::vector<BYTE>> layouts = RecordsOf(saved, 0x23);
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(layouts[0], (std::vector<BYTE>{0, 0, 43, 0, 43, 0, 43, 0, 43, 0, 4, 1, 0, 6, 1, 1, 6, 5, 0}));
  std::vector<WORD> named;
  for (const std::vector<BYTE>& box : RecordsOf(saved, 0x51))
    if (box.size() >= 34 && box[2] != 4) named.push_back(static_cast<WORD>(box[32] | box[33] << 8));
  EXPECT_EQ(named, (std::vector<WORD>{0, 0}));
  // Read back, each box has a layout of its own again, showing the two fields.
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(saved));
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> again;
  ASSERT_EQ(XOpenProject(&again, &host, &source, eflAny, u".ztx"), 0);
  XPtr<XChSubChart> read;
  again->GetFirstSubChart(&read);
  XPtr<XChPosition> readBoss, readStaff;
  read->GetTopPosition()->GetChild(0, &readBoss);
  ASSERT_TRUE(readBoss && readBoss->GetChild(0, &readStaff) >= 0 && readStaff);
  for (XChPosition* box : {readBoss.get(), readStaff.get()}) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    ASSERT_TRUE(box->GetL6PosStyle(style, 0));
    auto* root = dynamic_cast<vlx::CL6Root*>(style.layout.get());
    ASSERT_TRUE(root);
    CL6BoxLayoutStyle insets(CL6BoxLayoutStyle::M_LEFT_MARGIN);
    root->GetStyle(&insets);
    EXPECT_NEAR(insets.margins.left, 0.3, 1.0 / 144);
    std::vector<LONG> shown;
    XPtr<XIterator> fields;
    root->EnumShownFieldDefs(&fields);
    for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next) && next;) shown.push_back(dynamic_cast<XChFieldDef*>(next.get())->GetId());
    EXPECT_EQ(shown, (std::vector<LONG>{0, 1}));
  }
}

// A locale that writes names last name first.
class CLastFirstLocale : public CFixedLocaleInfo {
public:
  void FormatName(std::u16string& text, const WCHAR* name, int code) override {
    CFixedLocaleInfo::FormatName(text, name, code == 0 ? 1 : code);
    const size_t blank = text.find(u' ');
    if (blank != std::u16string::npos) text = text.substr(blank + 1) + u", " + text.substr(0, blank);
  }
};

class CNamingHost : public projectfakes::CHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return const_cast<CLastFirstLocale*>(&locale); }
  CLastFirstLocale locale;
};

// Names go into the file as the host's locale writes them; other texts as they are.
TEST(EarliestSaveTest, NamesAreWrittenAsTheHostFormatsThem) {
  CNamingHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChFieldDef> name;
  ASSERT_TRUE(project->GetFieldDef(0, &name) && name);
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> type(CFieldDefStyle::M_SCHEMA);
  type.schema = efsName;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&type), name.get()));
  ASSERT_EQ(name->GetType(), eftName);
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> boss;
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  subChart->GetTopPosition()->GetChild(0, &boss);
  ASSERT_TRUE(boss && boss->GetOffice(&office) && office->GetPerson(&person) && person);
  for (LONG id : {0, 1}) {
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(person->GetFieldVal(id, &value));
    XCommand assign(kAssignCode, nullptr, value.get());
    assign.value.SetString(u"Ada Lovelace");
    project->ExecuteCommand(assign);
  }
  std::vector<std::string> texts;
  bool inValues = false;
  const std::vector<BYTE> saved = SavedAs4(project.get());
  ZTX::CRecordWalk walk(saved.data(), saved.size());
  for (ZTX::CRecord record; walk.Next(record);) {
    inValues = record.tag == 0x4006 ? true : record.tag == 0x6006 ? false : inValues;
    if (inValues && record.tag == 0x60) texts.emplace_back(reinterpret_cast<const char*>(record.body));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Lovelace, Ada", "Ada Lovelace"}));
}

// Attribute 5 of a value follows the item flag of the field's last entry in the box's layout.
TEST(EarliestSaveTest, TheItemFlagOfAFieldIsFoundInItsLayout) {
  firstgenfakes::CConvertingHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  XPtr<XChFieldDef> name, title;
  project->CreateFieldDef(&name, -1);
  project->CreateFieldDef(&title, -1);
  XPtr<XDataUnknown> made;
  made.Attach(project->NewCachedRecord(vlx::kBoxLayoutClass));
  auto* layout = dynamic_cast<vlx::CBoxLayout*>(made.get());
  ASSERT_TRUE(layout && name && title);
  layout->AddField(name.get());
  layout->AddField(title.get());
  XPtr<vlxls::ILSCell> cell;
  XPtr<vlxls::ILSRow> row;
  XPtr<vlxls::ILSItem> item;
  ASSERT_TRUE(layout->GetCell(1, 0, &cell) && cell->GetRow(0, &row));
  ASSERT_TRUE(dynamic_cast<vlxls::ILSItemsRow*>(row.get())->GetItem(0, &item));
  XPropAuto<CPropT<CLSItemStyle, XP_LS_ITEM>> flag(CLSItemStyle::M_FLAG14);
  flag.itemFlags = 0x4000;
  dynamic_cast<vlx::CItemField*>(item.get())->WriteProp(&flag);
  EXPECT_TRUE(ZTX::CLayoutCode::FieldFlag(layout, title->GetId()));
  EXPECT_FALSE(ZTX::CLayoutCode::FieldFlag(layout, name->GetId()));
  EXPECT_FALSE(ZTX::CLayoutCode::FieldFlag(nullptr, title->GetId()));
}

// A picture drawing on the page of the project's first sub-chart.
XPtr<XChDrawing> NewPictureDrawing(XProject* project) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChDrawing> drawing;
  subChart->CreateDrawing(&drawing, 0);
  if (!drawing) return drawing;
  XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(0xF7);
  style.drawingType = 6;
  style.rect = CDoubleRect{1.0, 1.0, 2.0, 1.5};
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&style), drawing.get()));
  return drawing;
}

// The picture of the first drawing on the page of a file that opens; none otherwise.
XPtr<vlxpu::IPUPicture> FirstDrawingPicture(const std::vector<BYTE>& saved) {
  XPtr<XProject> again;
  XPtr<XChSubChart> read;
  XPtr<XChart> chart;
  XPtr<XIterator> drawings;
  XPtr<vlx::XObj> item;
  XPtr<vlxpu::IPUPicture> picture;
  if (Open(saved, again) != 0 || !again->GetFirstSubChart(&read) || read->GetChart(&chart) < 0 || !chart) return picture;
  chart->EnumDrawings(&drawings);
  if (drawings && drawings->GetNext(&item) && item) dynamic_cast<XChDrawing*>(item.get())->GetPicture(&picture);
  return picture;
}

// A picture drawing keeps its JPEG picture and its size: the picture goes into the file as a run
// with the picture's pixel size, then the frame record.
TEST(EarliestSaveTest, APictureDrawingKeepsItsPicture) {
  const XPtr<XProject> project = NewProject(true);
  const XPtr<XChDrawing> drawing = NewPictureDrawing(project.get());
  ASSERT_TRUE(drawing);
  XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>> size(CZtImageStyle::M_SIZE);
  size.sizeMode = 2;
  size.rect = CDoubleRect{0.0, 0.0, 1.0, 0.5};
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&size), drawing.get()));
  // The frame header of a JPEG 3 pixels wide and 2 high.
  const std::vector<BYTE> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 2, 0, 3, 1, 1, 0x11, 0, 0xFF, 0xD9};
  XPtr<vlxpu::IPUPicture> picture;
  ASSERT_TRUE(project->CreatePictureFromData(&picture, 4, static_cast<DWORD>(jpeg.size()), jpeg.data(), 0) && picture);
  project->ExecuteCommand(XCommand(kAssignCode, picture.get(), drawing.get()));
  const std::vector<BYTE> saved = SavedAs4(project.get());
  const std::vector<std::vector<BYTE>> runs = RecordsOf(saved, 0x85), frames = RecordsOf(saved, 0x80);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ((std::vector<BYTE>(runs[0].begin(), runs[0].begin() + 16)),
            (std::vector<BYTE>{0, 0, 17, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0}));
  EXPECT_EQ(frames[0][2], 144);  // one inch wide
  EXPECT_EQ(frames[0][6], 72);
  const XPtr<vlxpu::IPUPicture> back = FirstDrawingPicture(saved);
  ASSERT_TRUE(back);
  EXPECT_EQ(ZTX::StoredJpeg(back.get()), jpeg);
}

// The format and bytes a picture keeps in its project; none for a linked one.
std::pair<LONG, std::vector<BYTE>> StoredOf(vlxpu::IPUPicture* picture) {
  XPtr<XPropT<CPictureImage>> image(new XPropT<CPictureImage>());
  image->members = CPictureImage::M_PICTURE;
  XVariant value;
  value.SetObject(image.get());
  auto* object = dynamic_cast<XObject*>(picture);
  if (!object || !object->GetValue(&value) || image->data.Tag() != XVariant::kBytes) return {};
  return {image->format, {image->data.GetBytes(), image->data.GetBytes() + image->data.GetLength()}};
}

// Version-4 files hold JPEGs, bitmaps and Windows metafiles: a bitmap goes as it is, a picture of
// another kind or a linked one is written anew by the image provider, and each comes back.
TEST(EarliestSaveTest, PicturesOfEveryKindReachTheFileInAFormItHolds) {
  struct CPictureHost : projectfakes::CHost {
    vlxpu::IPUImageProvider* createImageProvider() const override {
      return const_cast<picturefakes::CFakeImageProvider*>(&images);
    }
    picturefakes::CFakeImageProvider images;
  } host;
  const std::vector<BYTE> encoded = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1, 1, 0x11, 0, 0xFF, 0xD9};
  const std::vector<BYTE> linked = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 4, 0, 4, 1, 1, 0x11, 0, 0xFF, 0xD9};
  host.images.encodings[4] = encoded;
  host.images.contents[u"/p/photo.jpg"] = {4, linked};
  // A bitmap of 1 by 1 pixel, 24 bits: the file header, the info header and one padded row.
  std::vector<BYTE> bitmap = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
  bitmap.resize(54, 0);
  bitmap.insert(bitmap.end(), {0x10, 0x20, 0x30, 0});
  const std::vector<BYTE> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  struct Case {
    const char* name;
    LONG format;  // 0: the linked file
    std::vector<BYTE> bytes;
    std::pair<LONG, std::vector<BYTE>> read;
  } cases[] = {
      {"bitmap", 1, bitmap, {1, bitmap}},
      {"png", 3, png, {4, encoded}},
      {"linked", 0, {}, {4, linked}},
  };
  for (const Case& c : cases) {
    XPtr<XProject> project;
    XCreateProject(&project, &host, true, nullptr);
    const XPtr<XChDrawing> drawing = NewPictureDrawing(project.get());
    ASSERT_TRUE(drawing) << c.name;
    XPtr<vlxpu::IPUPicture> picture;
    if (c.format) project->CreatePictureFromData(&picture, c.format, static_cast<DWORD>(c.bytes.size()), c.bytes.data(), 0);
    else project->CreatePictureFromFile(&picture, u"/p/photo.jpg", 1);
    ASSERT_TRUE(picture) << c.name;
    project->ExecuteCommand(XCommand(kAssignCode, picture.get(), drawing.get()));
    const XPtr<vlxpu::IPUPicture> back = FirstDrawingPicture(SavedAs4(project.get()));
    ASSERT_TRUE(back) << c.name;
    EXPECT_EQ(StoredOf(back.get()), c.read) << c.name;
  }
}

}  // namespace
