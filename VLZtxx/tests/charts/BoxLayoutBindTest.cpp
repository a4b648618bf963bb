// A box of a real chart shows its fields through its layout: the project's default layout, its
// layout property, and the fields added to and removed from it, each change undoable.
#include <gtest/gtest.h>

#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/CBoxDesign.h"
#include "orgdata/fields/CFieldDef.h"
#include "tests/fixtures/BoxFakes.h"

using namespace boxfakes;
using vlx::CL6Root;
using vlx::CPosition;

namespace {

class BoxLayoutBindTest : public BoxTest {
protected:
  XPtr<XChFieldDef> Field(const char16_t* name, DWORD schema) {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    auto* def = dynamic_cast<vlx::CDataUnknown*>(made.get());
    def->SetValueById(3, name, 0);
    def->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    return made;
  }
  // The project's default layout: the fields one under the other.
  void DefaultLayout(std::initializer_list<XChFieldDef*> fields) {
    auto* owner = dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject());
    XPtr<CL6Root> root(new CL6Root(owner, -1));
    for (XChFieldDef* field : fields) root->PlaceFieldDef(field, nullptr);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(project->Create(static_cast<XDataUnknown*>(owner), vlx::kLayoutRootClass, -1, static_cast<XDataUnknown*>(root.get())));
  }
  static CL6Root* LayoutOf(CPosition* box) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    return box->GetL6PosStyle(style, 0) ? dynamic_cast<CL6Root*>(style.layout.get()) : nullptr;
  }
  static std::vector<LONG> Placed(CL6Root* layout) {
    std::vector<LONG> ids;
    for (LONG r = 0; layout && r < layout->Count(CL6Root::kGridRows); ++r) {
      vlx::CL6Cell* cell = layout->GetCell(r, 0);
      auto* item = cell && cell->ItemCount() ? dynamic_cast<vlx::CL6Item*>(cell->GetItem(0)) : nullptr;
      ids.push_back(item ? item->GetFieldDef(nullptr) : -9);
    }
    return ids;
  }
  void Edit(vlx::CDataUnknown* target, XChFieldDef* field, LONG length) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    target->SetValueById(-52, static_cast<XDataUnknown*>(dynamic_cast<vlx::CDataUnknown*>(field)), length);
  }
};

}  // namespace

TEST_F(BoxLayoutBindTest, ANewBoxShowsNameAndTitleThroughItsLayout) {
  XPtr<XChFieldDef> name = Field(u"Name", efsName), title = Field(u"Title", efsTitle);
  DefaultLayout({name.get(), title.get()});
  auto box = Box(Root(), Unit());
  ASSERT_TRUE(box && box->IsReal());
  CL6Root* layout = LayoutOf(box.get());
  ASSERT_TRUE(layout);
  EXPECT_EQ(Placed(layout), (std::vector<LONG>{name->GetId(), title->GetId()}));
  EXPECT_FALSE(layout->IsEditable());  // shared through the format cache
  EXPECT_EQ(LayoutOf(Box(Root(), Unit()).get()), layout);

  // What the chart library reads: the grid, each cell's terms and the fields' captions.
  XPtr<vlxl6::ILSBoxLayout> form;
  ASSERT_TRUE(box->GetL6BoxLayout(&form, 0) && form);
  EXPECT_EQ(form->GetCount(0, true), 2);
  EXPECT_EQ(form->GetCount(0, false), 1);
  EXPECT_EQ(form->GetCount(-4, true), 0);
  std::vector<std::u16string> captions;
  for (LONG row = 0; row < form->GetCount(0, true); ++row) {
    nsLayoutBox::ICell* cell = form->GetFormCell(row, 0);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->GetTermCount(), 1);
    vlxl6::ILSItem* item = cell->GetTerm(0)->GetLSItem();
    EXPECT_EQ(item->GetItemType(), vlx::kL6FieldItem);
    XVariant caption;
    item->GetCaption(caption);
    captions.emplace_back(caption.GetText());
  }
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Name", u"Title"}));
  EXPECT_FALSE(form->GetFormCell(2, 0));
  XPtr<vlxl6::ILSBoxLayout> none;
  EXPECT_FALSE(Root()->GetL6BoxLayout(&none, 0));  // the chart's root box shows no record
  EXPECT_FALSE(none);
}

