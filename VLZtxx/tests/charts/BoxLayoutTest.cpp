// Second-generation box-content layouts: cell keys and property kinds, templates placed into
// cells, the stored form of layouts, cells and items, and sharing equal layouts in the cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "L6Fixture.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/boxlayout/CreateDefaultL6Layout.h"
#include "charts/boxlayout/L6PropIds.h"
#include "files/CBufferSaveFilter.h"
#include "files/GV5Writer.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XIterator.h"

using namespace l6fixture;

TEST(L6KeysTest, CellKeysAndPropertyKinds) {
  EXPECT_EQ(vlx::L6CellKey(3, -3), 0x0003FFFD);
  EXPECT_EQ(vlx::L6CellRow(0x0003FFFD), 3);
  EXPECT_EQ(vlx::L6CellColumn(0x0003FFFD), -3);

  struct Case {
    LONG selector, type, count;
  } cases[] = {{0, -1, 7}, {0, 0, 7}, {0, -2, 0}, {1, -9, 1}, {1, -1, 0}, {2, -4, 1}, {2, -2, 1}, {2, 0, 0}, {3, -1, 0}};
  for (const Case& c : cases) {
    const EXProperty* ids = nullptr;
    EXPECT_EQ(XGetL6PropIds((c.selector << 16) | (c.type & 0xFFFF), &ids), c.count) << c.selector << "/" << c.type;
    EXPECT_EQ(ids != nullptr, c.count > 0);
  }
}

TEST_F(BoxLayoutTest, TextsAreCopiedFromTheirTemplateWhileFieldsMove) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(1, 2);
  CL6Cell* left = layout->GetCell(0, 0);
  CL6Cell* right = layout->GetCell(0, 1);
  ASSERT_TRUE(left && right);
  EXPECT_TRUE(dynamic_cast<CL6Item*>(left->GetItem(0)));  // the placeholder of an empty cell
  EXPECT_EQ(left->ItemCount(), 0);
  EXPECT_FALSE(left->GetItem(1));

  CDataUnknown* first = Insert(layout.get(), 0, 0, vlx::kL6TextTemplate);
  CDataUnknown* second = Insert(layout.get(), 0, 0, vlx::kL6TextTemplate);
  EXPECT_NE(first, second);
  EXPECT_EQ(left->ItemCount(), 2);
  EXPECT_EQ(second->GetKey(), 1);

  CDataUnknown* placed = Insert(layout.get(), 0, 0, field->GetId());
  EXPECT_EQ(layout->GetTemplate(field->GetId()), placed);  // found in its cell now
  EXPECT_EQ(Insert(layout.get(), 0, 1, field->GetId()), placed);
  EXPECT_EQ(left->ItemCount(), 2);
  EXPECT_EQ(right->ItemCount(), 1);

  EXPECT_TRUE(right->RemoveItem(0));
  EXPECT_EQ(placed->GetOwner(), layout.get());  // back among the templates
  EXPECT_EQ(placed->GetKey(), field->GetId());
  EXPECT_FALSE(right->RemoveItem(0));
  EXPECT_FALSE(right->InsertItem(2, layout->GetTemplate(vlx::kL6TextTemplate), nullptr));
}

