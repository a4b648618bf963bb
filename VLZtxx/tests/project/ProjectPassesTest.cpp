// Whole-project passes: objects with equal format records come to share one.
#include <set>

#include <gtest/gtest.h>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/CDesignItem.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

// Hands every stored value of one record to another.
class CValueCopy : public vlx::XAction {
public:
  explicit CValueCopy(XDataUnknown* to) : m_to(dynamic_cast<vlx::CDataUnknown*>(to)) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id != -1) m_to->SetValueById(id, data, length);
  }

private:
  vlx::CDataUnknown* m_to;
};

XPtr<XProperty> Text(COLORREF color, uint8_t wordWrap) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_TEXT);
  auto& text = dynamic_cast<CTextStyle&>(*property);
  text.color = color;
  text.wordWrap = wordWrap;
  property->SetMembers(CTextStyle::M_COLOR | CTextStyle::M_WORD_WRAP);
  return property;
}

CTextStyle ValuesOf(XDataUnknown* record) {
  XPtr<XProperty> property = Text(0, 0);
  property->SetMembers(0x3BE);
  XVariant into;
  into.SetObject(property.get());
  dynamic_cast<XObject*>(record)->GetValue(&into);
  return dynamic_cast<CTextStyle&>(*property);
}

// A filled project with a second box; both boxes show the name field.
class CacheAllFmtTest : public ::testing::Test {
protected:
  CacheAllFmtTest() {
    XPtr<XProject> made;
    XCreateProject(&made, &host, true, nullptr);
    project = XPtr<vlx::CProject>(dynamic_cast<vlx::CProject*>(made.get()));
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChHierarchy> hierarchy;
    subChart->GetTopBox()->GetHierarchy(&hierarchy);
    vlx::CPosition* a = subChart->GetTopBox()->ChildrenInOrder().front();
    vlx::CPosition* b = nullptr;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlx::CTreeEdits(*dynamic_cast<vlx::CHierarchy*>(hierarchy.get())).InsertSubordinate(&b, subChart->GetTopBox(), -1);
    for (vlx::CPosition* box : {a, b}) {
      XPtr<XChField> field;
      box->GetField(project->GetRoleFieldDefId(1), &field);
      fields.push_back(dynamic_cast<vlx::CFieldFmt*>(field.get()));
    }
  }
  XDataUnknown* FormatOf(size_t box) { return fields[box]->GetRef(vlx::CFieldFmt::rFormat); }
  void Apply(size_t box, const XPtr<XProperty>& property) {
    project->ExecuteCommand(
        XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property.get()), static_cast<XChField*>(fields[box])));
  }
  // A second record with the values of the first box's, for the second box.
  XDataUnknown* Duplicate() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XDataUnknown* twin = project->Create(project->GetProjectObject(), vlx::kTextFmtClass, -1, nullptr);
    CValueCopy copy(twin);
    FormatOf(0)->DoEnum(&copy);
    const LONG key = twin->GetKey();
    fields[1]->SetValueById(42, &key, 0);
    return twin;
  }

  CHost host;
  XPtr<vlx::CProject> project;
  std::vector<vlx::CFieldFmt*> fields;  // the boxes keep them
};

}  // namespace

TEST_F(CacheAllFmtTest, EqualTextFormatsComeToShareTheFirst) {
  ASSERT_EQ(fields.size(), 2u);
  Apply(0, Text(0x00FF00, 1));
  XDataUnknown* const first = FormatOf(0);
  ASSERT_TRUE(first);
  XDataUnknown* const twin = Duplicate();
  ASSERT_EQ(FormatOf(1), twin);
  ASSERT_NE(twin, first);
  project->CacheAllFmt(0x700F2);
  EXPECT_EQ(FormatOf(0), first);
  EXPECT_EQ(FormatOf(1), first);
}

// An older version holds word wrap as a flag: a record with mode 2 is compared, and made anew, as 1.
TEST_F(CacheAllFmtTest, OlderVersionsCompareWordWrapAsAFlag) {
  Apply(0, Text(0x00FF00, 2));
  XDataUnknown* const wide = FormatOf(0);
  ASSERT_EQ(ValuesOf(wide).wordWrap, 2);
  project->CacheAllFmt(0x600F2);
  ASSERT_NE(FormatOf(0), wide);
  EXPECT_EQ(ValuesOf(FormatOf(0)).wordWrap, 1);
  EXPECT_EQ(ValuesOf(FormatOf(0)).color, 0x00FF00u);
  // The current version keeps what it holds.
  Apply(1, Text(0x00FF00, 2));
  XDataUnknown* const kept = FormatOf(1);
  project->CacheAllFmt(0x700F2);
  EXPECT_EQ(FormatOf(1), kept);
}

