// The chart utilities: protection types, defaults, auxiliary lines and the layout a box uses.
#include <gtest/gtest.h>

#include "ModelFakes.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/auxlines/CAuxFmt.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"

using namespace projectfakes;

namespace {

class ChartUtilsTest : public ::testing::Test {
protected:
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

// Finds the stored text anywhere in what the project hands to a writer.
class CTextFinder : public vlx::XAction {
public:
  explicit CTextFinder(std::u16string text) : m_text(std::move(text)) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (data && (id & 0xF) == 3 && length > 0 &&
        std::u16string(static_cast<const char16_t*>(data), static_cast<size_t>(length)).find(m_text) != std::u16string::npos)
      found = true;
  }
  void VisitChild(vlx::XObj* child) override {
    XPtr<XDataUnknown> data;
    if (XObjQueryData(child, &data)) data->DoEnum(this);
  }
  bool found = false;

private:
  std::u16string m_text;
};

}  // namespace

TEST_F(ChartUtilsTest, OnlyAStoredUserListKeepsItsPasswordAndNeverAsAStoredEntry) {
  XVariant stored;
  stored.SetString(u"file password");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, stored);
  ASSERT_TRUE(vlxutils::SetProjectProtectType(project, efpStoredUserList, u"secret"));
  EXPECT_FALSE(project->GetParameterValue(vlx::CProject::kPasswordParameter, 0, stored));
  EXPECT_EQ(project->GetIdentity().GetOpenPassword(), CString(u"secret"));
  CTextFinder finder(u"secret");
  project->Enumerate(&finder);
  EXPECT_FALSE(finder.found);

  EXPECT_TRUE(vlxutils::SetProjectProtectType(project, efpPassword, u"other"));
  EXPECT_TRUE(project->GetIdentity().GetOpenPassword().IsEmpty());
  NullProject foreign;
  EXPECT_FALSE(vlxutils::SetProjectProtectType(&foreign, efpStoredUserList, u"secret"));
}

namespace {

CLineStyle Line(vlx::XObj* object) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_LINE);
  dynamic_cast<vlx::CDataUnknown*>(object->QueryData())->ReadProp(property.get(), 0);
  return dynamic_cast<CLineStyle&>(*property);
}

// A filled project: its chart shows a box A with a subordinate B, and a second box C.
class ChartDefaultTest : public ::testing::Test {
protected:
  ChartDefaultTest() {
    XCreateProject(&project, &host, true, nullptr);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XChHierarchy> found;
    chart->GetHierarchy(&found);
    hierarchy = XPtr<vlx::CHierarchy>(dynamic_cast<vlx::CHierarchy*>(found.get()));
    top = subChart->GetTopBox();
    a = top->ChildrenInOrder().front();
    CAutoUpdate update(project.get());
    vlx::CTreeEdits(*hierarchy).InsertSubordinate(&b, a, -1);
    vlx::CTreeEdits(*hierarchy).InsertSubordinate(&c, top, -1);
  }
  static vlx::XObj* Connector(vlx::CPosition* box, LONG key) {
    XPtr<XChConnector> connector;
    box->GetConnector(key, &connector);
    return connector.get();  // the box keeps it
  }
  XPtr<XChDesignItem> DesignItem(EXProperty kind) {
    XPtr<XIterator> designs;
    chart->EnumBoxDesigns(&designs);
    designs->Restart();
    XPtr<vlx::XObj> first;
    designs->GetNext(&first);
    XPtr<XChDesignList> list;
    dynamic_cast<XChBoxDesign*>(first.get())->GetDesignList(-1, &list);
    XPtr<XChDesignItem> item;
    CAutoUpdate update(project.get());
    list->GetOrCreateItem(&item, kind, 0);
    return item;
  }

  CHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<vlx::CHierarchy> hierarchy;
  vlx::CPosition *top = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

XPtr<XProperty> NewLine(LONG mask) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_LINE);
  auto& line = dynamic_cast<CLineStyle&>(*property);
  line.style = LINE_DASHED;
  line.color = 0x123456;
  line.width = 0.05;
  line.endArrow.arrowKind = 1;
  line.endArrow.length = 0.2;
  line.lineKind = 2;
  line.members = mask;
  return property;
}

}  // namespace

