// Building a layout from its templates: placing and removing fields, the field above a cell,
// the copies a box's layouts are edited in, and a sub-box that outlives its layout.
#include <gtest/gtest.h>

#include "L6Fixture.h"
#include "VLZtxx/L6DesignModes.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/properties/CPropT.h"
#include "vlx/XCommand.h"
#include "orgdata/boxes/EditPosStyleLayouts.h"

using namespace l6fixture;

namespace {

LONG FieldIn(CL6Root* layout, LONG row, LONG column, LONG index = 0) {
  CL6Cell* cell = layout ? layout->GetCell(row, column) : nullptr;
  auto* item = cell && index < cell->ItemCount() ? dynamic_cast<CL6Item*>(cell->GetItem(index)) : nullptr;
  return item ? item->GetFieldDef(nullptr) : -9;
}

}  // namespace

TEST_F(BoxLayoutTest, PlacingAFieldTakesTheTrailingEmptyCellsOrANewRow) {
  XPtr<XChFieldDef> a = Field(), b = Field(), c = Field();
  XPtr<CL6Root> empty = Layout(0, 0);
  LONG key = 7;
  ASSERT_TRUE(empty->PlaceFieldDef(a.get(), &key));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(empty->Count(CL6Root::kGridRows), 1);
  EXPECT_EQ(empty->Count(CL6Root::kGridColumns), 1);
  EXPECT_FALSE(empty->PlaceFieldDef(a.get(), &key));  // placed already
  EXPECT_EQ(key, -1);

  XPtr<CL6Root> layout = Layout(1, 3);
  Insert(layout.get(), 0, 0, vlx::kL6TextTemplate);
  ASSERT_TRUE(layout->PlaceFieldDef(a.get(), &key));
  EXPECT_EQ(key, vlx::L6CellKey(0, 1));
  Insert(layout.get(), 0, 2, vlx::kL6TextTemplate);
  ASSERT_TRUE(layout->PlaceFieldDef(b.get(), &key));
  EXPECT_EQ(key, vlx::L6CellKey(1, 0));
  EXPECT_EQ(FieldIn(layout.get(), 1, 0), b->GetId());

  layout->EndDesign();
  EXPECT_FALSE(layout->PlaceFieldDef(c.get(), &key));
}