TEST_F(BoxLayoutTest, WriteSequences) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(1, 2);
  Insert(layout.get(), 0, 0, vlx::kL6TextTemplate);
  Insert(layout.get(), 0, 0, field->GetId());

  CRecordingWriter root;
  layout->Enumerate(&root);
  EXPECT_EQ(root.Ids(), (std::vector<LONG>{25, 37, 69, 100, 121, -1}));  // one row, no merges: no 53, 85
  EXPECT_EQ(root.refs.size(), 1u);  // the column line
  EXPECT_EQ(root.children.size(), 2u);

  CRecordingWriter cell, empty;
  layout->GetCell(0, 0)->Enumerate(&cell);
  layout->GetCell(0, 1)->Enumerate(&empty);
  EXPECT_EQ(cell.Ids(), (std::vector<LONG>{36, 52, 21, -1}));
  EXPECT_EQ(empty.Ids(), (std::vector<LONG>{36, 52, -1}));
  const auto* entries = reinterpret_cast<const LONG*>(cell.values[2].bytes.data());
  EXPECT_EQ(entries[0], -1);
  EXPECT_EQ(entries[1], field->GetId());

  const std::vector<LONG> text = {20, 212, 58, 42, 298, 314, 330, 106, 122, 90, 131, 234, 250, 266, 282, 186, 202, -1};
  const std::vector<LONG> fieldItem = {20, 212, 58, 42, 298, 314, 330, 131, 234, 250, 266, 282, 186, 202, -1};
  const std::vector<LONG> olderText = {20, 212, 58, 42, 106, 122, 90, 131, 234, 250, 266, 282, 186, 202, -1};
  CRecordingWriter current, older(0x600F2), placedField;
  ASSERT_EQ(cell.children.size(), 2u);
  dynamic_cast<CDataUnknown*>(cell.children[0])->Enumerate(&current);
  dynamic_cast<CDataUnknown*>(cell.children[0])->Enumerate(&older);
  dynamic_cast<CDataUnknown*>(cell.children[1])->Enumerate(&placedField);
  EXPECT_EQ(current.Ids(), text);
  EXPECT_EQ(older.Ids(), olderText);
  EXPECT_EQ(placedField.Ids(), fieldItem);
  EXPECT_EQ(current.refs.size(), older.refs.size() + 3);
}

TEST_F(BoxLayoutTest, ALayoutReadsBackEqual) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(2, 2);
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 1, 1, vlx::kL6TextTemplate));
  Insert(layout.get(), 0, 1, field->GetId());
  Insert(layout.get(), 1, 0, vlx::kL6SubBoxTemplate);
  ASSERT_TRUE(text);
  const LONG flags = 0x14000;
  text->SetValueById(212, &flags, 0);
  XVariant words;
  words.SetString(u"Head office");
  text->SetValue(words);

  for (std::optional<DWORD> version : {std::optional<DWORD>(), std::optional<DWORD>(0x600F2)}) {
    XPtr<CL6Root> read = Layout(0, 0);
    Replay(layout.get(), read.get(), version);
    EXPECT_TRUE(read->IsEqual(*layout));
    auto* readText = dynamic_cast<CL6Item*>(read->GetCell(1, 1)->GetItem(0));
    ASSERT_TRUE(readText);
    EXPECT_EQ(readText->Flags(), 0x14000u);
    XVariant caption;
    readText->GetCaption(caption);
    EXPECT_EQ(std::u16string(caption.GetText()), u"Head office");
  }

  // The older flag word alone keeps bits 12 to 15 only.
  XPtr<CL6Root> old = Layout(1, 1);
  auto* item = dynamic_cast<CL6Item*>(Insert(old.get(), 0, 0, vlx::kL6TextTemplate));
  item->SetValueById(20, &flags, 0);
  EXPECT_EQ(item->Flags(), 0x4000u);
}

TEST_F(BoxLayoutTest, EqualLayoutsShareOneCachedRecord) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(1, 1);
  Insert(layout.get(), 0, 0, field->GetId());
  const auto cachedFor = [&](CL6Root* wanted) {
    XPtr<XProperty> position;
    EXPECT_TRUE(XCreateProp(&position, XP_L6_POS));
    auto& style = dynamic_cast<CL6PosStyle&>(*position);
    style.layout = XPtr<vlx::XObj>(static_cast<XDataUnknown*>(wanted));
    style.members = CL6PosStyle::M_LAYOUT;
    return project->GetCached(position.get(), vlx::kLayoutRootClass);
  };
  XDataUnknown* shared = cachedFor(layout.get());
  ASSERT_TRUE(shared);
  EXPECT_NE(shared, static_cast<XDataUnknown*>(layout.get()));
  EXPECT_EQ(cachedFor(layout.get()), shared);
  auto* record = dynamic_cast<CL6Root*>(shared);
  EXPECT_FALSE(record->IsEditable());  // left design mode when it entered the cache
  EXPECT_EQ(record->GetTemplate(field->GetId()), record->GetCell(0, 0)->GetItem(0));

  layout->InsertColumn(1);
  EXPECT_NE(cachedFor(layout.get()), shared);
}

