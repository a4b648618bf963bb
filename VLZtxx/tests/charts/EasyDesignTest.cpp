// Easy designs and the designs of chart rules on a real project: keys, the key index, the seeded
// rule design and the line item values a rule item keeps.
#include <algorithm>
#include <vector>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "charts/designs/CDrawingDefaults.h"
#include "charts/easydesign/CEasyDesign.h"
#include "charts/rules/CClamping.h"
#include "charts/rules/CClampingItem.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XChFieldDef.h"

using namespace chartfixture;
using vlx::CClampingItem;
using vlx::CEasyDesign;

namespace {

class EasyDesignTest : public ChartTest {
protected:
  XPtr<CEasyDesign> ProjectDesign(LONG id, EXProperty kind) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<CEasyDesign> made(dynamic_cast<CEasyDesign*>(
        project->Create(static_cast<XDataUnknown*>(project.get()), vlx::kEasyDesignClass, id, nullptr)));
    XPtr<XProperty> style;
    if (!made || !XCreateProp(&style, XP_DESIGN_ITEM)) return XPtr<CEasyDesign>();
    auto& record = dynamic_cast<CDesignItemStyle&>(*style);
    record.designCode = kind;
    record.members = CDesignItemStyle::M_DESIGN_CODE;
    made->WriteProp(style.get());
    return made;
  }
  LONG NewField(DWORD schema) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    if (made) Set(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(made.get()).get()), vlx::CFieldDef::kSchemaValue, schema);
    return made ? made->GetId() : -1;
  }
  LONG NewCriterion() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return project->CreateCriteria(nullptr, -1);
  }
  static CClampingItem* Rule(vlx::CDataUnknown* holder, LONG id) {
    XPtr<XDataUnknown> group;
    holder->FindRelated(vlx::kClampingClass, 0, &group);
    XPtr<XChClampingItem> item;
    auto* rules = dynamic_cast<vlx::CClamping*>(group.get());
    if (rules) rules->GetItem(id, &item);
    return dynamic_cast<CClampingItem*>(item.get());
  }
  static vlx::CDesignList* ListOf(CClampingItem* rule, LONG key) {
    auto* design = dynamic_cast<vlx::CDesignMap*>(rule->Design());
    return design ? dynamic_cast<vlx::CDesignList*>(design->Lists().Find(key)) : nullptr;
  }
  static std::vector<LONG> Kinds(vlx::CDesignList* list) {
    std::vector<LONG> kinds;
    for (const auto& [kind, item] : list->Items().Items()) kinds.push_back(kind);
    return kinds;
  }
  // A shared layout showing the fields one under the other.
  vlx::CL6Root* SharedLayout(std::initializer_list<LONG> fields) {
    XPtr<vlx::CL6Root> layout(new vlx::CL6Root(project.get(), 900 + static_cast<LONG>(fields.size())));
    for (LONG id : fields) {
      XPtr<XChFieldDef> field;
      if (project->GetFieldDef(id, &field)) layout->PlaceFieldDef(field.get(), nullptr);
    }
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return dynamic_cast<vlx::CL6Root*>(project->Create(project.get(), vlx::kLayoutRootClass, layout->GetKey(), layout.get()));
  }
  static vlx::CL6Root* FirstLayout(CEasyDesign* design) {
    XPtr<XProperty> read;
    if (!XCreateProp(&read, XP_L6_POS)) return nullptr;
    read->SetMembers(CL6PosStyle::M_LAYOUT);
    design->ReadProp(read.get(), 0);
    return dynamic_cast<vlx::CL6Root*>(dynamic_cast<CL6PosStyle&>(*read).layout.get());
  }
  void HoldLayout(CEasyDesign* design, vlx::CL6Root* layout) {
    XPtr<XProperty> style;
    ASSERT_TRUE(XCreateProp(&style, XP_DESIGN_ITEM));
    auto& record = dynamic_cast<CDesignItemStyle&>(*style);
    record.designParam = CL6PosStyle::M_LAYOUT;
    record.members = CDesignItemStyle::M_DESIGN_PARAM;
    XPtr<XProperty> held;
    ASSERT_TRUE(XCreateProp(&held, XP_L6_POS));
    dynamic_cast<CL6PosStyle&>(*held).layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(layout));
    held->SetMembers(CL6PosStyle::M_LAYOUT);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    design->WriteProp(style.get());
    design->WriteProp(held.get());
  }
  static std::vector<LONG> Placed(vlx::CL6Root* layout) {
    std::vector<LONG> ids;
    for (LONG r = 0; layout && r < layout->Count(vlx::CL6Root::kGridRows); ++r) {
      vlx::CL6Cell* cell = layout->GetCell(r, 0);
      auto* item = cell && cell->ItemCount() ? dynamic_cast<vlx::CL6Item*>(cell->GetItem(0)) : nullptr;
      ids.push_back(item ? item->GetFieldDef(nullptr) : -9);
    }
    return ids;
  }
  vlx::CDataUnknown* Found(LONG id) {
    vlx::XObj* found = project->FindObject(id, vlx::kEasyDesignClass);
    return found ? dynamic_cast<vlx::CDataUnknown*>(found->QueryData()) : nullptr;
  }
};

}  // namespace

