// A layout copied into a layout of another project: the grid, lines, merges, the sub-box and the
// items' looks arrive, made of the other project's own records, templates and fields.
#include <map>

#include "L6Fixture.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XAction.h"

using namespace l6fixture;

namespace {

struct CFieldMap : IXFieldAssigner {
  LONG AssignField(LONG source) override {
    const auto it = ids.find(source);
    return it == ids.end() ? -1 : it->second;
  }
  std::map<LONG, LONG> ids;
};

XPtr<XChFieldDef> FieldIn(vlx::CProject* project, const char16_t* name) {
  XPtr<XChFieldDef> made;
  CAutoUpdate update(static_cast<XProject*>(project));
  project->CreateFieldDef(&made, -1);
  dynamic_cast<CDataUnknown*>(made.get())->SetValueById(3, name, 0);
  return made;
}

CL6Item* ItemAt(CL6Root* layout, LONG row, LONG column) {
  CL6Cell* cell = layout ? layout->GetCell(row, column) : nullptr;
  return cell && cell->ItemCount() ? dynamic_cast<CL6Item*>(cell->GetItem(0)) : nullptr;
}

LONG HeightOf(CL6Item* item) {
  CTextStyle text(CTextStyle::M_HEIGHT);
  return item && item->GetStyle(&text) ? text.font.lfHeight : 0;
}

}  // namespace

TEST_F(BoxLayoutTest, ACopyIntoAnotherProjectUsesThatProjectsRecordsAndFields) {
  XPtr<XChFieldDef> name = Field(u"Name"), title = Field(u"Title"), phone = Field(u"Phone");
  XPtr<CL6Root> layout = Layout(2, 3);
  Insert(layout.get(), 0, 0, name->GetId());
  auto* hello = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 1, vlx::kL6TextTemplate));
  auto* caption = dynamic_cast<CL6Item*>(Insert(layout.get(), 1, 0, vlx::kL6TextTemplate));
  auto* subBox = dynamic_cast<CL6Root*>(Insert(layout.get(), 1, 1, vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(hello && caption && subBox);
  XVariant text;
  text.SetString(u"Hello");
  hello->SetValue(text);
  CTextStyle big(CTextStyle::M_HEIGHT);
  big.font.lfHeight = -20;
  hello->SetStyle(&big);
  XPtr<XChProfile> profile;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateProfile(&profile);
  }
  CL6ItemStyle profiled(CL6ItemStyle::M_ITEM_OBJECT);
  profiled.itemObject = XPtr<vlx::XObj>(profile.get());
  hello->SetStyle(&profiled);
  XVariant shown;
  shown.SetObject(static_cast<XDataUnknown*>(dynamic_cast<CDataUnknown*>(title.get())));
  caption->SetValue(shown);
  subBox->InsertRow(0, 0);
  subBox->InsertColumn(0);
  subBox->GetCell(0, 0)->InsertItem(0, layout->GetTemplate(phone->GetId()), nullptr);
  CL6CellStyle tall(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  tall.cellParam2 = 1;
  tall.cellParam3 = 2;
  ASSERT_TRUE(layout->GetCell(0, 2)->SetStyle(&tall));
  CLineStyle solid(CLineStyle::M_STYLE);
  solid.style = LINE_SOLID;
  ASSERT_TRUE(layout->SetRowSeparator(0, solid));

  // The other project names its fields apart; the phone field has no counterpart there.
  XPtr<vlx::CProject> other = NewProject(host);
  XPtr<XChFieldDef> otherTitle = FieldIn(other.get(), u"Title"), otherName = FieldIn(other.get(), u"Name");
  CFieldMap map;
  map.ids = {{name->GetId(), otherName->GetId()}};
  XPtr<CL6Root> copy(new CL6Root(dynamic_cast<CDataUnknown*>(other->GetProjectObject()), 7));
  ASSERT_TRUE(layout->CopyTo(copy.get(), &map));

  EXPECT_EQ(copy->Count(CL6Root::kGridRows), 2);
  EXPECT_EQ(copy->Count(CL6Root::kGridColumns), 3);
  EXPECT_EQ(copy->Merges(), layout->Merges());
  CLineStyle line(CLineStyle::M_STYLE);
  ASSERT_TRUE(copy->GetRowSeparator(0, line));
  EXPECT_EQ(line.style, LINE_SOLID);
  EXPECT_EQ(copy->RowSeparator(0)->GetFactory(), copy->GetFactory());

  EXPECT_EQ(ItemAt(copy.get(), 0, 0)->GetFieldDef(nullptr), otherName->GetId());
  CL6Item* copiedHello = ItemAt(copy.get(), 0, 1);
  ASSERT_TRUE(copiedHello);
  XVariant copiedText;
  copiedHello->GetValue(copiedText);
  EXPECT_EQ(std::u16string(copiedText.GetText()), u"Hello");
  EXPECT_EQ(HeightOf(copiedHello), -20);
  EXPECT_EQ(copiedHello->Record(CL6Item::kFont)->GetFactory(), copy->GetFactory());
  CL6ItemStyle copiedProfile(CL6ItemStyle::M_ITEM_OBJECT);
  copiedHello->GetStyle(&copiedProfile);
  EXPECT_FALSE(copiedProfile.itemObject);  // a profile stays in its project
  XVariant copiedCaption;  // a text showing a field shows the field of the same name
  ItemAt(copy.get(), 1, 0)->GetValue(copiedCaption);
  EXPECT_EQ(copiedCaption.GetFieldDef().get(), otherTitle.get());

  auto* copiedSubBox = dynamic_cast<CL6Root*>(copy->GetCell(1, 1)->GetItem(0));
  ASSERT_TRUE(copiedSubBox && copiedSubBox != subBox);
  EXPECT_EQ(copiedSubBox->Count(CL6Root::kGridRows), 1);
  EXPECT_EQ(copiedSubBox->GetCell(0, 0)->ItemCount(), 0);  // the phone field is left out
  copy->EndDesign();
  EXPECT_FALSE(layout->CopyTo(copy.get(), &map));  // only into a layout being edited
}