TEST_F(BoxLayoutTest, StoredCountsAreCapped) {
  XPtr<CL6Root> layout = Layout(0, 0);
  const LONG counts[] = {1, 0, 2, 100000};
  layout->SetValueById(37, counts, 4);
  EXPECT_EQ(layout->Count(CL6Root::kAboveRows), 1);
  EXPECT_EQ(layout->Count(CL6Root::kGridRows), 2);
  EXPECT_EQ(layout->Count(CL6Root::kGridColumns), CL6Root::kMaxGridCells / 2);
  EXPECT_FALSE(layout->InsertColumn(0));
  const LONG separators[] = {12345, 6789};  // more than there are, and none of them exists
  layout->SetValueById(53, separators, 2);
  EXPECT_FALSE(layout->RowSeparator(0));
  EXPECT_FALSE(layout->RowSeparator(1));
}

TEST_F(BoxLayoutTest, CaptionsAndLabels) {
  XPtr<XChFieldDef> field = Field(u"Name");
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* placed = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, field->GetId()));
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  ASSERT_TRUE(placed && text);
  XVariant shows;
  shows.SetObject(field.get());
  text->SetValue(shows);

  const auto said = [](auto&& get) {
    XVariant out;
    get(out);
    return std::u16string(out.GetText());
  };
  EXPECT_EQ(said([&](XVariant& v) { placed->GetCaption(v); }), u"Name");
  EXPECT_EQ(said([&](XVariant& v) { text->GetCaption(v); }), u"Name:");
  EXPECT_EQ(said([&](XVariant& v) { placed->GetLabelText(v); }), u"Name:");
  EXPECT_EQ(said([&](XVariant& v) { text->GetLabelText(v); }), u"");
  EXPECT_EQ(said([&](XVariant& v) { placed->GetLabelPrefix(v); }), u"");

  XPtr<XProperty> labelled;
  ASSERT_TRUE(XCreateProp(&labelled, XP_L6_ITEM));
  dynamic_cast<CL6ItemStyle&>(*labelled).itemFlags = CL6ItemStyle::F_LABEL_SHOWN;
  labelled->SetMembers(CL6ItemStyle::M_LABEL_SHOWN);
  placed->CallWriteProp(labelled.get());
  text->CallWriteProp(labelled.get());
  EXPECT_EQ(placed->Flags() & CL6Item::kLabelFlag, CL6Item::kLabelFlag);
  EXPECT_EQ(text->Flags() & CL6Item::kLabelFlag, 0u);  // only fields show a label
  EXPECT_EQ(said([&](XVariant& v) { placed->GetLabelPrefix(v); }), u"Name: ");

  placed->SetLabelText(u"Name:");
  EXPECT_TRUE(placed->LabelText().IsEmpty());
  placed->SetLabelText(u"Called");
  EXPECT_EQ(said([&](XVariant& v) { placed->GetLabelPrefix(v); }), u"Called ");

  // A picture is named by its file; without one it says its text.
  auto* picture = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6PictureTemplate));
  ASSERT_TRUE(picture);
  XVariant words;
  words.SetString(u"Logo");
  picture->SetValue(words);
  EXPECT_EQ(said([&](XVariant& v) { picture->GetCaption(v); }), u"Logo");
  XPtr<XProperty> image;
  ASSERT_TRUE(XCreateProp(&image, XP_PICTURE_IMAGE));
  auto& file = dynamic_cast<CPictureImage&>(*image);
  file.storage = STG_FILE;
  file.name.SetString(u"/p/logo.png");
  image->SetMembers(CPictureImage::M_PICTURE);
  XPtr<XDataUnknown> record;
  dynamic_cast<CDataUnknown*>(project->GetProjectObject())->FindInOwner(image.get(), vlx::kPictureUrlClass, &record);
  CL6ItemStyle source(CL6ItemStyle::M_ITEM_REF);
  source.itemRef = XPtr<vlx::XObj>(record.get());
  picture->SetStyle(&source);
  EXPECT_EQ(said([&](XVariant& v) { picture->GetCaption(v); }), u"/p/logo.png");
}