TEST_F(BoxLayoutTest, RemovingAFieldTakesItsEmptyLinesAndNamesItInTexts) {
  XPtr<XChFieldDef> name = Field(u"Name"), title = Field(u"Title"), other = Field();
  XPtr<CL6Root> layout = Layout(0, 0);
  for (XChFieldDef* field : {name.get(), title.get()}) ASSERT_TRUE(layout->PlaceFieldDef(field, nullptr));
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  XVariant shows;
  shows.SetObject(title.get());
  text->SetValue(shows);

  EXPECT_TRUE(layout->RemoveFieldDef(title.get()));  // the only field of row 1: the row goes
  EXPECT_EQ(layout->Count(CL6Root::kGridRows), 1);
  XVariant caption;
  text->GetCaption(caption);
  EXPECT_EQ(std::u16string(caption.GetText()), u"Title");
  EXPECT_EQ(text->GetFieldDef(nullptr), -1);
  EXPECT_EQ(layout->GetTemplate(title->GetId())->GetOwner(), layout.get());
  EXPECT_FALSE(layout->RemoveFieldDef(other.get()));

  // A column left empty goes too; so does a field placed in the sub-box.
  layout->InsertColumn(1);
  layout->GetCell(0, 1)->InsertItem(0, layout->GetTemplate(name->GetId()), nullptr);
  EXPECT_EQ(layout->GetCell(0, 0)->ItemCount(), 1);  // the text alone
  EXPECT_TRUE(layout->RemoveFieldDef(name.get()));
  EXPECT_EQ(layout->Count(CL6Root::kGridColumns), 1);
  auto* subBox = dynamic_cast<CL6Root*>(Insert(layout.get(), 0, 0, vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(subBox && subBox->PlaceFieldDef(other.get(), nullptr));
  EXPECT_EQ(layout->EnumPlacedFieldDefs().size(), 1u);
  EXPECT_TRUE(layout->RemoveFieldDef(other.get()));
  EXPECT_EQ(subBox->Count(CL6Root::kGridRows), 0);
  EXPECT_TRUE(layout->EnumPlacedFieldDefs().empty());
}

// A removal skips the copy of a layout that does not refer to the field, so the check must see
// every place a removal changes: a cell, a text showing the field, the sub-box.
TEST_F(BoxLayoutTest, ALayoutReferringToAFieldIsToldFromOneThatDoesNot) {
  XPtr<XChFieldDef> placed = Field(u"Placed"), shown = Field(u"Shown"), nested = Field(u"Nested"), unused = Field();
  XPtr<CL6Root> layout = Layout(0, 0);
  ASSERT_TRUE(layout->PlaceFieldDef(placed.get(), nullptr));
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  XVariant shows;
  shows.SetObject(shown.get());
  text->SetValue(shows);
  auto* subBox = dynamic_cast<CL6Root*>(Insert(layout.get(), 0, 0, vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(subBox && subBox->PlaceFieldDef(nested.get(), nullptr));
  const struct {
    XChFieldDef* field;
    bool refers;
  } cases[] = {{placed.get(), true}, {shown.get(), true}, {nested.get(), true}, {unused.get(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field->GetId());
    EXPECT_EQ(layout->MayRefer(c.field), c.refers);
    EXPECT_EQ(layout->RemoveFieldDef(c.field), c.refers);
    EXPECT_FALSE(layout->MayRefer(c.field));
  }
  EXPECT_FALSE(layout->MayRefer(nullptr));
}

TEST_F(BoxLayoutTest, TheFieldAboveSkipsPictures) {
  XPtr<XChFieldDef> name = Field(), picture = Field(nullptr, efsPicture);
  XPtr<CL6Root> layout = Layout(3, 1);
  Insert(layout.get(), 0, 0, name->GetId());
  Insert(layout.get(), 1, 0, picture->GetId());
  EXPECT_EQ(layout->FindFieldAbove(vlx::L6CellKey(2, 0)), name->GetId());
  EXPECT_EQ(layout->FindFieldAbove(vlx::L6CellKey(1, 0)), name->GetId());
  EXPECT_EQ(layout->FindFieldAbove(vlx::L6CellKey(0, 0)), -1);
  EXPECT_EQ(layout->FindFieldAbove(vlx::L6CellKey(2, 1)), -1);
}

TEST_F(BoxLayoutTest, TemplatesComeTextPictureSubBoxThenFields) {
  XPtr<XChFieldDef> first = Field(), second = Field();
  XPtr<CL6Root> layout = Layout(1, 1);
  Insert(layout.get(), 0, 0, first->GetId());
  std::vector<LONG> keys;
  for (CDataUnknown* made : layout->EnumTemplates()) keys.push_back(made->GetKey());
  EXPECT_EQ(keys, (std::vector<LONG>{-1, -3, -2, second->GetId()}));  // the placed field is no template
  ASSERT_EQ(layout->EnumPlacedFieldDefs().size(), 1u);
  EXPECT_EQ(layout->EnumPlacedFieldDefs()[0]->GetId(), first->GetId());
  EXPECT_EQ(layout->GetSubBoxUse(), 0);
  layout->EndDesign();
  EXPECT_TRUE(layout->EnumTemplates().empty());
}

TEST_F(BoxLayoutTest, TheDefaultMultiRecordLayoutShowsTitleThenNameInItsSubBox) {
  XPtr<XChFieldDef> name = Field(u"Name", efsName), title = Field(u"Title", efsTitle);
  XPtr<CL6Root> layout = Layout(1, 1);
  XPtr<CL6Root> multi = layout->CreateMultiRecord(false);
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->Count(CL6Root::kGridRows), 2);
  EXPECT_EQ(FieldIn(multi.get(), 0, 0), title->GetId());
  CLineStyle line;
  ASSERT_TRUE(multi->GetRowSeparator(0, line));
  EXPECT_EQ(line.style, LINE_SOLID);
  EXPECT_EQ(line.direction, 3);
  auto* subBox = dynamic_cast<CL6Root*>(multi->GetCell(1, 0)->GetItem(0));
  ASSERT_TRUE(subBox);
  EXPECT_EQ(FieldIn(subBox, 0, 0), name->GetId());
  EXPECT_EQ(multi->GetSubBoxUse(), 1);
  EXPECT_FALSE(multi->CreateSingleCopy());  // its sub-box is placed
  XPtr<CL6Root> copy = multi->CreateMultiRecord(false);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsEqual(*multi));
  EXPECT_FALSE(subBox->CreateMultiRecord(false));

  // Split: the grid goes into the sub-box, which fills the outer layout.
  XPtr<CL6Root> plain = Layout(2, 2);
  plain->PlaceFieldDef(name.get(), nullptr);
  plain->InsertRow(0, -4);
  XPtr<CL6Root> outer = plain->CreateMultiRecord(true);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->Count(CL6Root::kAboveRows), 1);
  EXPECT_EQ(outer->Count(CL6Root::kGridRows), 1);
  auto* inner = dynamic_cast<CL6Root*>(outer->GetCell(0, 0)->GetItem(0));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->Count(CL6Root::kGridRows), 2);
  EXPECT_EQ(inner->Count(CL6Root::kAboveRows), 0);
  EXPECT_EQ(FieldIn(inner, 1, 0), name->GetId());
}

TEST_F(BoxLayoutTest, EditingABoxsLayoutsWorksOnCopies) {
  XPtr<XChFieldDef> name = Field(u"Name"), title = Field(u"Title");
  XPtr<CL6Root> original = Layout(1, 1);
  Insert(original.get(), 0, 0, name->GetId());
  CL6PosStyle record(CL6PosStyle::M_LAYOUT);
  record.layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(original.get()));
  LONG first = 0, second = 0;
  EXPECT_EQ(vlx::EditPosStyleLayouts(record, title.get(), true, &first, &second), CL6PosStyle::M_LAYOUT);
  EXPECT_EQ(first, vlx::L6CellKey(1, 0));
  EXPECT_EQ(second, -1);
  auto* edited = dynamic_cast<CL6Root*>(record.layout.get());
  ASSERT_TRUE(edited && edited != original.get());
  EXPECT_EQ(FieldIn(edited, 0, 0), name->GetId());
  EXPECT_EQ(FieldIn(edited, 1, 0), title->GetId());
  EXPECT_EQ(original->Count(CL6Root::kGridRows), 1);  // the shared layout stays as it was

  EXPECT_EQ(vlx::EditPosStyleLayouts(record, name.get(), false, &first, nullptr), CL6PosStyle::M_LAYOUT);
  EXPECT_EQ(FieldIn(dynamic_cast<CL6Root*>(record.layout.get()), 0, 0), title->GetId());
  vlx::XObj* before = record.layout.get();
  XPtr<CL6Root> unrelated = Layout(0, 0);
  EXPECT_EQ(vlx::EditPosStyleLayouts(record, static_cast<XDataUnknown*>(unrelated.get()), false, &first, nullptr), 0);
  EXPECT_EQ(record.layout.get(), before);
}