TEST_F(EasyDesignTest, KeyInItsOwnKeySpaceNeverWritten) {
  XPtr<CEasyDesign> design = ProjectDesign(5, XP_TEXT);
  ASSERT_TRUE(design);
  EXPECT_EQ(static_cast<ULONGLONG>(design->GetKey64()) >> 32, 0xFFFFFFF0u);
  EXPECT_EQ(static_cast<LONG>(design->GetKey64()), 5);
  EXPECT_EQ(Found(5), design.get());
  EXPECT_EQ(design->Kind(), XP_TEXT);
  CRecordingWriter writer;
  design->EnumValues(&writer);
  const std::vector<LONG> ids = writer.Ids();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), vlx::CDataTNamed::kKeyValue), 0);

  // A plain design item has no key of its own.
  XPtr<XDataUnknown> store;
  project->GetSubObject(vlx::kDefaultsClass, vlx::CDrawingDefaults::kStoreId, &store);
  auto* list = dynamic_cast<vlx::CDesignList*>(dynamic_cast<vlx::CDesignMap*>(store.get())->Lists().Find(-1));
  auto* plain = dynamic_cast<vlx::CDesignItem*>(list->Items().Find(XP_LINE));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetKey64(), -1);

  // Removed, it first goes to the end of the project's easy designs, a move that undo gives back.
  XPtr<CEasyDesign> later = ProjectDesign(6, XP_BOX);
  Delete(design.get());
  EXPECT_EQ(Found(5), nullptr);
  Undo();
  XPtr<XIterator> order;
  project->EnumEasyDesigns(&order);
  std::vector<LONG> listed;
  for (XPtr<vlx::XObj> next; order && order->GetNext(&next) && next;) listed.push_back(XPtr<XChEasyDesign>(next.get())->GetId());
  EXPECT_EQ(listed, (std::vector<LONG>{5, 6}));
  EXPECT_EQ(Found(5), design.get());
}

TEST_F(EasyDesignTest, RuleDesignsWithEqualKindsNeverHideTheProjectsEasyDesign) {
  XPtr<vlx::CChart> chart = NewChart();
  const std::vector<LONG> criteria{NewCriterion(), NewCriterion(), NewCriterion()};
  EXPECT_LE(project->GetResult(), kFailureAbove);
  // Every rule's general list holds an easy design of kind 2, all under one key.
  for (LONG id : criteria) {
    vlx::CDataUnknown* line = ListOf(Rule(chart.get(), id), -1)->Items().Find(XP_LINE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetClassId(), vlx::kEasyDesignClass);
    EXPECT_EQ(line->GetKey64(), (static_cast<LONGLONG>(vlx::kEasyDesignClass) << 32) | XP_LINE);
  }
  EXPECT_EQ(Found(XP_LINE), nullptr);  // lookups by key find the project's own easy designs only

  XPtr<CEasyDesign> own = ProjectDesign(XP_LINE, XP_TEXT);
  ASSERT_TRUE(own);
  EXPECT_EQ(Found(XP_LINE), own.get());
  XPtr<XChCriteria> criterion;
  ASSERT_TRUE(project->GetCriteria(criteria[1], &criterion));
  Delete(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(criterion.get()).get()));
  EXPECT_EQ(Rule(chart.get(), criteria[1]), nullptr);
  EXPECT_EQ(Found(XP_LINE), own.get());
  EXPECT_LE(project->GetResult(), kFailureAbove);
}