TEST_F(BoxLayoutTest, ItemStylesReplaceSharedRecords) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* big = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  auto* plain = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  auto* placed = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, field->GetId()));
  ASSERT_TRUE(big && plain && placed);
  EXPECT_EQ(big->Record(CL6Item::kTextFormat), plain->Record(CL6Item::kTextFormat));

  XPtr<XProperty> height;
  ASSERT_TRUE(XCreateProp(&height, XP_TEXT));
  dynamic_cast<CTextStyle&>(*height).font.lfHeight = -20;
  height->SetMembers(CTextStyle::M_HEIGHT);
  big->CallWriteProp(height.get());
  placed->CallWriteProp(height.get());  // a field's text follows its field
  const auto heightOf = [](CL6Item* item) {
    XPtr<XProperty> read;
    XCreateProp(&read, XP_TEXT);
    read->SetMembers(CTextStyle::M_HEIGHT | CTextStyle::M_FACE_NAME);
    item->ReadProp(read.get(), 0);
    return dynamic_cast<CTextStyle&>(*read).font.lfHeight;
  };
  EXPECT_EQ(heightOf(big), -20);
  EXPECT_EQ(heightOf(plain), -12);
  EXPECT_EQ(heightOf(placed), -12);
  EXPECT_NE(big->Record(CL6Item::kTextFormat), plain->Record(CL6Item::kTextFormat));

  CBoxStyle edge(CBoxStyle::M_STYLE);
  for (LONG outside : {0, 5}) EXPECT_FALSE(big->GetEdgeStyle(outside, edge));
  EXPECT_EQ(edge.members, 0);
  CBoxStyle framed(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_STYLE);
  framed.style = BORDER_SINGLE;
  framed.lineStyle = LINE_DASHED;
  big->SetEdgeStyle(3, framed);
  CBoxStyle right(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_STYLE), left(CBoxStyle::M_STYLE);
  ASSERT_TRUE(big->GetEdgeStyle(3, right) && big->GetEdgeStyle(1, left));
  EXPECT_EQ(right.style, BORDER_SINGLE);
  EXPECT_EQ(right.lineStyle, LINE_DASHED);
  EXPECT_EQ(left.style, BORDER_NONE);
}