TEST_F(BoxLayoutTest, BoxesSharingALayoutShareItsEditedCopyWhileAPassLasts) {
  XPtr<XChFieldDef> name = Field(u"Name"), title = Field(u"Title");
  XPtr<CL6Root> shared = Layout(1, 1), other = Layout(1, 2);
  Insert(shared.get(), 0, 0, name->GetId());
  Insert(other.get(), 0, 0, name->GetId());
  const auto named = [](CL6Root* layout) {
    CL6PosStyle record(CL6PosStyle::M_LAYOUT);
    record.layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(layout));
    return record;
  };
  const auto edit = [](CL6PosStyle& record, XChFieldDef* field, bool add, LONG& key) {
    return vlx::EditPosStyleLayouts(record, field, add, &key, nullptr);
  };
  CL6PosStyle first = named(shared.get()), second = named(shared.get()), third = named(other.get());
  CL6PosStyle removed = named(shared.get()), later = named(shared.get());
  LONG firstKey = 0, secondKey = 0, thirdKey = 0, removedKey = 0, laterKey = 0;
  {
    vlx::CSharedLayoutEdits pass;
    EXPECT_EQ(edit(first, title.get(), true, firstKey), CL6PosStyle::M_LAYOUT);
    EXPECT_EQ(edit(second, title.get(), true, secondKey), CL6PosStyle::M_LAYOUT);
    EXPECT_EQ(edit(third, title.get(), true, thirdKey), CL6PosStyle::M_LAYOUT);
    EXPECT_EQ(edit(removed, name.get(), false, removedKey), CL6PosStyle::M_LAYOUT);
  }
  EXPECT_EQ(second.layout.get(), first.layout.get());
  EXPECT_EQ(secondKey, firstKey);
  EXPECT_EQ(firstKey, vlx::L6CellKey(1, 0));
  auto* edited = dynamic_cast<CL6Root*>(first.layout.get());
  ASSERT_TRUE(edited && edited != shared.get());
  EXPECT_EQ(FieldIn(edited, 1, 0), title->GetId());
  // Another layout, or another edit of the same one, is edited on its own.
  EXPECT_NE(third.layout.get(), first.layout.get());
  EXPECT_EQ(thirdKey, vlx::L6CellKey(0, 1));
  EXPECT_EQ(FieldIn(dynamic_cast<CL6Root*>(third.layout.get()), 0, 1), title->GetId());
  EXPECT_NE(removed.layout.get(), first.layout.get());
  EXPECT_EQ(FieldIn(dynamic_cast<CL6Root*>(removed.layout.get()), 0, 0), -9);
  // Once the pass is over, each edit makes its own copy again.
  EXPECT_EQ(edit(later, title.get(), true, laterKey), CL6PosStyle::M_LAYOUT);
  EXPECT_NE(later.layout.get(), first.layout.get());
  EXPECT_EQ(laterKey, firstKey);
}

