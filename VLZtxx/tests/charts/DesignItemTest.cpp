// Design items: kinds, masks, undo of a kind change, the stored values per kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <set>

#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/CDesignItem.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "tests/fixtures/FormatFakes.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

constexpr LONG kHolderClass = 502;  // kept in the project's pair map

// An owner that keeps design items, as a design list will.
class CItemHolder : public vlx::CDataTNamed {
public:
  using CDataTNamed::CDataTNamed;
  LONG GetClassId() override { return kHolderClass; }
  bool AcceptChild(vlx::CDataUnknown* child) override { return items.emplace_back(child), true; }
  void ChildRemoved(vlx::CDataUnknown* child) override { items.remove(XPtr<vlx::CDataUnknown>(child)); }
  std::list<XPtr<vlx::CDataUnknown>> items;
};

class CItemHolderCreator : public vlx::CDataHolder::Creator {
public:
  CItemHolderCreator() : Creator(kHolderClass) {}
  bool Create(vlx::CDataUnknown* owner, LONG key, XDataUnknown** out) override {
    XPtr<CItemHolder> made(new CItemHolder(owner, key));
    return XObjQueryData(made.get(), out);
  }
} g_holderCreator;

// A property of a kind, as the editors make them.
template <class Style>
XPtr<XPropT<Style>> Typed(EXProperty kind, LONG members) {
  XPtr<XProperty> made;
  XCreateProp(&made, kind);
  XPtr<XPropT<Style>> typed(dynamic_cast<XPropT<Style>*>(made.get()));
  typed->members = members;
  return typed;
}

class DesignItemTest : public ::testing::Test {
protected:
  vlx::CDesignItem* NewItem(LONG kind) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    if (!holder)
      holder = XPtr<CItemHolder>(dynamic_cast<CItemHolder*>(project->Create(project->GetProjectObject(), kHolderClass, 1, nullptr)));
    auto* item = dynamic_cast<vlx::CDesignItem*>(project->Create(holder.get(), vlx::kDesignItemClass, -1, nullptr));
    if (item) item->SetValueById(vlx::CDesignItem::kKindId, &kind, 0);
    return item;
  }
  void SetKind(vlx::CDesignItem* item, LONG kind) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    auto style = Typed<CDesignItemStyle>(XP_DESIGN_ITEM, 0x1);
    style->designCode = kind;
    item->WriteProp(style.get());
  }
  // Writes the item and reads what it wrote into a fresh item of its kind, as a file does.
  vlx::CDesignItem* ReadBack(vlx::CDesignItem* item) {
    vlx::CDesignItem* read = NewItem(item->Kind());
    CRecordingWriter writer;
    item->Enumerate(&writer);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (const auto& value : writer.values)
      if (value.id >= vlx::CDesignItem::kMaskId) read->SetValueById(value.id, value.bytes.data(), value.length);
    return read;
  }
  // A shared layout of the project with one grid cell.
  XPtr<vlx::XObj> Layout() {
    auto* owner = dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject());
    XPtr<vlx::CL6Root> root(new vlx::CL6Root(owner, project->NextKey(vlx::kLayoutRootClass)));
    root->InsertRow(0, 0);
    root->InsertColumn(0);
    auto style = Typed<CL6PosStyle>(XP_L6_POS, CL6PosStyle::M_LAYOUT);
    style->layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(root.get()));
    XPtr<XDataUnknown> cached;
    owner->FindInOwner(style.get(), vlx::kLayoutRootClass, &cached);
    return XPtr<vlx::XObj>(cached.get());
  }
  XPtr<vlx::XObj> Picture(const char16_t* path) {
    auto image = Typed<CPictureImage>(XP_PICTURE_IMAGE, CPictureImage::M_PICTURE);
    image->storage = STG_FILE;
    image->name.SetString(path);
    XPtr<XDataUnknown> record;
    dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject())->FindInOwner(image.get(), vlx::kPictureUrlClass, &record);
    return XPtr<vlx::XObj>(record.get());
  }
  XPtr<vlx::XObj> FieldDef() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    return XPtr<vlx::XObj>(made.get());
  }
  LONG NewProfile() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> made;
    project->CreateProfile(&made);
    return dynamic_cast<vlx::CDataUnknown*>(made.get())->GetKey();
  }
  std::vector<LONG> RefKeys(vlx::CDesignItem* item) {
    std::vector<LONG> keys;
    for (LONG id : {58, 74, 90}) keys.push_back(item->RefAt(id) ? item->RefAt(id)->GetKey() : -1);
    return keys;
  }

  CLocaleHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<CItemHolder> holder;
};

}  // namespace