// Every element takes the records of its own kinds, by their type, and refuses any other.
TEST_F(BoxLayoutTest, ElementsGiveAndTakeTheRecordsOfTheirKinds) {
  XPtr<CL6Root> layout = Layout(2, 2);
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  CL6Cell* cell = layout->GetCell(0, 0);
  ASSERT_TRUE(text && cell);
  vlxl6::ILSInfo* elements[] = {text, cell, layout.get()};
  struct Case {
    const char* record;
    bool taken[3];  // by the item, the cell and the layout
  };
  CL6ItemStyle item;
  CTextStyle font;
  CShadowStyle shadow;
  CL6CellStyle spans;
  CL6BoxLayoutStyle grid;
  CLineStyle line;
  const std::pair<vlx::CStyle*, Case> cases[] = {
      {&item, {"item", {true, false, true}}},   {&font, {"text", {true, false, true}}},
      {&shadow, {"shadow", {true, false, true}}}, {&spans, {"cell", {false, true, false}}},
      {&grid, {"layout", {false, false, true}}}, {&line, {"line", {false, false, false}}}};
  for (const auto& [record, c] : cases)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(elements[i]->GetStyle(record), c.taken[i]) << c.record << " " << i;

  // Asked fields come back; what is set changes the element as its property does.
  CTextStyle asked(CTextStyle::M_HEIGHT);
  ASSERT_TRUE(text->GetStyle(&asked));
  EXPECT_EQ(asked.members, CTextStyle::M_HEIGHT);
  asked.font.lfHeight = -30;
  EXPECT_TRUE(text->SetStyle(&asked));
  CTextStyle after(CTextStyle::M_HEIGHT);
  text->GetStyle(&after);
  EXPECT_EQ(after.font.lfHeight, -30);

  CL6CellStyle merged(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  merged.cellParam2 = merged.cellParam3 = 2;
  EXPECT_TRUE(cell->SetStyle(&merged));
  EXPECT_EQ(layout->Merges().size(), 1u);

  CL6BoxLayoutStyle rows(CL6BoxLayoutStyle::M_ROW_COUNT);
  rows.rowCount = 3;
  EXPECT_TRUE(layout->SetStyle(&rows));
  EXPECT_EQ(layout->Count(CL6Root::kGridRows), 3);
  EXPECT_FALSE(layout->SetStyle(&font));  // a layout takes its own kind only

  // As an item the layout answers the defaults: no flags of its own.
  CL6ItemStyle flags(CL6ItemStyle::M_FLAG12 | CL6ItemStyle::M_FLAG13);
  flags.itemFlags = 0x3000;
  ASSERT_TRUE(layout->GetStyle(&flags));
  EXPECT_EQ(flags.members, CL6ItemStyle::M_FLAG12 | CL6ItemStyle::M_FLAG13);
  EXPECT_EQ(flags.itemFlags, 0u);
}

// Each look of an item goes to its own record; asking for none of a look asks for all of it. A
// layout answers the defaults and takes none.
TEST_F(BoxLayoutTest, AnItemsLooksOneByOneAndItsProfile) {
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  ASSERT_TRUE(text);
  CDataUnknown* const frame = text->Record(CL6Item::kLeftEdge);
  CShadowStyle drop(CShadowStyle::M_STYLE), sunken(CShadowStyle::M_STYLE);
  drop.style = SHADOW_DROP;
  sunken.style = SHADOW_SUNKEN;
  CBoxStyle fill(CBoxStyle::M_BACKGROUND | CBoxStyle::M_STYLE);
  fill.background.style = CBackground::STYLE_SIMPLE;
  fill.background.color = 0x00FF00;
  fill.style = BORDER_DOUBLE;
  CZtImageStyle kept(CZtImageStyle::M_KEEP_ASPECT_RATIO);
  kept.keepAspectRatio = 0;  // the default keeps it
  for (vlxl6::ILSItem* element : {static_cast<vlxl6::ILSItem*>(text), static_cast<vlxl6::ILSItem*>(layout.get())}) {
    element->SetShadow(drop);
    element->SetPictureShadow(sunken);
    element->SetBackground(fill);
    element->SetImageStyle(kept);
  }

  struct Read {
    CShadowStyle shadow, pictureShadow;
    CBoxStyle back{CBoxStyle::M_BACKGROUND | CBoxStyle::M_SHAPE};
    CZtImageStyle image;
  };
  const auto read = [](vlxl6::ILSItem& element) {
    Read r;
    EXPECT_TRUE(element.GetShadow(r.shadow) && element.GetPictureShadow(r.pictureShadow) &&
                element.GetBackground(r.back) && element.GetImageStyle(r.image));
    return r;
  };
  const Read item = read(*text), own = read(*layout);
  EXPECT_EQ(item.shadow.members, 0x3F);
  EXPECT_EQ(item.shadow.style, SHADOW_DROP);
  EXPECT_EQ(item.pictureShadow.style, SHADOW_SUNKEN);
  EXPECT_EQ(item.back.members, CBoxStyle::M_BACKGROUND);  // the fill only, never the border
  EXPECT_EQ(item.back.background.color, 0x00FF00u);
  EXPECT_EQ(text->Record(CL6Item::kLeftEdge), frame);
  EXPECT_EQ(item.image.keepAspectRatio, 0);
  EXPECT_EQ(own.shadow.style, SHADOW_NONE);
  EXPECT_EQ(own.pictureShadow.style, SHADOW_NONE);
  EXPECT_NE(own.back.background.color, 0x00FF00u);
  EXPECT_EQ(own.image.keepAspectRatio, 1);

  // A template is not editable: it keeps its look.
  auto* textTemplate = dynamic_cast<CL6Item*>(layout->GetTemplate(vlx::kL6TextTemplate));
  textTemplate->SetShadow(drop);
  EXPECT_EQ(read(*textTemplate).shadow.style, SHADOW_NONE);

  XPtr<XChProfile> profile, handed;
  EXPECT_EQ(text->GetProfile(&handed), -1);
  EXPECT_FALSE(handed);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateProfile(&profile);
  }
  CL6ItemStyle shows(CL6ItemStyle::M_ITEM_OBJECT);
  shows.itemObject = XPtr<vlx::XObj>(profile.get());
  text->SetStyle(&shows);
  EXPECT_EQ(text->GetProfile(&handed), profile->GetId());
  EXPECT_EQ(handed, profile);
  EXPECT_EQ(layout->GetProfile(&handed), -1);
  EXPECT_FALSE(handed);
}

