// Box designs and a chart's level designs: seeding, copying between levels, field lists that
// follow the field definitions, designs under a profile.
#include <gtest/gtest.h>

#include <map>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "tests/fixtures/FormatFakes.h"
#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CKeyedChildren.h"
#include "charts/designs/CPositionDesign.h"
#include "orgdata/fields/CFieldDef.h"

using namespace formatfakes;
using namespace projectfakes;
using vlx::CDataUnknown;
using vlx::CDesignItem;
using vlx::CDesignList;
using vlx::CDesignMap;

namespace {

// Holds designs by (class, key), as a chart or a profile does; made directly, never registered.
class CDesignOwner : public vlx::CDataTNamed {
public:
  CDesignOwner(CDataUnknown* owner, LONG key, LONG classId) : CDataTNamed(owner, key), m_classId(classId) {}
  LONG GetClassId() override { return m_classId; }
  bool AcceptChild(CDataUnknown* child) override {
    children[{child->GetClassId(), child->GetKey()}] = XPtr<CDataUnknown>(child);
    return true;
  }
  void ChildRemoved(CDataUnknown* child) override { children.erase({child->GetClassId(), child->GetKey()}); }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override {
    if (classId == vlx::kProfileItemClass) return items.FindAs(key, out);
    const auto it = children.find({classId, key});
    if (it == children.end()) return XNoInterface(out);
    return XObjCopyRef(static_cast<XDataUnknown*>(it->second.get()), out);
  }
  bool EnumRelated(LONG, XIterator** out) override { return items.Enum(static_cast<XDataUnknown*>(this), out); }

  // Made the way the chart makes them: the design of the source level first.
  CDesignMap* Design(LONG classId, LONG key) {
    if (!children.count({classId, key}))
      m_pFactory->Create(this, classId, key, nullptr);
    const auto it = children.find({classId, key});
    return it == children.end() ? nullptr : dynamic_cast<CDesignMap*>(it->second.get());
  }
  CDesignMap* Level(LONG level) {
    if (level != -1) Level(vlx::CPositionDesign::SourceLevel(level));
    else Design(vlx::kDefaultsClass, vlx::kSubChartClass);
    return Design(vlx::kBoxDesignClass, level);
  }