TEST_F(DesignItemTest, UndoingAKindChangeBringsBackValuesAndRecords) {
  vlx::CDesignItem* item = NewItem(XP_LINE);
  ASSERT_TRUE(item);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    auto line = Typed<CLineStyle>(XP_LINE, 0x7F);
    line->color = 0xFF;
    line->width = 0.05;
    line->style = LINE_DASHED;
    line->startArrow = CArrowStyle{1, 0.1, 0.1, 0};
    line->lineKind = 1;
    item->WriteProp(line.get());
  }
  const std::vector<LONG> before = RefKeys(item);
  const LONG mask = item->Held()->GetMembers();
  ASSERT_NE(before[0], before[1]);  // the two arrow ends differ
  SetKind(item, XP_TEXT);
  EXPECT_EQ(item->Kind(), XP_TEXT);
  EXPECT_EQ(RefKeys(item)[2], -1);

  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(item->Kind(), XP_LINE);
  EXPECT_EQ(item->Held()->GetMembers(), mask);
  EXPECT_EQ(RefKeys(item), before);
  auto& line = dynamic_cast<CLineStyle&>(*item->Held());
  EXPECT_EQ(line.color, 0xFFu);
  EXPECT_EQ(line.lineKind, 1);
  EXPECT_EQ(line.startArrow.arrowKind, 1);
}

TEST_F(DesignItemTest, WriteSequencesPerKind) {
  struct Case {
    LONG kind;
    std::vector<LONG> ids;
    size_t refs;
  } const cases[] = {
      {XP_BOX, {26, 36, 58, 74, -1}, 2},
      {XP_LINE, {26, 36, 58, 74, 90, 212, -1}, 3},
      {XP_SPACING, {26, 36, 328, 58, -1}, 1},
      {XP_IMAGE, {26, 36, 58, 74, 90, -1}, 3},
      {XP_SUBTITLE, {26, 36, 312, -1}, 0},
      {XP_PROJECT, {26, 36, 516, 500, 339, 355, 371, 387, 403, -1}, 0},
      {XP_FIELD_DEF, {26, 36, -1}, 0},
      {XP_DATE_TIME, {26, 36, 195, -1}, 0},
      {XP_POS_LAYOUT, {26, 36, 260, 281, -1}, 0},
      {XP_PROFILE, {26, 36, 661, -1}, 0},
      {XP_PROFILE_ITEM, {26, 36, 532, 548, 640, 596, 628, -1}, 2},  // the two fills go ahead, by reference only
      {XP_REPORT, {26, 36, -1}, 2},
  };
  for (const Case& c : cases) {
    vlx::CDesignItem* item = NewItem(c.kind);
    ASSERT_TRUE(item) << c.kind;
    CRecordingWriter writer;
    item->Enumerate(&writer);
    EXPECT_EQ(writer.Ids(), c.ids) << c.kind;
    EXPECT_EQ(writer.refs.size(), c.refs) << c.kind;
  }
}

