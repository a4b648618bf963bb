// Directories and their items: adding and moving items, following field definitions, writing.
#include <gtest/gtest.h>

#include "VLZtxx/records/CTextStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/groups/CIndex.h"
#include "project/CDoing.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;
using vlx::CIndex;
using vlx::CIndexItem;

namespace {

struct Written : vlx::XAction {
  explicit Written(DWORD target) : version(target) {}
  void VisitValue(LONG id, const void*, LONG) override {
    if (id != -1) ids.push_back(id);
  }
  const DWORD* GetVersion() override { return &version; }
  DWORD version;
  std::vector<LONG> ids;
};

class DirectoryTest : public ::testing::Test {
protected:
  XPtr<CIndex> BuiltIn(bool first) {
    XPtr<XChIndex> index;
    if (first) project->GetFirstBuiltInIndex(&index, true);
    else project->GetSecondBuiltInIndex(&index, true);
    return XPtr<CIndex>(dynamic_cast<CIndex*>(index.get()));
  }
  XPtr<vlx::CFieldDef> NewField() {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    return XPtr<vlx::CFieldDef>(dynamic_cast<vlx::CFieldDef*>(made.get()));
  }
  XPtr<CIndexItem> Add(CIndex* index, XChFieldDef* field, XChIndexItem* before = nullptr) {
    XPtr<XChIndexItem> item;
    index->AddItem(&item, field->GetId(), before);
    return XPtr<CIndexItem>(dynamic_cast<CIndexItem*>(item.get()));
  }
  template <class T>
  void Set(vlx::CDataUnknown* object, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, 0);
  }
  LONG Steps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return steps ? steps->GetSize() : 0;
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<CIndex> first = BuiltIn(true), second = BuiltIn(false);
};

}  // namespace

TEST_F(DirectoryTest, BuiltInDirectoriesAreNamedWhileTheProjectIsMade) {
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetName(), CString(u"Directory1"));
  EXPECT_EQ(first->GetId(), -1);
  EXPECT_EQ(second->GetId(), -2);
}

TEST_F(DirectoryTest, AddingAnExistingItemOnlyMovesIt) {
  XPtr<vlx::CFieldDef> a = NewField(), b = NewField(), c = NewField();
  XPtr<CIndexItem> itemA = Add(first, a), itemB = Add(first, b), itemC = Add(first, c);
  ASSERT_TRUE(itemA && itemB && itemC);
  EXPECT_EQ(first->ItemIds(), (std::vector<LONG>{a->GetId(), b->GetId(), c->GetId()}));
  EXPECT_EQ(itemA->GetName(), a->GetName());  // no name of its own: the field's

  XPtr<CIndexItem> again = Add(first, c, itemA);
  EXPECT_EQ(again.get(), itemC.get());
  EXPECT_EQ(first->ItemIds(), (std::vector<LONG>{c->GetId(), a->GetId(), b->GetId()}));
  Undo();
  EXPECT_EQ(first->ItemIds(), (std::vector<LONG>{a->GetId(), b->GetId(), c->GetId()}));

  // Moves that change nothing record nothing.
  const LONG steps = Steps();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlx::XPlacePair last{static_cast<XDataUnknown*>(itemC.get()), nullptr};
    first->SetValueById(CIndex::kBeforeValue, &last, vlx::kIndexItemClass);
    vlx::XPlacePair front{static_cast<XDataUnknown*>(itemA.get()), nullptr};
    first->SetValueById(CIndex::kAfterValue, &front, vlx::kIndexItemClass);
    vlx::XPlacePair wrongClass{static_cast<XDataUnknown*>(itemB.get()), nullptr};
    first->SetValueById(CIndex::kBeforeValue, &wrongClass, vlx::kFieldDefClass);
  }
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(first->ItemIds(), (std::vector<LONG>{a->GetId(), b->GetId(), c->GetId()}));
}

TEST_F(DirectoryTest, ItemsFollowTheirFieldDefinitions) {
  XPtr<vlx::CFieldDef> text = NewField(), person = NewField(), gone = NewField();
  for (CIndex* index : {first.get(), second.get()})
    for (auto* field : {text.get(), person.get(), gone.get()}) ASSERT_TRUE(Add(index, field));

  Set<DWORD>(text, vlx::CFieldDef::kSchemaValue, 0x505);  // a picture field
  Set<int16_t>(person, vlx::CFieldDef::kKindValue, 3);     // a formula field
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(gone.get());
  }
  EXPECT_TRUE(first->ItemIds().empty());
  EXPECT_EQ(second->ItemIds(), (std::vector<LONG>{person->GetId()}));

  // A formula field does not qualify for the other directories.
  XPtr<XChIndexItem> refused;
  EXPECT_FALSE(first->AddItem(&refused, person->GetId(), nullptr));
  EXPECT_FALSE(refused);
  EXPECT_FALSE(first->AddItem(&refused, 12345, nullptr));
}

TEST_F(DirectoryTest, OlderFilesGetNoShadows) {
  XPtr<vlx::CFieldDef> field = NewField();
  XPtr<CIndexItem> item = Add(first, field);
  Set<LONG>(item, CIndexItem::kWidthValue, 120);
  EXPECT_EQ(item->GetWidth(), 120);
  Written older(0x601F2), current(vlx::kCurrentFileVersion);
  item->EnumValues(&older);
  item->EnumValues(&current);
  EXPECT_EQ(older.ids, (std::vector<LONG>{20, 122, 138, 42, 58, 74, 90}));
  EXPECT_EQ(current.ids, (std::vector<LONG>{20, 122, 138, 42, 58, 74, 90, 154, 170}));
  Written directory(vlx::kCurrentFileVersion);
  Set<BYTE>(first, CIndex::kGridValue, 1);
  first->EnumValues(&directory);
  EXPECT_EQ(directory.ids, (std::vector<LONG>{42, 26, 48, 3}));
  EXPECT_EQ(first->GetShowGrid(), 1);
}

// The looks are read back from the shared records the item holds.
TEST_F(DirectoryTest, ItemsOfTheSecondBuiltInDirectoryShowVerdana) {
  auto index = BuiltIn(false);
  ASSERT_TRUE(index);
  ASSERT_EQ(index->GetKey(), -2);
  auto field = NewField();
  auto item = Add(index.get(), field.get());
  ASSERT_TRUE(item);
  for (EXProperty kind : {XP_LABEL_TEXT, XP_TEXT}) {
    XPtr<XProperty> read;
    ASSERT_TRUE(XCreateProp(&read, kind));
    read->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
    ASSERT_TRUE(item->ReadProp(read.get(), 0));
    auto* text = dynamic_cast<CTextStyle*>(read.get());
    ASSERT_TRUE(text && (text->members & CTextStyle::M_FACE_NAME)) << kind;
    EXPECT_EQ(std::u16string(text->font.lfFaceName), u"Verdana") << kind;
    EXPECT_EQ(text->font.lfHeight, -8) << kind;
  }
}