  std::map<std::pair<LONG, LONG>, XPtr<CDataUnknown>> children;
  vlx::CKeyedChildren items;

private:
  LONG m_classId;
};

CDesignItem* Item(CDesignMap* design, LONG list, LONG kind) {
  auto* found = design ? dynamic_cast<CDesignList*>(design->Lists().Find(list)) : nullptr;
  return found ? dynamic_cast<CDesignItem*>(found->Items().Find(kind)) : nullptr;
}

template <class Style>
const Style& Held(CDesignMap* design, LONG list, LONG kind) {
  static const Style none;
  CDesignItem* item = Item(design, list, kind);
  return item && item->Held() ? dynamic_cast<const Style&>(*item->Held()) : none;
}

std::vector<LONG> Keys(const vlx::CKeyedChildren& children) {
  std::vector<LONG> keys;
  for (const auto& [key, child] : children.Items()) keys.push_back(key);
  return keys;
}

class BoxDesignTest : public ::testing::Test {
protected:
  XPtr<vlx::CFieldDef> Field(DWORD schema, BYTE flags = 0) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    XPtr<vlx::CFieldDef> def(dynamic_cast<vlx::CFieldDef*>(made.get()));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    if (flags) def->SetValueById(vlx::CFieldDef::kFlagsValue, &flags, 0);
    return def;
  }
  XPtr<CDesignOwner> Owner(LONG classId) {
    return XPtr<CDesignOwner>(new CDesignOwner(dynamic_cast<CDataUnknown*>(project->GetProjectObject()), 1, classId));
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(BoxDesignTest, TheTopLevelIsAWhiteFramedBoxWithAGreyShadow) {
  auto chart = Owner(vlx::kChartClass);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  CDesignMap* top = chart->Level(-1);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetClassId(), vlx::kBoxDesignClass);
  EXPECT_EQ(Keys(dynamic_cast<CDesignList*>(top->Lists().Find(-1))->Items()),
            (std::vector<LONG>{0, 1, 2, 3, 16, 17, 18, 51}));

  CDesignMap* subCharts = chart->Design(vlx::kDefaultsClass, vlx::kSubChartClass);
  std::vector<size_t> counts;
  for (const auto& [key, list] : subCharts->Lists().Items())
    counts.push_back(dynamic_cast<CDesignList*>(list)->Items().Items().size());
  EXPECT_EQ(counts, (std::vector<size_t>{7, 3, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(Held<CTextStyle>(subCharts, 0, XP_TEXT).font.lfHeight, -14);

  const auto& box = Held<CBoxStyle>(top, -1, XP_BOX);
  EXPECT_EQ(box.style, BORDER_SINGLE);  // the sub-chart design's box has no border
  EXPECT_EQ(box.background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(box.background.color, CBackground::kWhite);
  EXPECT_EQ(box.lineStyle, LINE_SOLID);
  const auto& shadow = Held<CShadowStyle>(top, -1, XP_BOX_SHADOW);
  EXPECT_EQ(shadow.style, SHADOW_DROP);
  EXPECT_DOUBLE_EQ(shadow.offsetHorizontal, 1.0 / 36.0);
  EXPECT_DOUBLE_EQ(shadow.offsetVertical, 1.0 / 36.0);
  EXPECT_EQ(shadow.shadowColor, 0x7F7F7Fu);
  EXPECT_EQ(shadow.hiliteColor, 0xFFFFFFu);

  // A level design has no name; a box design may have one.
  XVariant name;
  name.SetString(u"Managers");
  top->SetValue(name);
  EXPECT_FALSE(top->HasName());
  EXPECT_EQ(std::u16string(top->GetName().GetString()), u"--unnamed object--");
  XPtr<XChBoxDesign> plain;
  project->CreateBoxDesign(&plain, 7);
  auto* named = dynamic_cast<CDesignMap*>(plain.get());
  named->SetValue(name);
  EXPECT_EQ(std::u16string(named->GetName().GetString()), u"Managers");
  EXPECT_EQ(plain->GetLevel(), 7);
}

TEST_F(BoxDesignTest, LevelsAreCopiedOnceWhenTheyAreMade) {
  auto chart = Owner(vlx::kChartClass);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  const auto reshape = [&](LONG level, EBoxShape shape) {
    XPtr<XProperty> change;
    ASSERT_TRUE(XCreateProp(&change, XP_BOX));
    dynamic_cast<CBoxStyle&>(*change).shape = shape;
    change->SetMembers(CBoxStyle::M_SHAPE);
    Item(chart->Level(level), -1, XP_BOX)->CallWriteProp(change.get());
  };
  ASSERT_TRUE(chart->Level(2));
  EXPECT_EQ(chart->children.count({vlx::kBoxDesignClass, 0}), 0u);  // 2 comes from 1, 1 from -1
  EXPECT_EQ(chart->children.size(), 4u);

  reshape(2, SHAPE_ROUND_RECTANGLE);
  CDesignMap* three = chart->Level(3);
  EXPECT_EQ(Held<CBoxStyle>(three, -1, XP_BOX).shape, SHAPE_ROUND_RECTANGLE);
  reshape(2, SHAPE_OCTAGON);
  EXPECT_EQ(Held<CBoxStyle>(chart->Level(2), -1, XP_BOX).shape, SHAPE_OCTAGON);
  EXPECT_EQ(Held<CBoxStyle>(three, -1, XP_BOX).shape, SHAPE_ROUND_RECTANGLE);
  EXPECT_EQ(Held<CBoxStyle>(chart->Level(0), -1, XP_BOX).shape, SHAPE_RECTANGLE);  // from level 1
}

TEST_F(BoxDesignTest, FieldListsFollowTheFieldDefinitions) {
  auto text = Field(0x101), link = Field(0x101, vlx::CFieldDef::kLinkFlag), picture = Field(0xC05);
  auto chart = Owner(vlx::kChartClass);
  CDesignMap* top;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    top = chart->Level(-1);
    chart->Level(1);
  }
  for (CDesignMap* level : {top, chart->Level(1)}) {
    EXPECT_EQ(Keys(dynamic_cast<CDesignList*>(level->Lists().Find(text->GetId()))->Items()), (std::vector<LONG>{4, 5, 14}));
    EXPECT_EQ(Keys(dynamic_cast<CDesignList*>(level->Lists().Find(picture->GetId()))->Items()), (std::vector<LONG>{6, 14, 55}));
    const auto& linked = Held<CTextStyle>(level, link->GetId(), XP_TEXT);
    EXPECT_EQ(linked.font.lfItalic, 1);
    EXPECT_EQ(linked.font.lfUnderline, 1);
    EXPECT_EQ(linked.color, 0xFF0000u);
    EXPECT_EQ(Held<CTextStyle>(level, text->GetId(), XP_TEXT).color, 0u);
  }

  // The chart passes the field notices on to its designs.
  auto* levelDesign = dynamic_cast<vlx::CPositionDesign*>(top);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    levelDesign->OnFieldOptionChanging(link.get());
    const BYTE none = 0;
    link->SetValueById(vlx::CFieldDef::kFlagsValue, &none, 0);
  }
  const auto& unlinked = Held<CTextStyle>(top, link->GetId(), XP_TEXT);
  EXPECT_EQ(unlinked.font.lfItalic, 0);
  EXPECT_EQ(unlinked.color, 0u);
  EXPECT_EQ(unlinked.font.lfHeight, -12);  // only the link look changes

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const DWORD toPicture = 0xC05;
    levelDesign->OnFieldKindChanging(text.get(), toPicture);
    text->SetValueById(vlx::CFieldDef::kSchemaValue, &toPicture, 0);
    levelDesign->OnFieldKindChanged(text.get(), 0x101);
  }
  EXPECT_EQ(Keys(dynamic_cast<CDesignList*>(top->Lists().Find(text->GetId()))->Items()), (std::vector<LONG>{6, 14, 55}));
}

TEST_F(BoxDesignTest, ProjectDesignsKeepAnEmptyListPerField) {
  auto first = Field(0x101);
  XPtr<XChBoxDesign> made;
  project->CreateBoxDesign(&made, 3);
  auto* design = dynamic_cast<CDesignMap*>(made.get());
  ASSERT_TRUE(design);
  auto second = Field(0x702);
  EXPECT_EQ(Keys(design->Lists()), (std::vector<LONG>{-1, first->GetId(), second->GetId()}));
  EXPECT_TRUE(dynamic_cast<CDesignList*>(design->Lists().Find(second->GetId()))->Items().Items().empty());

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(first.get()));
  }
  EXPECT_EQ(Keys(design->Lists()), (std::vector<LONG>{-1, second->GetId()}));
}

