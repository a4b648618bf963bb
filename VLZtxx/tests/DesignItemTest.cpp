// Design items: kinds, masks, undo of a kind change, the stored values per kind.
#include <gtest/gtest.h>

#include <list>

#include "FormatFakes.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignItem.h"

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

  project->UndoRedo(-1);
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

  // A kind without a row is refused and leaves the item as it was.
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  const LONG noRow = XP_LS_ITEM;
  item->SetValueById(vlx::CDesignItem::kKindId, &noRow, 0);
  EXPECT_EQ(item->Kind(), XP_TEXT);
  EXPECT_EQ(project->GetResult(), -4);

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