TEST_F(DesignItemTest, ProjectStyleKeepsTheOlderFlagWord) {
  vlx::CDesignItem* item = NewItem(XP_PROJECT);
  auto& style = dynamic_cast<CProjectStyle&>(*item->Held());
  EXPECT_EQ(item->Held()->GetMembers(), 0x7FFFF);
  style.showRuler = style.showGrid = 1;
  CRecordingWriter older(0x600F2);
  item->Enumerate(&older);
  EXPECT_EQ(older.Ids()[2], 164);
  EXPECT_EQ(older.As<DWORD>(164) & 0x70000, 0u);
  EXPECT_EQ(older.As<DWORD>(164), 0x1u | 0x2 | 0x4000);

  const DWORD stored = 0xFFFFF;
  item->SetValueById(164, &stored, 0);
  CRecordingWriter current;
  item->Enumerate(&current);
  EXPECT_EQ(current.As<DWORD>(516), 0xF07Fu);  // bits 0x80 to 0x800 never come from it
}

TEST_F(DesignItemTest, MoneyWithoutPositiveOrderTakesItFromTheNegativeOne) {
  const struct {
    int16_t negative;
    int16_t newNegative;
    int16_t positive;
  } rows[] = {{0, 4, 1}, {3, 5, 1}, {4, 6, 1}, {7, 7, 1}, {9, 8, 3}, {11, 10, 3}, {12, 13, 3}, {15, 15, 3}, {20, 5, 1}};
  for (const auto& row : rows) {
    vlx::CDesignItem* item = NewItem(XP_MONEY);
    item->Held()->AllMembers &= ~CMoneyStyle::M_POSITIVE_ORDER;  // as an item of an older file
    auto money = Typed<CMoneyStyle>(XP_MONEY, CMoneyStyle::M_NEGATIVE_ORDER);
    money->negativeOrder = row.negative;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    item->WriteProp(money.get());
    auto& held = dynamic_cast<CMoneyStyle&>(*item->Held());
    EXPECT_EQ(held.negativeOrder, row.newNegative) << row.negative;
    EXPECT_EQ(held.positiveOrder, row.positive) << row.negative;
  }
}

TEST_F(DesignItemTest, KindsMasksAndRefusals) {
  vlx::CDesignItem* item = NewItem(XP_TEXT);
  CDesignItemStyle style;
  style.members = 0x3;
  ASSERT_TRUE(item->GetStyle(style));
  EXPECT_EQ(style.designCode, XP_TEXT);
  EXPECT_EQ(style.designParam, 0x3FF);

  auto line = Typed<CLineStyle>(XP_LINE, 0x7F);
  EXPECT_FALSE(item->ReadProp(line.get(), 0));
  EXPECT_EQ(line->GetMembers(), 0);

  // A kind without a row is refused and leaves the item as it was; so is a layout's own style.
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  for (const LONG noRow : {LONG{XP_LS_ITEM}, LONG{XP_L6_BOX_LAYOUT}}) {
    item->SetValueById(vlx::CDesignItem::kKindId, &noRow, 0);
    EXPECT_EQ(item->Kind(), XP_TEXT) << noRow;
    EXPECT_EQ(project->GetResult(), -4);
  }
  // A property of another kind, such as a layout's grid, changes no item.
  vlx::CDesignItem* layouts = NewItem(XP_L6_POS);
  auto grid = Typed<CL6BoxLayoutStyle>(XP_L6_BOX_LAYOUT, 0x1FF);
  grid->rowCount = grid->columnCount = 3;
  for (vlx::CDesignItem* target : {item, layouts}) {
    XPtr<XProperty> before;
    target->Held()->Duplicate(&before);
    target->WriteProp(grid.get());
    EXPECT_TRUE(target->Held()->IsEqual(*before));
  }

  // A record id that names nothing keeps the reference and its values.
  const LONG before = item->RefAt(58)->GetKey();
  const LONG unknown = 999;
  item->SetValueById(58, &unknown, 0);
  EXPECT_EQ(item->RefAt(58)->GetKey(), before);

  // An easy-design style mask may drop fields; turning one on again takes its default.
  auto& text = dynamic_cast<CTextStyle&>(*item->Held());
  text.font.lfHeight = -30;
  const LONG fewer = 0x3FD, all = 0x3FF;
  item->SetValueById(vlx::CDesignItem::kMaskId, &fewer, 0);
  EXPECT_EQ(item->Held()->GetMembers(), fewer);
  item->SetValueById(vlx::CDesignItem::kMaskId, &all, 0);
  EXPECT_EQ(dynamic_cast<CTextStyle&>(*item->Held()).font.lfHeight, -12);
}