// A line default goes whole to the designs; boxes without subordinates get it without dash
// style, line kind and end arrow, their connectors 0 and 6 only the dash style and line kind.
TEST_F(ChartDefaultTest, LineDefaultIsSplitBetweenBoxesAndConnectors) {
  ASSERT_TRUE(b && c);
  const XPtr<XChDesignItem> item = DesignItem(XP_LINE);
  ASSERT_TRUE(item);
  const CLineStyle before = Line(b), manager = Line(a), managerLink = Line(Connector(a, 0));
  const XPtr<XProperty> property = NewLine(0x7F);
  {
    CAutoUpdate update(project.get());
    vlxutils::SetChartDefault(chart, property, false);
  }
  EXPECT_EQ(property->GetMembers(), 0x7F);
  EXPECT_EQ(Line(item.get()).color, 0x123456u);
  EXPECT_EQ(Line(item.get()).endArrow.length, 0.2);
  for (vlx::CPosition* leaf : {b, c}) {
    const CLineStyle line = Line(leaf);
    EXPECT_EQ(line.color, 0x123456u);
    EXPECT_EQ(line.width, 0.05);
    EXPECT_EQ(line.style, before.style);
    EXPECT_EQ(line.lineKind, before.lineKind);
    EXPECT_TRUE(line.endArrow == before.endArrow);
    for (LONG key : {0L, 6L}) {
      const CLineStyle own = Line(Connector(leaf, key));
      EXPECT_EQ(own.style, LINE_DASHED) << key;
      EXPECT_EQ(own.lineKind, 2) << key;
    }
  }
  EXPECT_EQ(Line(a).color, manager.color);  // a box with subordinates keeps its line
  EXPECT_EQ(Line(Connector(a, 0)).style, managerLink.style);
}

TEST_F(ChartDefaultTest, OtherKindsAndEmptyMasksLeaveTheBoxes) {
  const XPtr<XChDesignItem> item = DesignItem(XP_LINE);
  const CLineStyle before = Line(b), design = Line(item.get());
  CAutoUpdate update(project.get());
  vlxutils::SetChartDefault(chart, NewLine(0), false);
  EXPECT_EQ(Line(item.get()).color, design.color);
  XPtr<XProperty> box;
  XCreateProp(&box, XP_BOX);
  box->SetMembers(box->GetAllMembers());
  vlxutils::SetChartDefault(chart, box, false);
  vlxutils::SetChartDefault(nullptr, NewLine(0x7F), false);
  EXPECT_EQ(Line(b).color, before.color);
}

TEST_F(ChartDefaultTest, AuxLinesBetweenTwoBoxesOfOneChart) {
  LONG id = -1;
  {
    CAutoUpdate update(project.get());
    for (auto [from, to] : {std::pair{b, c}, std::pair{c, b}}) {
      id = hierarchy->CreateAuxLine(-1);
      XPtr<XDataUnknown> found;
      hierarchy->FindRelated(vlx::kAuxLineFormatClass, id, &found);
      const LONG start = from->GetId(), end = to->GetId();
      auto* format = dynamic_cast<vlx::CAuxFmt*>(found.get());
      format->SetValueById(vlx::CAuxFmt::kStartRecordValue, &start, 0);
      format->SetValueById(vlx::CAuxFmt::kEndRecordValue, &end, 0);
    }
  }
  XPtr<XIterator> lines;
  EXPECT_EQ(vlxutils::GetAuxLines(b, c, &lines, true), 1);
  EXPECT_EQ(lines->GetSize(), 1);
  EXPECT_EQ(vlxutils::GetAuxLines(b, c, nullptr, false), 2);
  EXPECT_EQ(vlxutils::GetAuxLines(b, a, &lines, false), 0);
  EXPECT_TRUE(lines);  // an empty iterator, not none

  XPtr<XChScenario> other;
  project->CreateNamedScenario(&other, nullptr, true);
  XPtr<XIterator> charts;
  other->EnumCharts(&charts);
  charts->Restart();
  XPtr<vlx::XObj> otherChart;
  charts->GetNext(&otherChart);
  XPtr<XChSubChart> otherSub;
  dynamic_cast<XChart*>(otherChart.get())->GetMainSubChart(&otherSub);
  vlx::CPosition* elsewhere = otherSub->GetTopBox()->ChildrenInOrder().front();
  EXPECT_EQ(vlxutils::GetAuxLines(b, elsewhere, nullptr, false), 0);
}