TEST_F(EasyDesignTest, ChartRuleStartsWithItsKindsAndKeepsItsLineItemValues) {
  XPtr<vlx::CChart> chart = NewChart();
  const LONG before = NewField(0x101);
  const LONG id = NewCriterion();
  const LONG after = NewField(0x109);
  CClampingItem* rule = Rule(chart.get(), id);
  ASSERT_NE(rule, nullptr);
  // A chart rule's general list holds the box kinds and the line, position layout and layouts.
  EXPECT_EQ(Kinds(ListOf(rule, -1)), (std::vector<LONG>{0, 1, 2, 18, 51}));
  EXPECT_LE(project->GetResult(), kFailureAbove);
  // A field's list holds the kinds of its type, whether the field came before the rule or after.
  struct Case {
    LONG field;
    std::vector<LONG> kinds;
  };
  for (const Case& c : {Case{before, {4, 5, 14}}, Case{after, {4, 5, 14}}})
    EXPECT_EQ(Kinds(ListOf(rule, c.field)), c.kinds) << c.field;
  // A field that becomes a picture field has its rule list follow its new kinds.
  XPtr<XChFieldDef> def;
  ASSERT_TRUE(project->GetFieldDef(before, &def));
  Set(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(def.get()).get()), vlx::CFieldDef::kSchemaValue, DWORD{0xC05});
  EXPECT_EQ(Kinds(ListOf(rule, before)), (std::vector<LONG>{6, 14, 55}));

  // The line item's mask and records are the rule item's values; its list leaves it out.
  vlx::CDesignItem* line = rule->LineDesignItem();
  ASSERT_NE(line, nullptr);
  const LONG mask = CLineStyle::M_STYLE | CLineStyle::M_COLOR;
  Set(rule, CClampingItem::kLineMaskValue, mask);
  EXPECT_EQ(line->Held()->GetMembers(), mask);
  CRecordingWriter writer;
  rule->EnumRefs(&writer);
  rule->EnumValues(&writer);
  EXPECT_EQ(writer.Ids(), (std::vector<LONG>{0x10, 0x24, 0x3A, 0x4A, 0x5A, 0x6C}));
  EXPECT_EQ(writer.As<LONG>(CClampingItem::kLineMaskValue), mask);
  EXPECT_FALSE(writer.refs.empty());
  CRecordingWriter children(0x600F2);
  ListOf(rule, -1)->EnumChildren(&children);
  EXPECT_EQ(children.children.size(), 4u);
  for (vlx::XObj* child : children.children) EXPECT_NE(child->QueryData(), static_cast<XDataUnknown*>(line));

  // Read into the rule of another chart, the values reach its line item.
  CClampingItem* other = Rule(NewChart().get(), id);
  ASSERT_NE(other, nullptr);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (const auto& value : writer.values)
      if (value.id != CClampingItem::kToEndValue) other->SetValueById(value.id, value.bytes.data(), value.length);
  }
  EXPECT_EQ(other->LineDesignItem()->Held()->GetMembers(), mask);
  for (LONG ref : CClampingItem::kLineRefValues) EXPECT_EQ(other->LineDesignItem()->RefAt(ref).get(), line->RefAt(ref).get());

  // A rule outside charts and profiles only groups boxes: no line item, no line values.
  CRecordingWriter grouping;
  Rule(dynamic_cast<vlx::CDataUnknown*>(hierarchy.get()), id)->EnumValues(&grouping);
  EXPECT_EQ(grouping.Ids(), (std::vector<LONG>{0x10, 0x6C}));
}