TEST_F(BoxLayoutBindTest, FieldsJoinAndLeaveABoxsLayoutUndoably) {
  XPtr<XChFieldDef> name = Field(u"Name", efsName), title = Field(u"Title", efsTitle), phone = Field(u"Phone", efsPhone);
  DefaultLayout({name.get(), title.get()});
  auto box = Box(Root(), Unit());
  CL6Root* shared = LayoutOf(box.get());
  ASSERT_TRUE(shared);
  const auto shown = [&](XChFieldDef* def) {
    XPtr<XChField> field;
    box->GetField(def->GetId(), &field);
    return XPtr<vlx::CDataUnknown>(dynamic_cast<vlx::CDataUnknown*>(field.get()));
  };
  const auto heightOf = [&](XChFieldDef* def) {
    CTextStyle text(CTextStyle::M_HEIGHT);
    XPtr<XChField> field;
    box->GetField(def->GetId(), &field);
    return field && field->GetTextStyle(text, 0) ? text.font.lfHeight : 0;
  };
  {
    XPtr<XProperty> big;
    ASSERT_TRUE(XCreateProp(&big, XP_TEXT) && shown(title.get()));
    dynamic_cast<CTextStyle&>(*big).font.lfHeight = -20;
    big->SetMembers(CTextStyle::M_HEIGHT);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    shown(title.get())->CallWriteProp(big.get());
  }
  ASSERT_EQ(heightOf(title.get()), -20);
  ASSERT_NE(heightOf(phone.get()), -20);

  Edit(box.get(), phone.get(), 0);  // placed under Title, it looks like Title
  EXPECT_EQ(heightOf(phone.get()), -20);
  EXPECT_EQ(Placed(LayoutOf(box.get())), (std::vector<LONG>{name->GetId(), title->GetId(), phone->GetId()}));
  EXPECT_EQ(Placed(shared), (std::vector<LONG>{name->GetId(), title->GetId()}));  // the shared layout stays
  Edit(box.get(), title.get(), 1);
  EXPECT_EQ(Placed(LayoutOf(box.get())), (std::vector<LONG>{name->GetId(), phone->GetId()}));
  Edit(box.get(), title.get(), 1);  // no longer there: nothing changes
  EXPECT_EQ(Placed(LayoutOf(box.get())), (std::vector<LONG>{name->GetId(), phone->GetId()}));

  Undo();
  EXPECT_EQ(Placed(LayoutOf(box.get())), (std::vector<LONG>{name->GetId(), title->GetId(), phone->GetId()}));
  Undo();
  EXPECT_EQ(LayoutOf(box.get()), shared);

  // A group node has no layout to edit.
  auto group = Box(box.get(), Group(), 0, CPosition::kAssistantsStyle);
  Edit(group.get(), phone.get(), 0);
  EXPECT_FALSE(LayoutOf(group.get()));
}

// Design items hold no layouts yet: the design's edit finds no kind-51 item and changes nothing.
TEST_F(BoxLayoutBindTest, ADesignWithoutLayoutsIgnoresFieldEdits) {
  XPtr<XChFieldDef> title = Field(u"Title", efsTitle);
  vlx::CBoxDesign* design = nullptr;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    design = dynamic_cast<vlx::CBoxDesign*>(project->Create(static_cast<XDataUnknown*>(scenario.get()), vlx::kBoxDesignClass, 1, nullptr));
  }
  ASSERT_TRUE(design);
  XPtr<XChDesignList> list;
  ASSERT_TRUE(design->GetDesignList(-1, &list));
  XPtr<XIterator> before;
  list->EnumItems(&before);
  const LONG items = XIterCount(before);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  EXPECT_EQ(design->SetValueById(vlx::CBoxDesign::kLayoutsValue, static_cast<XDataUnknown*>(dynamic_cast<vlx::CDataUnknown*>(title.get())), 0), 0);
  XPtr<XIterator> after;
  list->EnumItems(&after);
  EXPECT_EQ(XIterCount(after), items);
}