// The format pass re-points the picture source, and of a text item also its font and text format.
TEST_F(BoxLayoutTest, RecachingMapsThePictureAndTheTextRecordsOfTexts) {
  XPtr<XChFieldDef> field = Field();
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* text = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  auto* placed = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, field->GetId()));
  ASSERT_TRUE(text && placed);
  CMapper texts, fields;
  texts.from = static_cast<XDataUnknown*>(text->Record(CL6Item::kTextFormat));
  texts.to = static_cast<XDataUnknown*>(text->Record(CL6Item::kBackground));  // any other record
  text->Recache(&texts);
  EXPECT_EQ(texts.offered, (std::vector<LONG>{vlx::kPictureUrlClass, vlx::kFontFmtClass, vlx::kTextFmtClass}));
  EXPECT_EQ(text->Record(CL6Item::kTextFormat), text->Record(CL6Item::kBackground));
  placed->Recache(&fields);
  EXPECT_EQ(fields.offered, std::vector<LONG>{vlx::kPictureUrlClass});
}

// An older file's line after an item becomes its right border and the next item's left border.
TEST_F(BoxLayoutTest, AnOlderSeparatorLineBecomesFacingBorders) {
  XPtr<CL6Root> layout = Layout(1, 1);
  CL6Item* items[3];
  for (CL6Item*& item : items) item = dynamic_cast<CL6Item*>(Insert(layout.get(), 0, 0, vlx::kL6TextTemplate));
  const auto lineId = [&](ELineStyle pen) {
    XPtr<XProperty> line;
    XCreateProp(&line, XP_LINE);
    dynamic_cast<CLineStyle&>(*line).style = pen;
    line->SetMembers(line->GetAllMembers());
    XPtr<XDataUnknown> record;
    return project->GetProjectObject() ? dynamic_cast<CDataUnknown*>(project->GetProjectObject())->FindInOwner(line.get(), vlx::kLineFmtClass, &record) : -1;
  };
  const auto border = [](CL6Item* item, LONG edge) {
    CBoxStyle style(CBoxStyle::M_STYLE);
    item->GetEdgeStyle(edge, style);
    return style.style;
  };
  const LONG solid = lineId(LINE_SOLID), none = lineId(LINE_NONE);
  ASSERT_NE(solid, none);
  const LONG separated = vlx::CL6Item::kTextFlag | CL6Item::kSeparatedFlag;
  for (CL6Item* item : {items[0], items[1]}) item->SetValueById(212, &separated, 0);
  items[0]->SetValueById(74, &none, 0);
  EXPECT_EQ(border(items[0], 3), BORDER_NONE);
  items[0]->SetValueById(74, &solid, 0);
  items[2]->SetValueById(74, &solid, 0);  // the last: only its own right edge
  const EBorderStyle expected[3][2] = {{BORDER_NONE, BORDER_SINGLE}, {BORDER_SINGLE, BORDER_NONE}, {BORDER_NONE, BORDER_SINGLE}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(border(items[i], 1), expected[i][0]) << i;
    EXPECT_EQ(border(items[i], 3), expected[i][1]) << i;
  }
  for (CL6Item* item : {items[0], items[1]}) EXPECT_EQ(item->Flags() & CL6Item::kSeparatedFlag, 0u);
}