TEST_F(DesignItemTest, InlineKindsComeBackFromWhatTheyWrite) {
  const XPtr<vlx::XObj> picture = Picture(u"/photos/a.png"), field = FieldDef(), layout = Layout(), second = Layout();
  const LONG profileId = NewProfile();
  ASSERT_TRUE(picture && field && layout && second);
  struct Case {
    EXProperty kind;
    std::function<void(XProperty&)> change;
  } const cases[] = {
      {XP_DATE_TIME, [](XProperty& p) { dynamic_cast<CDateTimeStyle&>(p).dateTimeFormat.SetString(u"%d.%m.%Y"); }},
      {XP_POS_LAYOUT,
       [](XProperty& p) {
         auto& s = dynamic_cast<CPosLayout&>(p);
         s.flags |= CPosLayout::F_HIDDEN | CPosLayout::F_FIXED_SIZE;
         s.minSize = {1.5, 0.75};
       }},
      {XP_PROFILE_ITEM,
       [&](XProperty& p) {
         auto& s = dynamic_cast<CProfileItemStyle&>(p);
         s.mergeColumns = s.hideField = 1;
         s.param = 7;
         s.iconBefore = picture;
         s.iconAfter = field;
       }},
      {XP_PROFILE,
       [&](XProperty& p) {
         auto& s = dynamic_cast<CProfileStyle&>(p);
         s.profileIds = {profileId};
         s.members |= CProfileStyle::M_PROFILE_TYPE;  // profiles compare within one type only
       }},
      {XP_L6_POS,
       [&](XProperty& p) {
         auto& s = dynamic_cast<CL6PosStyle&>(p);
         s.layout = layout;
         s.layout2 = second;
         s.members = 0x3;
       }},
  };
  for (const Case& c : cases) {
    vlx::CDesignItem* item = NewItem(c.kind);
    ASSERT_TRUE(item && item->Held()) << c.kind;
    c.change(*item->Held());
    vlx::CDesignItem* read = ReadBack(item);
    EXPECT_TRUE(read->Held()->IsEqual(*item->Held())) << c.kind;
  }

  // Layouts travel ahead of the item, but not to files that cannot hold them.
  vlx::CDesignItem* item = NewItem(XP_L6_POS);
  cases[4].change(*item->Held());
  CRecordingWriter current, older(0x500F2);
  item->EnumRefs(&current);
  item->EnumRefs(&older);
  EXPECT_EQ(current.refs, (std::vector<vlx::XObj*>{layout.get(), second.get()}));
  EXPECT_TRUE(older.refs.empty());
}

TEST_F(DesignItemTest, StoredValuesThatNameNothingOrTooMuch) {
  vlx::CDesignItem* position = NewItem(XP_POS_LAYOUT);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  const DWORD every = 0xFFFFFFFF;
  position->SetValueById(260, &every, 0);
  EXPECT_EQ(dynamic_cast<CPosLayout&>(*position->Held()).flags, 0x1001E00u);
  const LONG name = 5;
  position->SetValueById(180, &name, 0);  // another kind's value
  EXPECT_TRUE(position->Held()->IsEqual(*ReadBack(position)->Held()));

  // A profile that is not there is left out of the list.
  vlx::CDesignItem* profile = NewItem(XP_PROFILE);
  const int32_t ids[] = {NewProfile(), 4242};
  profile->SetValueById(661, ids, 2);
  EXPECT_EQ(dynamic_cast<CProfileStyle&>(*profile->Held()).profileIds, (std::set<int32_t>{ids[0]}));

  // A layout id that names no layout keeps the layout; -1 empties the slot.
  vlx::CDesignItem* layouts = NewItem(XP_L6_POS);
  const LONG key = dynamic_cast<vlx::CDataUnknown*>(Layout().get())->GetKey(), unknown = 999, none = -1;
  layouts->SetValueById(474, &key, 0);
  layouts->SetValueById(474, &unknown, 0);
  auto& held = dynamic_cast<CL6PosStyle&>(*layouts->Held());
  ASSERT_TRUE(held.layout);
  EXPECT_EQ(dynamic_cast<vlx::CDataUnknown*>(held.layout.get())->GetKey(), key);
  layouts->SetValueById(474, &none, 0);
  EXPECT_FALSE(held.layout);
}