TEST_F(BoxDesignTest, ADesignUnderAProfileHasAListPerProfileItem) {
  Field(0x101);
  auto profile = Owner(vlx::kProfileClass);
  for (LONG key : {4, 9}) {
    XPtr<CWidget> item(new CWidget(profile.get(), key, vlx::kProfileItemClass));
    profile->items.Accept(item.get());
  }
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  CDesignMap* design = profile->Design(vlx::kBoxDesignClass, 1);
  ASSERT_TRUE(design);
  EXPECT_EQ(Keys(design->Lists()), (std::vector<LONG>{-1, 4, 9}));
}

TEST_F(BoxDesignTest, ADesignAnswersAsABoxFromListMinusOne) {
  auto chart = Owner(vlx::kChartClass);
  CDesignMap* top;
  XPtr<XChBoxDesign> plain;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    top = chart->Level(-1);
    project->CreateBoxDesign(&plain, 2);
  }
  XPtr<XChPosition> box, none;
  ASSERT_TRUE(top->GetAsPosition(&box));
  EXPECT_EQ(box->GetKind(), 10);
  CBoxStyle style(CBoxStyle::M_STYLE | CBoxStyle::M_SHAPE);
  ASSERT_TRUE(box->GetBoxStyle(style, 0));
  EXPECT_EQ(style.members, CBoxStyle::M_STYLE | CBoxStyle::M_SHAPE);
  EXPECT_EQ(style.style, BORDER_SINGLE);
  CSpacingStyle spacing(0);
  EXPECT_TRUE(box->GetSpacingStyle(spacing, 0));

  XPtr<XChPosition> empty;  // a project design's list -1 starts without items
  ASSERT_TRUE(plain->GetAsPosition(&empty));
  CBoxStyle asked(CBoxStyle::M_SHAPE);
  EXPECT_FALSE(empty->GetBoxStyle(asked, 0));
  EXPECT_EQ(asked.members, 0);
  XPtr<XChConnector> connector;
  EXPECT_FALSE(empty->GetConnector(0, &connector));

  auto text = Field(0x101), other = Field(0x101);
  XPtr<XIterator> fields;
  empty->EnumFields(&fields);
  std::vector<LONG> keys;
  XPtr<vlx::XObj> element;
  while (fields && fields->GetNext(&element)) keys.push_back(XPtr<XChDesignList>(element.get())->GetId());
  EXPECT_EQ(keys, (std::vector<LONG>{text->GetId(), other->GetId()}));

  XPtr<XChField> field, missing;
  ASSERT_TRUE(empty->GetField(other->GetId(), &field));
  EXPECT_EQ(field->GetId(), other->GetId());
  EXPECT_EQ(field->GetSchema(), 0x101);
  EXPECT_EQ(field->GetValueTag(), 3);
  CTextStyle look(CTextStyle::M_HEIGHT);
  EXPECT_FALSE(field->GetTextStyle(look, 0));  // a project design's lists start empty
  EXPECT_EQ(look.members, 0);
  XPtr<XChPosition> back;
  ASSERT_TRUE(field->GetBox(&back));
  EXPECT_EQ(back.get(), empty.get());
  EXPECT_FALSE(empty->GetField(99, &missing));

  XPtr<XDataUnknown> store;
  project->GetSubObject(vlx::kDefaultsClass, -36, &store);
  EXPECT_FALSE(dynamic_cast<CDesignMap*>(store.get())->GetAsPosition(&none));
}
