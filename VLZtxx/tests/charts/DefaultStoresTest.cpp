// The project's default stores: their lists and items after a new project is set up.
#include <gtest/gtest.h>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

vlx::CDesignMap* Store(vlx::CProject* project, LONG id) {
  XPtr<XDataUnknown> found;
  project->GetSubObject(vlx::kDefaultsClass, id, &found);
  return dynamic_cast<vlx::CDesignMap*>(found.get());
}

}  // namespace

TEST(DefaultStoresTest, ANewProjectSeedsItsStores) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  vlx::CDesignMap* drawings = Store(project, -36);
  ASSERT_TRUE(drawings);
  std::vector<LONG> keys, counts;
  for (const auto& [key, list] : drawings->Lists().Items()) {
    keys.push_back(key);
    counts.push_back(static_cast<LONG>(dynamic_cast<vlx::CDesignList*>(list)->Items().Items().size()));
  }
  EXPECT_EQ(keys, (std::vector<LONG>{-1, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(counts, (std::vector<LONG>{3, 3, 3, 5, 5, 6, 5, 5}));

  auto* textFrames = dynamic_cast<vlx::CDesignList*>(drawings->Lists().Find(4));
  auto* style = dynamic_cast<vlx::CDesignItem*>(textFrames->Items().Find(XP_DRAWING));
  ASSERT_TRUE(style && style->Held());
  EXPECT_EQ(dynamic_cast<CDrawingStyle&>(*style->Held()).drawingType, 4);

  CRecordingWriter older(0x600F2);
  drawings->Enumerate(&older);
  EXPECT_EQ(older.children.size(), 7u);  // no comment list in older files

  vlx::CDesignMap* categories = Store(project, -48);
  ASSERT_TRUE(categories);
  EXPECT_EQ(categories->Lists().Items().size(), 14u);
}

TEST(DefaultStoresTest, ListsWriteTheItemsTheirTargetVersionKnows) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  vlx::CDesignMap* categories = Store(project, -48);
  ASSERT_TRUE(categories);
  struct Case {
    LONG list;
    std::optional<DWORD> version;
    size_t written;
  };
  // List -1 holds kind 56, list 13 kind 53 beside older kinds.
  const Case cases[] = {{-1, std::nullopt, 16}, {-1, 0x700F2, 16}, {-1, 0x600F2, 15}, {13, 0x600F2, 4}, {13, 0x500F2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    auto* list = dynamic_cast<vlx::CDesignList*>(categories->Lists().Find(c.list));
    ASSERT_TRUE(list);
    CRecordingWriter writer(c.version);
    list->EnumChildren(&writer);
    EXPECT_EQ(writer.children.size(), c.written);
  }
}

TEST(DefaultStoresTest, ListsTakeTheLookOfTheirKind) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  vlx::CDesignMap* drawings = Store(project, -36);
  vlx::CDesignMap* categories = Store(project, -48);
  ASSERT_TRUE(drawings && categories);
  const auto held = [](vlx::CDesignMap* store, LONG list, LONG kind) -> XProperty& {
    auto* found = dynamic_cast<vlx::CDesignList*>(store->Lists().Find(list));
    auto* item = found ? dynamic_cast<vlx::CDesignItem*>(found->Items().Find(kind)) : nullptr;
    EXPECT_TRUE(item && item->Held()) << list << "/" << kind;
    return *item->Held();
  };

  const auto& auxLine = dynamic_cast<CLineStyle&>(held(drawings, -1, XP_LINE));
  EXPECT_EQ(auxLine.style, LINE_DOTTED);
  EXPECT_DOUBLE_EQ(auxLine.width, 1.0 / 72.0);
  EXPECT_EQ(auxLine.startArrow.arrowKind, 0);
  EXPECT_EQ(auxLine.lineKind, 2);
  EXPECT_EQ(dynamic_cast<CLineStyle&>(held(drawings, 1, XP_LINE)).style, LINE_SOLID);

  const auto& comment = dynamic_cast<CBoxStyle&>(held(drawings, 7, XP_BOX));
  EXPECT_EQ(comment.background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(comment.background.color, CBackground::kWhite);
  EXPECT_EQ(comment.lineColor, 0x848484u);
  const auto& shadow = dynamic_cast<CShadowStyle&>(held(drawings, 7, XP_BOX_SHADOW));
  EXPECT_EQ(shadow.shadowColor, 0x7F7F7Fu);
  EXPECT_DOUBLE_EQ(shadow.offsetHorizontal, 2.0 / 72.0);
  const auto& note = dynamic_cast<CTextStyle&>(held(drawings, 7, XP_TEXT));
  EXPECT_EQ(std::u16string(note.font.lfFaceName), u"Verdana");
  EXPECT_EQ(note.font.lfHeight, -8);
  EXPECT_EQ(dynamic_cast<CBoxStyle&>(held(drawings, 3, XP_BOX)).background.style, CBackground::STYLE_NONE);

  const auto& percent = dynamic_cast<CMoneyStyle&>(held(categories, 11, XP_MONEY));
  EXPECT_EQ(std::u16string(percent.currencySymbol), u"%");
  EXPECT_EQ(percent.negativeOrder, 5);
  EXPECT_EQ(held(categories, 11, XP_MONEY).AllMembers & 0x180, 0);
  const auto& title = dynamic_cast<CFieldDefStyle&>(held(categories, 6, XP_FIELD_DEF));
  EXPECT_EQ(title.schema, 0x601);
  EXPECT_EQ(title.owner, 2);
  EXPECT_EQ(held(categories, 6, XP_FIELD_DEF).AllMembers, 0x1FB);
  EXPECT_EQ(dynamic_cast<CFieldDefStyle&>(held(categories, 11, XP_FIELD_DEF)).schema, 0x20B03);
}