TEST_F(BoxLayoutTest, ASubBoxHeldAfterItsLayoutGoesStaysWhole) {
  XPtr<XChFieldDef> name = Field(u"Name");
  XPtr<CL6Root> layout = Layout(1, 1);
  XPtr<CL6Root> subBox(dynamic_cast<CL6Root*>(Insert(layout.get(), 0, 0, vlx::kL6SubBoxTemplate)));
  ASSERT_TRUE(subBox && subBox->PlaceFieldDef(name.get(), nullptr));
  XPtr<CL6Cell> cell(layout->GetCell(0, 0));
  layout = XPtr<CL6Root>();

  EXPECT_FALSE(subBox->Top());
  EXPECT_FALSE(subBox->IsEditable());
  EXPECT_EQ(subBox->ItemType(), vlx::kL6Nested);
  EXPECT_EQ(FieldIn(subBox.get(), 0, 0), name->GetId());  // still drawn as it was
  EXPECT_FALSE(subBox->InsertRow(0, 0));
  EXPECT_FALSE(cell->Layout());
  EXPECT_FALSE(cell->IsEditable());
}

TEST_F(BoxLayoutTest, FieldsOfCoveredOrDeletedCellsGoBackToTheTemplates) {
  XPtr<XChFieldDef> covered = Field(), deleted = Field();
  XPtr<CL6Root> layout = Layout(2, 2);
  Insert(layout.get(), 0, 1, covered->GetId());
  Insert(layout.get(), 1, 0, deleted->GetId());
  ASSERT_TRUE(layout->SetCellSpans(layout->GetCell(0, 0), 2, 1));
  EXPECT_TRUE(layout->GetCell(0, 1)->IsEmpty());
  ASSERT_TRUE(layout->DeleteRow(1, 0));
  for (XChFieldDef* field : {covered.get(), deleted.get()}) {
    EXPECT_EQ(layout->GetTemplate(field->GetId())->GetOwner(), layout.get());
    EXPECT_TRUE(layout->PlaceFieldDef(field, nullptr));
  }
}