// Both default stores of the project take the property into their design items of its kind.
TEST_F(ChartUtilsTest, ProjectDefaultReachesBothDefaultStores) {
  std::vector<XPtr<XChDesignItem>> items;
  for (LONG store : {-48L, -36L}) {
    XPtr<XDataUnknown> map;
    project->GetSubObject(vlx::kDefaultsClass, store, &map);
    XPtr<XIterator> lists;
    dynamic_cast<XChBoxDesign*>(map.get())->EnumDesignLists(&lists);
    XPtr<vlx::XObj> list;
    CAutoUpdate update(project.get());
    for (lists->Restart(); lists->GetNext(&list) && list;) {
      XPtr<XChDesignItem> item;
      if (dynamic_cast<XChDesignList*>(list.get())->GetOrCreateItem(&item, XP_LINE, 0) && item) {
        items.push_back(item);
        break;
      }
    }
  }
  ASSERT_EQ(items.size(), 2u);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlxutils::SetProjectDefault(project, NewLine(CLineStyle::M_COLOR));
    vlxutils::SetProjectDefault(project, nullptr);
  }
  for (const auto& item : items) EXPECT_EQ(Line(item.get()).color, 0x123456u);
}

namespace {

std::vector<LONG> Shown(vlxl6::ILSBoxLayout* layout) {
  XPtr<XIterator> fields;
  layout->EnumShownFieldDefs(&fields);
  std::vector<LONG> ids;
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item))
    if (auto* def = dynamic_cast<XChFieldDef*>(item.get())) ids.push_back(def->GetId());
  return ids;
}

// The filled project's boxes and a layout of the project that shows Name and two picture fields.
class PrepareBoxLayoutTest : public ChartDefaultTest {
protected:
  PrepareBoxLayoutTest() {
    name = engine()->GetRoleFieldDefId(1);
    pictures = {Field(u"Photo", efsPicture), Field(u"Logo", efsPicture)};
    layout = NewLayout({name, pictures[0], pictures[1]});
  }
  // A layout of the project, shared through its format cache.
  XPtr<vlxl6::ILSBoxLayout> NewLayout(const std::vector<LONG>& ids) {
    auto* owner = dynamic_cast<vlx::CDataUnknown*>(engine()->GetProjectObject());
    XPtr<vlx::CL6Root> root(new vlx::CL6Root(owner, engine()->NextKey(vlx::kLayoutRootClass)));
    for (LONG id : ids) {
      XPtr<XChFieldDef> def;
      project->GetFieldDef(id, &def);
      root->PlaceFieldDef(def.get(), nullptr);
    }
    CAutoUpdate update(project.get());
    XDataUnknown* made =
        engine()->Create(static_cast<XDataUnknown*>(owner), vlx::kLayoutRootClass, -1, static_cast<XDataUnknown*>(root.get()));
    return XPtr<vlxl6::ILSBoxLayout>(dynamic_cast<vlx::CL6Root*>(made));
  }
  vlx::CProject* engine() { return dynamic_cast<vlx::CProject*>(project.get()); }
  LONG Field(const char16_t* text, DWORD schema) {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(project.get());
    project->CreateFieldDef(&made, -1);
    auto* def = dynamic_cast<vlx::CDataUnknown*>(made.get());
    def->SetValueById(3, text, 0);
    def->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    return made->GetId();
  }
  void Apply(XProperty* property, vlx::XObj* target) {
    CAutoUpdate update(project.get());
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property), target));
  }
  void ShowAllFields(bool on) {
    XPtr<XDataUnknown> defaults;
    engine()->GetSubObject(vlx::kDefaultsClass, -48, &defaults);
    XPtr<XChDesignList> own;
    dynamic_cast<XChBoxDesign*>(defaults.get())->GetDesignList(-1, &own);
    XPtr<XChDesignItem> item;
    own->GetItem(XP_PROJECT, &item);
    XPtr<XProperty> style;
    XCreateProp(&style, XP_PROJECT);
    dynamic_cast<CProjectStyle&>(*style).showHiddenFields = on;
    style->SetMembers(CProjectStyle::M_SHOW_HIDDEN_FIELDS);
    Apply(style.get(), item.get());
  }
  void HidePictures(vlx::CPosition* box) {
    XPtr<XProperty> pos;
    XCreateProp(&pos, XP_POS_LAYOUT);
    dynamic_cast<CPosLayout&>(*pos).flags = CPosLayout::F_PICTURE_HIDDEN;
    pos->SetMembers(CPosLayout::M_PICTURE_HIDDEN);
    Apply(pos.get(), static_cast<XChPosition*>(box));
  }

  LONG name = -1;
  std::vector<LONG> pictures;
  XPtr<vlxl6::ILSBoxLayout> layout;
};

}  // namespace