// A source that turns from a field into a picture is undone into the field again.
TEST_F(DesignItemTest, SourcesAndLayoutsUndoAsTheObjectsTheyWere) {
  const XPtr<vlx::XObj> picture = Picture(u"/photos/b.png"), field = FieldDef(), layout = Layout();
  vlx::CDesignItem* item = NewItem(XP_PROFILE_ITEM);
  vlx::CDesignItem* position = NewItem(XP_L6_POS);
  auto& sources = dynamic_cast<CProfileItemStyle&>(*item->Held());
  const auto edit = [&](auto&& step) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    step();
  };
  edit([&] {
    const LONG id = XPtr<XChFieldDef>(field.get())->GetId(), all = 0xFFF, both = 0x3;
    item->SetValueById(vlx::CDesignItem::kMaskId, &all, 0);
    item->SetValueById(596, &id, 0);
    position->SetValueById(vlx::CDesignItem::kMaskId, &both, 0);
  });
  edit([&] {
    auto given = Typed<CProfileItemStyle>(XP_PROFILE_ITEM, CProfileItemStyle::M_ICON_BEFORE);
    given->iconBefore = picture;
    item->WriteProp(given.get());
    auto layouts = Typed<CL6PosStyle>(XP_L6_POS, CL6PosStyle::M_LAYOUT);
    layouts->layout = layout;
    position->WriteProp(layouts.get());
  });
  EXPECT_EQ(sources.iconBefore.get(), picture.get());
  // An edit reaches only the sources and the hide flag of a profile item.
  EXPECT_EQ(item->Held()->AllMembers, 0xE0);

  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_EQ(sources.iconBefore.get(), field.get());
  EXPECT_FALSE(dynamic_cast<CL6PosStyle&>(*position->Held()).layout);
  project->GetUpdateCycle().UndoRedo(1);
  EXPECT_EQ(sources.iconBefore.get(), picture.get());
  EXPECT_EQ(dynamic_cast<CL6PosStyle&>(*position->Held()).layout.get(), layout.get());
}

// The format pass re-points every record an item holds, and the pictures of a profile item's icons.
TEST_F(DesignItemTest, RecachingMapsItsRecordsAndTheIconPictures) {
  vlx::CDesignItem* text = NewItem(XP_TEXT);
  const XPtr<vlx::XObj> a = Picture(u"/p/a.png"), b = Picture(u"/p/b.png");
  CMapper mapper;
  mapper.from = static_cast<XDataUnknown*>(text->RefAt(74).get());
  mapper.to = dynamic_cast<XDataUnknown*>(b.get());
  text->Recache(&mapper);
  EXPECT_EQ(mapper.offered, (std::vector<LONG>{vlx::kFontFmtClass, vlx::kTextFmtClass}));
  EXPECT_EQ(static_cast<XDataUnknown*>(text->RefAt(74).get()), mapper.to);

  vlx::CDesignItem* icons = NewItem(XP_PROFILE_ITEM);
  const XPtr<vlx::XObj> field = FieldDef();
  auto& style = dynamic_cast<CProfileItemStyle&>(*icons->Held());
  style.iconBefore = a;
  style.iconAfter = field;  // a field shows its own picture: never mapped
  CMapper pictures;
  pictures.from = dynamic_cast<XDataUnknown*>(a.get());
  pictures.to = dynamic_cast<XDataUnknown*>(b.get());
  icons->Recache(&pictures);
  EXPECT_EQ(style.iconBefore, b);
  EXPECT_EQ(style.iconAfter, field);
  EXPECT_EQ(std::count(pictures.offered.begin(), pictures.offered.end(), vlx::kFieldDefClass), 0);
}