// Shared layouts are edited between the two passes; a field made meanwhile gets its template.
TEST_F(BoxLayoutTest, TheProjectWidePassesSwitchEveryLayoutsDesignMode) {
  XPtr<XChFieldDef> name = Field(u"Name");
  XPtr<CL6Root> layout = Layout(1, 1);
  Insert(layout.get(), 0, 0, name->GetId());
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(project->Create(project->GetProjectObject(), vlx::kLayoutRootClass, layout->GetKey(), static_cast<XDataUnknown*>(layout.get())));
  }
  ASSERT_FALSE(layout->IsEditable());
  XPtr<XChFieldDef> phone = Field(u"Phone");

  vlxutils::SetL6DesignModes(project.get(), true);
  EXPECT_TRUE(layout->IsEditable());
  std::vector<LONG> keys;
  for (CDataUnknown* made : layout->EnumTemplates()) keys.push_back(made->GetKey());
  EXPECT_EQ(keys, (std::vector<LONG>{-1, -3, -2, phone->GetId()}));
  EXPECT_TRUE(layout->PlaceFieldDef(phone.get(), nullptr));

  vlxutils::SetL6DesignModes(project.get(), false);
  EXPECT_FALSE(layout->IsEditable());
  EXPECT_TRUE(layout->EnumTemplates().empty());
  EXPECT_EQ(FieldIn(layout.get(), 0, 0), name->GetId());
  EXPECT_EQ(FieldIn(layout.get(), 1, 0), phone->GetId());
}

TEST_F(BoxLayoutTest, AChildUnderAKeyAlreadyHeldIsRefusedAndTheLiveOneStays) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(1, 1);
  struct Case {
    LONG classId;
    LONG key;
  };
  for (const Case& c : {Case{CL6Item::kClassId, vlx::kL6TextTemplate}, Case{CL6Item::kClassId, field->GetId()},
                        Case{CL6Root::kClassId, vlx::kL6SubBoxTemplate}}) {
    CDataUnknown* live = layout->GetTemplate(c.key);
    ASSERT_NE(live, nullptr) << c.key;
    XPtr<CDataUnknown> keep(live);
    project->SetStatus(0, true);
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      EXPECT_EQ(project->Create(static_cast<XDataUnknown*>(layout.get()), c.classId, c.key, nullptr), nullptr) << c.key;
      EXPECT_EQ(project->GetStatus(), vlx::CDataFactory::kStatusFailed) << c.key;
    }
    EXPECT_EQ(layout->GetTemplate(c.key), live) << c.key;
    EXPECT_EQ(live->GetOwner(), layout.get()) << c.key;
  }
  // A cell of a held key, offered straight to the layout.
  CL6Cell* cell = layout->GetCell(0, 0);
  XPtr<CL6Cell> second(new CL6Cell(layout.get(), cell->GetKey()));
  EXPECT_FALSE(layout->AcceptChild(second.get()));
  EXPECT_EQ(layout->GetCell(0, 0), cell);
}