// Design items and the texts of layouts come to share the equal records too.
TEST_F(CacheAllFmtTest, DesignItemsAndLayoutTextsComeToShareOneRecord) {
  XDataUnknown* const first = FormatOf(0);
  vlx::CDesignItem* design = nullptr;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    design = dynamic_cast<vlx::CDesignItem*>(project->Create(project->GetProjectObject(), vlx::kEasyDesignClass, 5, nullptr));
    const LONG kind = XP_TEXT;
    if (design) design->SetValueById(vlx::CDesignItem::kKindId, &kind, 0);
  }
  XPtr<vlx::CL6Root> layout(new vlx::CL6Root(dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject()), 901));
  layout->InsertRow(0, 0);
  layout->InsertColumn(0);
  vlx::CL6Cell* cell = layout->GetCell(0, 0);
  vlx::CDataUnknown* inserted = nullptr;
  ASSERT_TRUE(design);
  ASSERT_TRUE(cell && cell->InsertItem(0, layout->GetTemplate(vlx::kL6TextTemplate), &inserted));
  auto* text = dynamic_cast<vlx::CL6Item*>(inserted);
  XDataUnknown* const twins[] = {Duplicate(), Duplicate()};
  const LONG keys[] = {twins[0]->GetKey(), twins[1]->GetKey()};
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    design->SetValueById(74, &keys[0], 0);
    text->SetValueById(122, &keys[1], 0);
    project->Create(project->GetProjectObject(), vlx::kLayoutRootClass, layout->GetKey(), layout.get());
  }
  ASSERT_EQ(static_cast<XDataUnknown*>(design->RefAt(74).get()), twins[0]);
  ASSERT_EQ(static_cast<XDataUnknown*>(text->Record(vlx::CL6Item::kTextFormat)), twins[1]);
  project->CacheAllFmt(0x700F2);
  XDataUnknown* const kept = FormatOf(0);  // whichever the pass met first
  EXPECT_TRUE(kept == first || kept == twins[0] || kept == twins[1]);
  EXPECT_EQ(FormatOf(1), kept);
  EXPECT_EQ(static_cast<XDataUnknown*>(design->RefAt(74).get()), kept);
  EXPECT_EQ(static_cast<XDataUnknown*>(text->Record(vlx::CL6Item::kTextFormat)), kept);
}

namespace {

// The classes of the objects whose stored references name a text format with word-wrap mode 2.
class CWideHolders : public vlx::XDataAction {
public:
  void Apply(XDataUnknown* object) override {
    m_refs.found = false;
    object->DoEnum(&m_refs);
    if (m_refs.found) holders.insert(object->GetClassId());
  }
  std::set<LONG> holders;

private:
  struct CRefs : vlx::XAction {
    void VisitRef(vlx::XObj* object) override {
      XDataUnknown* data = object ? object->QueryData() : nullptr;
      found |= data && data->GetClassId() == vlx::kTextFmtClass && ValuesOf(data).wordWrap == 2;
    }
    bool found = false;
  } m_refs;
};

// The project's chart and sub-title, a composite profile, a profile item and a directory item
// show text with word-wrap mode 2.
class HeldRecordsTest : public CacheAllFmtTest {
protected:
  void SetUp() override {
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XChSubTitle> title;
    subChart->GetSubTitle(2, &title);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> composite, part, standard;
    project->CreateProfile(&composite);
    project->CreateProfile(&part);
    project->CreateProfile(&standard);
    composite->AddCompositePart(false, part.get());
    XPtr<XChProfileItem> profileItem;
    standard->CreateProfileItem(&profileItem, project->GetRoleFieldDefId(1), nullptr);
    XPtr<XChIndex> index;
    project->CreateIndex(&index);
    XPtr<XChIndexItem> indexItem;
    index->AddItem(&indexItem, project->GetRoleFieldDefId(1), nullptr);
    const XPtr<XProperty> text = Text(0x0000FF, 2);
    for (vlx::XObj* target : std::initializer_list<vlx::XObj*>{chart.get(), title.get(), composite.get(),
                                                                profileItem.get(), indexItem.get()}) {
      ASSERT_TRUE(target);
      project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(text.get()), target));
    }
  }
  std::set<LONG> WideHolders() {
    CWideHolders walk;
    project->forAllData(&walk);
    return walk.holders;
  }

  XPtr<XChart> chart;
};

}  // namespace

// An older version makes every such record anew: afterwards no object may still name one, or a
// save would write references to records that are no longer kept.
TEST_F(HeldRecordsTest, AfterRecachingNoObjectNamesAReplacedRecord) {
  EXPECT_EQ(WideHolders(), (std::set<LONG>{vlx::kIndexItemClass, vlx::kProfileItemClass, vlx::kChartClass,
                                           vlx::kSubTitleClass, vlx::kProfileClass}));
  project->CacheAllFmt(0x600F2);
  EXPECT_EQ(WideHolders(), std::set<LONG>{});
}

namespace {

// Clears the bit a marker walk clears, as a partial save leaves it.
struct CMarkAccess : vlx::CDataUnknown {
  static void Mark(vlx::CDataUnknown* object) { object->*(&CMarkAccess::m_state) &= ~kAttached; }
};

class CMarkedCount : public vlx::XDataAction {
public:
  // Objects that never entered an owner (the chart caches) are no marked objects.
  void Apply(XDataUnknown* object) override {
    auto* data = dynamic_cast<vlx::CDataUnknown*>(object);
    count += data->IsNotAttached() && !data->IsDeleted();
  }
  int count = 0;
};

}  // namespace

TEST_F(CacheAllFmtTest, UnmarkAllLeavesNoObjectMarked) {
  CMarkAccess::Mark(fields[0]);
  CMarkAccess::Mark(fields[1]);
  CMarkAccess::Mark(project.get());
  CMarkedCount marked;
  project->forAllData(&marked);
  ASSERT_EQ(marked.count, 3);
  project->UnmarkAll();
  CMarkedCount after;
  project->forAllData(&after);
  EXPECT_EQ(after.count, 0);
}