TEST_F(EasyDesignTest, ARuleKeepsItsLineItemThroughSavingAndOpening) {
  XPtr<vlx::CChart> chart = NewChart();
  const LONG id = NewCriterion();
  CClampingItem* rule = Rule(chart.get(), id);
  ASSERT_NE(rule, nullptr);
  const LONG mask = CLineStyle::M_STYLE | CLineStyle::M_END_ARROW;
  Set(rule, CClampingItem::kLineMaskValue, mask);
  filefixtures::CTempFolder folder;
  const std::u16string file = folder.File("rules.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  XPtr<XChScenario> scenarioBack;
  XPtr<XChHierarchy> hierarchyBack;
  ASSERT_TRUE(opened->GetScenario(scenario->GetId(), &scenarioBack));
  ASSERT_TRUE(scenarioBack->GetHierarchy(hierarchy->GetId(), &hierarchyBack));
  XPtr<XChart> chartBack;
  XPtr<XIterator> all;
  dynamic_cast<vlx::CDataUnknown*>(hierarchyBack.get())->EnumRelated(vlx::kChartClass, &all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next) && next;)
    if (XPtr<XChart>(next.get())->GetId() == chart->GetId()) chartBack = XPtr<XChart>(next.get());
  ASSERT_TRUE(chartBack);
  CClampingItem* ruleBack = Rule(dynamic_cast<vlx::CDataUnknown*>(chartBack.get()), id);
  ASSERT_NE(ruleBack, nullptr);
  ASSERT_NE(ruleBack->LineDesignItem(), nullptr);
  EXPECT_EQ(ruleBack->LineDesignItem()->Held()->GetMembers(), mask);
}

// A kind-51 easy design keeps its layouts in step with the fields: edited as copies, undoably.
TEST_F(EasyDesignTest, AKind51DesignFollowsFieldsThroughCopiesOfItsLayout) {
  const LONG name = NewField(efsName), title = NewField(efsTitle), phone = NewField(efsPhone);
  vlx::CL6Root* shared = SharedLayout({name, title});
  ASSERT_TRUE(shared);
  XPtr<CEasyDesign> design = ProjectDesign(5, XP_L6_POS);
  XPtr<CEasyDesign> other = ProjectDesign(7, XP_TEXT);
  ASSERT_TRUE(design && other);
  ASSERT_EQ(design->Kind(), XP_L6_POS);  // the project takes the layouts besides the design kinds
  XPtr<CEasyDesign> refused = ProjectDesign(8, XP_PROFILE);
  EXPECT_EQ(refused->Kind(), -1);
  HoldLayout(design.get(), shared);
  ASSERT_EQ(FirstLayout(design.get()), shared);

  XPtr<XChFieldDef> gone;
  ASSERT_TRUE(project->GetFieldDef(title, &gone));
  Delete(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(gone.get()).get()));
  vlx::CL6Root* without = FirstLayout(design.get());
  ASSERT_TRUE(without && without != shared);
  EXPECT_EQ(Placed(without), std::vector<LONG>{name});
  EXPECT_EQ(Placed(shared), (std::vector<LONG>{name, title}));  // the old layout stays as it was
  EXPECT_EQ(other->Kind(), XP_TEXT);
  Undo();
  EXPECT_EQ(FirstLayout(design.get()), shared);

  // Added through the design's own value; an object that is no field or profile changes nothing.
  XPtr<XChFieldDef> added;
  ASSERT_TRUE(project->GetFieldDef(phone, &added));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_EQ(design->SetValueById(CEasyDesign::kLayoutsValue, XPtr<XDataUnknown>(added.get()).get(), 0), 0);
    design->SetValueById(CEasyDesign::kLayoutsValue, other.get(), 1);
  }
  EXPECT_EQ(Placed(FirstLayout(design.get())), (std::vector<LONG>{name, title, phone}));
}