// A sub-box never goes into a cell of its own, neither placed there nor read there from a file:
// the two would hold each other for ever.
TEST_F(BoxLayoutTest, ASubBoxNeverGoesIntoItself) {
  XPtr<CL6Root> layout = Layout(1, 1);
  auto* subBox = dynamic_cast<CL6Root*>(Insert(layout.get(), 0, 0, vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(subBox);
  subBox->InsertRow(0, 0), subBox->InsertColumn(0);
  CL6Cell* inside = subBox->GetCell(0, 0);
  ASSERT_TRUE(inside);
  EXPECT_FALSE(inside->InsertItem(0, static_cast<CDataUnknown*>(subBox), nullptr));
  const LONG stored[] = {vlx::kL6SubBoxTemplate};
  inside->SetValueById(21, stored, 1);  // the cell's items as a file names them
  EXPECT_EQ(subBox->Top(), layout.get());
  EXPECT_EQ(layout->GetCell(0, 0)->GetItem(0), subBox);
  EXPECT_EQ(inside->ItemCount(), 0);
}

// A file whose sub-box names itself among its own items opens, its layouts holding each other
// no deeper than the templates go.
TEST_F(BoxLayoutTest, AFileWhoseSubBoxHoldsItselfOpens) {
  const auto defaultLayout = [](XProject* in) {
    XPtr<XDataUnknown> found;
    auto* owner = dynamic_cast<CDataUnknown*>(dynamic_cast<XDataFactory*>(in)->GetProjectObject());
    owner->GetSubObject(vlx::kLayoutRootClass, CL6Root::kDefaultLayoutKey, &found);
    return XPtr<CL6Root>(dynamic_cast<CL6Root*>(found.get()));
  };
  XPtr<XChFieldDef> marker;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&marker, 0x2D2D);
  }
  ASSERT_TRUE(marker && vlx::CreateDefaultL6Layout(project.get()));
  XPtr<CL6Root> layout = defaultLayout(static_cast<XProject*>(project.get()));
  ASSERT_TRUE(layout);
  layout->SetDesignMode(true);
  auto* subBox = dynamic_cast<CL6Root*>(Insert(layout.get(), 0, 0, vlx::kL6SubBoxTemplate));
  ASSERT_TRUE(subBox);
  subBox->InsertRow(0, 0), subBox->InsertColumn(0);
  ASSERT_TRUE(subBox->GetCell(0, 0)->InsertItem(0, layout->GetTemplate(marker->GetId()), nullptr));
  ASSERT_EQ(layout->GetCell(0, 0)->ItemCount(), 1);
  // The viewer file as it is before its layers pack it, which the reader takes as well.
  XPtr<vlx::CBufferSaveFilter> buffer(new vlx::CBufferSaveFilter(static_cast<XProject*>(project.get())));
  XPtr<GV5::CWriter> writer(new GV5::CWriter(buffer.get(), eflViewer7));
  ASSERT_EQ(writer->Write(static_cast<XProject*>(project.get())), 0);
  std::vector<BYTE> saved = buffer->Bytes();
  // The sub-box's cell names the field item by the field's id: it is made to name the sub-box.
  const BYTE field[] = {0x2D, 0x2D, 0, 0}, subBoxKey[] = {0xFE, 0xFF, 0xFF, 0xFF};
  auto at = std::search(saved.begin(), saved.end(), std::begin(field), std::end(field));
  ASSERT_NE(at, saved.end());
  std::copy(std::begin(subBoxKey), std::end(subBoxKey), at);
  ASSERT_EQ(std::search(saved.begin(), saved.end(), std::begin(field), std::end(field)), saved.end());
  IStream* stream = CMemoryStream::Create(saved);
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProject(&opened, &host, &source, eflAny, u".glx"), 0);
  XPtr<CL6Root> read = defaultLayout(opened.get());
  ASSERT_TRUE(read && read->GetCell(0, 0));
  // The sub-boxes stand one inside the other a few levels deep at most, each under the layout.
  int depth = 0;
  CL6Cell* cell = read->GetCell(0, 0);
  for (CL6Root* nested; cell && (nested = dynamic_cast<CL6Root*>(cell->GetItem(0))) && depth < 8; ++depth) {
    EXPECT_EQ(nested->Top(), read.get());
    cell = nested->GetCell(0, 0);
  }
  EXPECT_GE(depth, 1);
  EXPECT_LT(depth, 8);
}