// What editors reach through the layout interface alone, and a profile taken out of a box's copy.
TEST_F(BoxLayoutTest, TheLayoutInterfaceListsTemplatesSeparatorsAndCopies) {
  XPtr<XChFieldDef> placed = Field(), spare = Field();
  XPtr<CL6Root> layout = Layout(2, 1);
  Insert(layout.get(), 0, 0, placed->GetId());
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 1, 0, vlx::kL6TextTemplate));
  ASSERT_TRUE(text);
  vlxl6::ILSBoxLayout* form = layout.get();
  const auto keysOf = [](XIterator* list) {
    std::vector<LONG> keys;
    for (XPtr<vlx::XObj> next; list && list->GetNext(&next) && next;)
      keys.push_back(XPtr<XDataUnknown>(next.get()) ? XPtr<XDataUnknown>(next.get())->GetKey() : -99);
    return keys;
  };
  XPtr<XIterator> templates, fields;
  form->EnumTemplates(&templates);
  form->EnumPlacedFieldDefs(&fields);
  EXPECT_EQ(keysOf(templates.get()), (std::vector<LONG>{-1, -3, -2, spare->GetId()}));
  EXPECT_EQ(keysOf(fields.get()), std::vector<LONG>{placed->GetId()});

  CLineStyle line(CLineStyle::M_STYLE), read(CLineStyle::M_STYLE);
  line.style = LINE_SOLID;
  EXPECT_TRUE(form->SetRowSeparator(0, line));
  EXPECT_TRUE(form->GetRowSeparator(0, read));
  EXPECT_EQ(read.style, LINE_SOLID);
  EXPECT_FALSE(form->GetRowSeparator(1, read));
  EXPECT_FALSE(form->SetColumnSeparator(0, line));  // one column: no line between columns

  XPtr<vlxl6::ILSBoxLayout> copy;
  XPtr<vlxl6::ILSItem> subBox;
  ASSERT_TRUE(form->GetTemplate(vlx::kL6SubBoxTemplate, &subBox));
  EXPECT_FALSE(dynamic_cast<vlxl6::ILSBoxLayout*>(subBox.get())->CreateSingleCopy(&copy));  // nested
  EXPECT_FALSE(copy);
  ASSERT_TRUE(form->CreateMultiRecord(&copy, false));
  EXPECT_NE(copy.get(), form);

  XPtr<XChProfile> profile, shown;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateProfile(&profile);
  }
  CL6ItemStyle shows(CL6ItemStyle::M_ITEM_OBJECT);
  shows.itemObject = XPtr<vlx::XObj>(profile.get());
  text->SetStyle(&shows);
  CL6PosStyle record(CL6PosStyle::M_LAYOUT);
  record.layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(layout.get()));
  EXPECT_EQ(vlx::EditPosStyleLayouts(record, profile.get(), false, nullptr, nullptr), CL6PosStyle::M_LAYOUT);
  auto* edited = dynamic_cast<CL6Root*>(record.layout.get());
  ASSERT_TRUE(edited && edited != layout.get());
  EXPECT_EQ(dynamic_cast<CL6Item*>(edited->GetCell(1, 0)->GetItem(0))->GetProfile(&shown), -1);
  EXPECT_EQ(text->GetProfile(&shown), profile->GetId());  // the shared layout keeps it
}

// A font set by command on a text item of a layout that is not being designed, as the boxes
// that share it show it, is refused and changes nothing; while it is designed the item takes it.
TEST_F(BoxLayoutTest, AFontSetByCommandOnAnItemOutsideItsDesignIsRefused) {
  XPtr<CL6Root> layout = Layout(1, 1);
  Insert(layout.get(), 0, 0, vlx::kL6TextTemplate);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(project->Create(project->GetProjectObject(), vlx::kLayoutRootClass, layout->GetKey(), static_cast<XDataUnknown*>(layout.get())));
  }
  CL6Item* item = dynamic_cast<CL6Item*>(layout->GetCell(0, 0)->GetItem(0));
  ASSERT_TRUE(item);
  const auto height = [&] {
    CScopedProp<CTextStyle, XP_TEXT> text;
    text.SetMembers(CTextStyle::M_HEIGHT);
    EXPECT_TRUE(item->ReadProp(&text, 0));
    return text.font.lfHeight;
  };
  const auto setHeight = [&](LONG points) {
    XPtr<XProperty> font;
    EXPECT_TRUE(XCreateProp(&font, XP_TEXT));
    dynamic_cast<CTextStyle&>(*font).font.lfHeight = -points;
    font->SetMembers(CTextStyle::M_HEIGHT);
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(XCommand(font.get(), static_cast<vlx::XObj*>(static_cast<XDataUnknown*>(item))));
    XUpdator* done = project->CommitUpdate();
    const LONG result = done ? done->GetResult() : -1;
    if (done) done->Clear();
    return result;
  };
  const LONG before = height();
  ASSERT_NE(before, -23);
  EXPECT_LT(setHeight(23), 0);
  EXPECT_EQ(height(), before);
  vlxutils::SetL6DesignModes(project.get(), true);
  EXPECT_GE(setHeight(23), 0);
  EXPECT_EQ(height(), -23);
  vlxutils::SetL6DesignModes(project.get(), false);
}