TEST_F(PrepareBoxLayoutTest, ABoxWithHiddenPicturesGetsACopyWithoutThem) {
  XPtr<vlxl6::ILSBoxLayout> out;
  ASSERT_EQ(layout->GetState(), 0);
  EXPECT_TRUE(vlxutils::PrepareBoxLayout(&out, layout.get(), a));
  EXPECT_EQ(out.get(), layout.get());
  HidePictures(a);
  ASSERT_TRUE(a->GetFlags(0) & CPosLayout::F_PICTURE_HIDDEN);
  ASSERT_TRUE(vlxutils::PrepareBoxLayout(&out, layout.get(), a));
  ASSERT_NE(out.get(), layout.get());
  EXPECT_EQ(Shown(out.get()), std::vector<LONG>{name});
  EXPECT_EQ(out->GetState(), 2);
  EXPECT_EQ(Shown(layout.get()), (std::vector<LONG>{name, pictures[0], pictures[1]}));
  // A private copy, and a structural box, keep what they are given.
  XPtr<vlxl6::ILSBoxLayout> copy = out;
  EXPECT_TRUE(vlxutils::PrepareBoxLayout(&out, copy.get(), a));
  EXPECT_EQ(out.get(), copy.get());
  ASSERT_EQ(top->GetKind(), 5);
  HidePictures(top);
  EXPECT_TRUE(vlxutils::PrepareBoxLayout(&out, layout.get(), top));
  EXPECT_EQ(out.get(), layout.get());
}

TEST_F(PrepareBoxLayoutTest, ShowingAllFieldsAddsTheMissingOnesToACopy) {
  ShowAllFields(true);
  HidePictures(a);  // the setting wins over hidden pictures
  XPtr<vlxl6::ILSBoxLayout> out;
  ASSERT_TRUE(vlxutils::PrepareBoxLayout(&out, layout.get(), a));
  ASSERT_NE(out.get(), layout.get());
  std::vector<LONG> all;
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> def; defs->GetNext(&def);) all.push_back(dynamic_cast<XChFieldDef*>(def.get())->GetId());
  ASSERT_GT(all.size(), 3u);
  EXPECT_EQ(Shown(out.get()), all);
  EXPECT_EQ(Shown(layout.get()), (std::vector<LONG>{name, pictures[0], pictures[1]}));
  // Every field shown already: the layout itself.
  XPtr<vlxl6::ILSBoxLayout> full = NewLayout(all);
  ASSERT_EQ(full->GetState(), 0);
  ASSERT_TRUE(vlxutils::PrepareBoxLayout(&out, full.get(), b));
  EXPECT_EQ(out.get(), full.get());
}

TEST_F(PrepareBoxLayoutTest, TheSettingIsReadOfTheBoxsProjectOrTakenAsGiven) {
  EXPECT_FALSE(vlxutils::ShowsHiddenFields(a));
  EXPECT_FALSE(vlxutils::ShowsHiddenFields(nullptr));
  XPtr<vlxl6::ILSBoxLayout> out;
  ASSERT_TRUE(vlxutils::PrepareBoxLayout(&out, layout.get(), a, true));
  EXPECT_NE(out.get(), layout.get());
  ShowAllFields(true);
  EXPECT_TRUE(vlxutils::ShowsHiddenFields(a));
  ASSERT_TRUE(vlxutils::PrepareBoxLayout(&out, layout.get(), a, false));
  EXPECT_EQ(out.get(), layout.get());
}

TEST_F(PrepareBoxLayoutTest, MissingOrForeignArgumentsGiveNothing) {
  CHost otherHost;
  XPtr<XProject> other;
  XCreateProject(&other, &otherHost, true, nullptr);
  XPtr<XChSubChart> subChart;
  other->GetFirstSubChart(&subChart);
  vlx::CPosition* foreignBox = subChart->GetTopBox()->ChildrenInOrder().front();
  for (auto [given, box] : {std::pair{layout.get(), foreignBox}, std::pair{static_cast<vlxl6::ILSBoxLayout*>(nullptr), a},
                             std::pair{layout.get(), static_cast<vlx::CPosition*>(nullptr)}}) {
    vlxl6::ILSBoxLayout* out = layout.get();
    EXPECT_FALSE(vlxutils::PrepareBoxLayout(&out, given, box));
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_TRUE(vlxutils::PrepareBoxLayout(nullptr, layout.get(), a));
}
