// The fields a box shows: their shared formats, the value they find, type changes and writing.
#include <gtest/gtest.h>

#include "RuleFakes.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/formats/CLogFont.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "orgdata/chartfields/CSharedFormatStyles.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/fixtures/RecordingWriter.h"

using namespace boxfakes;
using vlx::CFieldDef;
using vlx::CFieldFmt;
using vlx::CPosition;

namespace {

class ChartFieldTest : public BoxTest {
protected:
  XPtr<CFieldDef> Field(DWORD schema = efsGeneral) {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    auto* def = dynamic_cast<CFieldDef*>(made.get());
    def->SetValueById(CFieldDef::kSchemaValue, &schema, 0);
    return XPtr<CFieldDef>(def);
  }
  template <class T>
  void Set(vlx::CDataUnknown* object, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, 0);
  }
  static XPtr<CFieldFmt> Shown(CPosition* box, CFieldDef* def) {
    XPtr<XChField> field;
    box->GetField(def->GetId(), &field);
    return XPtr<CFieldFmt>(dynamic_cast<CFieldFmt*>(field.get()));
  }
  vlx::CDataUnknown* Format(LONG classId, LONG id) {
    return Attach(static_cast<XDataUnknown*>(scenario.get()), new CFormat(scenario.get(), id, classId)).get();
  }
  LONG Steps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return steps ? steps->GetSize() : 0;
  }
  static CString Face(CFieldFmt* field, int selector) {
    CTextStyle style;
    style.members = CTextStyle::M_FACE_NAME;
    return field->GetTextStyle(style, selector) && (style.members & CTextStyle::M_FACE_NAME) ? CString(style.font.lfFaceName)
                                                                                              : CString();
  }
  // The face that the text look read gives.
  static CString LookFace(CFieldFmt* field, int selector) {
    CTextStyle style(CTextStyle::M_FACE_NAME);
    CShadowStyle shadow;
    field->GetTextLook(style, shadow, selector);
    return (style.members & CTextStyle::M_FACE_NAME) ? CString(style.font.lfFaceName) : CString();
  }
  // A design whose list for the field gives the face to the field's text.
  XPtr<vlx::CDesignMap> Design(LONG id, CFieldDef* def, const char16_t* face) {
    XPtr<XProperty> made;
    XCreateProp(&made, XP_TEXT);
    dynamic_cast<CTextStyle*>(made.get())->SetFaceName(face);
    made->SetMembers(CTextStyle::M_FACE_NAME);
    return BoxTest::Design(id, def->GetId(), made.get());
  }
  void GiveFace(CFieldFmt* field, const char16_t* face) {
    XPtr<XProperty> made;
    XCreateProp(&made, XP_TEXT);
    dynamic_cast<CTextStyle*>(made.get())->SetFaceName(face);
    made->SetMembers(CTextStyle::M_FACE_NAME);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    field->WriteProp(made.get());
  }
};

}  // namespace

TEST_F(ChartFieldTest, EveryRealBoxShowsEveryFieldAndFindsTheValueByKind) {
  auto def = Field();
  auto unitDef = Field();
  const int16_t officeKind = efoPosition;
  project->SuspendNotifications();
  unitDef->SetValueById(CFieldDef::kKindValue, &officeKind, 0);
  project->ResumeNotifications();
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group());
  auto field = Shown(boss, def);
  ASSERT_TRUE(field);
  EXPECT_FALSE(Shown(group, def));
  EXPECT_FALSE(Shown(Root(), def));
  XPtr<XChPosition> owner;
  EXPECT_TRUE(field->GetBox(&owner) && owner.get() == static_cast<XChPosition*>(boss.get()));

  XVariant text;
  text.SetString(u"Sales");
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    field->CallSetValue(text);  // a person field: the person's value
  }
  XPtr<XChOffice> office;
  boss->GetOffice(&office);
  vlx::CPerson* person = dynamic_cast<vlx::COffice*>(office.get())->Person();
  XPtr<XChFieldVal> shown;
  ASSERT_TRUE(field->GetFieldVal(&shown));
  EXPECT_EQ(static_cast<vlx::XObj*>(shown.get())->QueryData(), static_cast<XDataUnknown*>(person->FindFieldVal(def->GetId())));
  XVariant read;
  EXPECT_TRUE(field->GetValue(read));
  EXPECT_EQ(read.GetText(), std::u16string(u"Sales"));

  // An office field (only files make them) shows the office's value.
  text.SetString(u"North");
  auto officeField = Shown(boss, unitDef);
  ASSERT_TRUE(officeField);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    officeField->CallSetValue(text);
  }
  ASSERT_TRUE(officeField->GetFieldVal(&shown));
  vlx::CDataUnknown* officeValue = dynamic_cast<vlx::COffice*>(office.get())->FindFieldVal(unitDef->GetId());
  ASSERT_TRUE(officeValue);
  EXPECT_EQ(static_cast<vlx::XObj*>(shown.get())->QueryData(), static_cast<XDataUnknown*>(officeValue));
  EXPECT_TRUE(officeField->GetValue(read));
  EXPECT_EQ(read.GetText(), std::u16string(u"North"));
  EXPECT_EQ(person->FindFieldVal(unitDef->GetId()), nullptr);

  const int16_t formula = efoComputed;
  Set(def.get(), CFieldDef::kKindValue, formula);
  ASSERT_TRUE(field->GetFieldVal(&shown));
  EXPECT_EQ(static_cast<vlx::XObj*>(shown.get())->QueryData()->GetClassId(), vlx::kFieldValueClass);
  EXPECT_EQ(dynamic_cast<vlx::CDataUnknown*>(static_cast<vlx::XObj*>(shown.get()))->GetOwner(), boss.get());
}

// A value's borrowed text is what reading and formatting it gives, for the definitions that show
// their texts as they are; the others are read and formatted.
TEST_F(ChartFieldTest, AShownTextIsTheFormattedValueWhereTheDefinitionKeepsTexts) {
  struct Case {
    DWORD schema;
    const char16_t* value;  // null: none set
    bool borrowed;
  };
  const Case cases[] = {
      {efsGeneral, u"Sales", true},  {efsGeneral, nullptr, true},   {efsGeneral, u"two\r\nlines", true},
      {efsTitle, u"Head", true},     {efsPhone, u"555 1234", false}, {efsName, u"Ann Smith", false},
      {efsMoney, nullptr, false},
  };
  auto box = Box(Root(), Unit());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "schema " << std::hex << c.schema << ", case " << &c - cases);
    auto def = Field(c.schema);
    auto field = Shown(box, def);
    ASSERT_TRUE(field);
    if (c.value) {
      XVariant text;
      text.SetString(c.value);
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      field->CallSetValue(text);
    }
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(field->GetFieldVal(&value) && value);
    std::u16string_view shown;
    ASSERT_EQ(value->GetShownText(shown), c.borrowed);
    if (!c.borrowed) continue;
    XVariant read;
    ASSERT_TRUE(field->GetValue(read));
    def->FormatValue(read);
    EXPECT_EQ(std::u16string(shown), std::u16string(read.GetText()));
  }
}

TEST_F(ChartFieldTest, ReferencesRecordOnlyRealChangesAndUndoPutsThemBack) {
  auto def = Field();
  auto box = Box(Root(), Unit());
  auto field = Shown(box, def);
  ASSERT_TRUE(field);
  vlx::CDataUnknown* first = Format(vlx::kFontFmtClass, 7);
  vlx::CDataUnknown* second = Format(vlx::kFontFmtClass, 8);
  Set<LONG>(field.get(), 26, 7);
  EXPECT_EQ(field->GetRef(CFieldFmt::rFont), static_cast<XDataUnknown*>(first));
  const LONG steps = Steps();
  Set<LONG>(field.get(), 26, 7);
  EXPECT_EQ(Steps(), steps);  // the same record: nothing to undo
  Set<LONG>(field.get(), 26, 8);
  EXPECT_EQ(field->GetRef(CFieldFmt::rFont), static_cast<XDataUnknown*>(second));
  Set<LONG>(field.get(), 42, 8);  // a font id is no text format: no reference
  EXPECT_EQ(field->GetRef(CFieldFmt::rFormat), nullptr);
  Undo();
  EXPECT_EQ(field->GetRef(CFieldFmt::rFont), static_cast<XDataUnknown*>(first));
}

TEST_F(ChartFieldTest, StylesComeFromTheFormatsAndResolveOnlyWithRules) {
  auto def = Field();
  auto box = Box(Root(), Unit());
  auto field = Shown(box, def);
  GiveFace(field.get(), u"Arial");
  EXPECT_EQ(Face(field.get(), 0), CString(u"Arial"));
  EXPECT_EQ(Face(field.get(), 1), CString(u"Arial"));  // the chart has no conditional formats
  CZtImageStyle picture;
  EXPECT_FALSE(field->GetPictureStyle(picture, 0));  // not a picture field
}

TEST_F(ChartFieldTest, NewFieldsTakeTheDesignsFormatsAndRulesResolveThroughTheCache) {
  auto def = Field();
  auto design = Design(700, def, u"Tahoma");
  chart->design = XPtr<XChBoxDesign>(static_cast<XChBoxDesign*>(design.get()));
  ASSERT_TRUE(chart->design);
  auto box = Box(Root(), Unit());
  auto field = Shown(box, def);
  EXPECT_EQ(Face(field.get(), 0), CString(u"Tahoma"));

  auto ruleDesign = Design(701, def, u"Verdana");
  auto rules = XPtr<rulefakes::CRules>(new rulefakes::CRules(ruleDesign.get()));
  chart->clamping = XPtr<XChClamping>(rules.get());
  EXPECT_EQ(Face(field.get(), 1), CString(u"Verdana"));
  EXPECT_EQ(Face(field.get(), 0), CString(u"Tahoma"));
  rules->enabled = 0;
  EXPECT_EQ(Face(field.get(), 1), CString(u"Verdana"));  // the cache holds until something changes
  box->DropLayoutCache();
  EXPECT_EQ(Face(field.get(), 1), CString(u"Tahoma"));
  rules->enabled = 1;
  box->DropLayoutCache();  // filled again since the last drop: emptied again
  EXPECT_EQ(Face(field.get(), 1), CString(u"Verdana"));
  GiveFace(field.get(), u"Arial");  // a new reference empties the cache too
  EXPECT_EQ(Face(field.get(), 1), CString(u"Verdana"));
  chart->flags = 0x2000;  // the chart says its styles are not resolved
  EXPECT_EQ(Face(field.get(), 1), CString(u"Arial"));
}

TEST_F(ChartFieldTest, FieldsOfTheSameRecordsShareTheirStyleWhileNoRuleIsEnabled) {
  auto def = Field();
  auto design = Design(700, def, u"Tahoma");
  chart->design = XPtr<XChBoxDesign>(static_cast<XChBoxDesign*>(design.get()));
  auto first = Shown(Box(Root(), Unit()), def);
  auto second = Shown(Box(Root(), Unit()), def);
  auto ruleDesign = Design(701, def, u"Verdana");
  auto rules = XPtr<rulefakes::CListedRules>(new rulefakes::CListedRules(ruleDesign.get()));
  rules->enabled = 0;
  chart->clamping = XPtr<XChClamping>(static_cast<XChClamping*>(rules.get()));
  // The style reads and the look reads, each twice, so that the second finds what the first kept.
  const auto faces = [&](const char16_t* firstFace, const char16_t* secondFace) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      EXPECT_EQ(Face(first.get(), 1), CString(firstFace));
      EXPECT_EQ(LookFace(first.get(), 1), CString(firstFace));
      EXPECT_EQ(Face(second.get(), 1), CString(secondFace));
      EXPECT_EQ(LookFace(second.get(), 1), CString(secondFace));
    }
  };
  faces(u"Tahoma", u"Tahoma");
  GiveFace(first.get(), u"Arial");  // other records: the other field keeps its style
  faces(u"Arial", u"Tahoma");
  rules->enabled = 1;
  faces(u"Verdana", u"Verdana");
}

// The text style and shadow read together are what the two reads give, whatever resolves them.
TEST_F(ChartFieldTest, TheTextLookIsWhatTheTextAndShadowReadsGive) {
  auto def = Field();
  auto design = Design(700, def, u"Tahoma");
  chart->design = XPtr<XChBoxDesign>(static_cast<XChBoxDesign*>(design.get()));
  auto field = Shown(Box(Root(), Unit()), def);
  auto rules = XPtr<rulefakes::CListedRules>(new rulefakes::CListedRules(Design(701, def, u"Verdana").get()));
  const auto same = [&](const char* state) {
    for (const int selector : {0, 1})
      for (const LONG asked : {LONG(0), LONG(CTextStyle::M_FACE_NAME | CTextStyle::M_WORD_WRAP)}) {
        SCOPED_TRACE(testing::Message() << state << ", selector " << selector << ", asked " << asked);
        CTextStyle text(asked), lookText(asked);
        CShadowStyle shadow, lookShadow;
        field->GetTextStyle(text, selector);
        field->GetShadowStyle(shadow, selector);
        field->GetTextLook(lookText, lookShadow, selector);
        EXPECT_EQ(lookText.members, text.members);
        EXPECT_TRUE(lookText.IsEqual(text));
        EXPECT_EQ(CString(lookText.font.lfFaceName), CString(text.font.lfFaceName));
        EXPECT_EQ(lookShadow.members, shadow.members);
        EXPECT_TRUE(lookShadow.IsEqual(shadow));
      }
  };
  same("no rules");
  chart->clamping = XPtr<XChClamping>(static_cast<XChClamping*>(rules.get()));
  rules->enabled = 0;
  same("shared styles");
  rules->enabled = 1;
  same("an enabled rule");
  EXPECT_EQ(Face(field.get(), 1), CString(u"Verdana"));
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsPicture);
  same("a picture field");
}

// A style or look read of records by their address holds only while no record is freed, as
// another could then take the address.
TEST(SharedFormatStylesTest, AFreedRecordEmptiesTheTable) {
  auto& shared = vlx::CSharedFormatStyles::ForThread();
  XPtr<vlx::CLogFont> record(new vlx::CLogFont(nullptr, 1));
  const vlx::CSharedFormatStyles::Records records{record.get(), nullptr};
  XPtr<XProperty> style;
  XCreateProp(&style, XP_TEXT);
  EXPECT_EQ(shared.Find(XP_TEXT, records), nullptr);
  XProperty* kept = shared.Keep(XP_TEXT, records, style);
  EXPECT_EQ(shared.Find(XP_TEXT, records), kept);
  EXPECT_EQ(shared.Find(XP_TEXT_SHADOW, records), nullptr);
  vlx::CSharedFormatStyles::TextLook look{{record.get(), nullptr, nullptr}, 0, 0, CTextStyle(), CShadowStyle()};
  look.text.SetFaceName(u"Tahoma");
  shared.KeepLook(look);
  const vlx::CSharedFormatStyles::TextLook* keptLook = shared.FindLook(look.records, 0, 0);
  ASSERT_NE(keptLook, nullptr);
  EXPECT_EQ(CString(keptLook->text.font.lfFaceName), CString(u"Tahoma"));
  EXPECT_EQ(shared.FindLook(look.records, CTextStyle::M_FACE_NAME, 0), nullptr);  // asked for other members
  XPtr<vlx::CLogFont> other(new vlx::CLogFont(nullptr, 2));
  other = nullptr;
  EXPECT_EQ(shared.FindLook(look.records, 0, 0), nullptr);
  EXPECT_EQ(shared.Find(XP_TEXT, records), nullptr);
}

TEST_F(ChartFieldTest, TextToPictureSwapsTheFormatsAndUndoRestoresThem) {
  auto def = Field();
  auto box = Box(Root(), Unit());
  auto field = Shown(box, def);
  GiveFace(field.get(), u"Arial");
  XDataUnknown* font = field->GetRef(CFieldFmt::rFont);
  ASSERT_NE(font, nullptr);
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsPicture);
  EXPECT_TRUE(field->HasCaches());
  EXPECT_EQ(field->GetRef(CFieldFmt::rFont), nullptr);  // this chart's design gives no picture formats
  CZtImageStyle picture;
  EXPECT_TRUE(field->GetPictureStyle(picture, 0));
  EXPECT_EQ(Face(field.get(), 0), CString());
  Undo();
  EXPECT_EQ(field->GetRef(CFieldFmt::rFont), font);
  EXPECT_TRUE(field->HasCaches());
  EXPECT_EQ(Face(field.get(), 0), CString(u"Arial"));
}

TEST_F(ChartFieldTest, BoxFlagIsSharedWithTheLinkedBoxAndIsMember2OfTheValueRecord) {
  auto def = Field();
  const LONG unit = Unit();
  auto boss = Box(Root(), unit);
  auto holder = Box(Root(), Unit());
  auto clone = Box(holder, unit, CPosition::kClone);
  ASSERT_EQ(clone->LinkBox(), boss.get());
  auto cloneField = Shown(clone, def), bossField = Shown(boss, def);
  Set<BYTE>(cloneField.get(), CFieldFmt::kBoxFlagValue, 1);
  EXPECT_EQ(bossField->BoxFlag(), 1);
  XPtr<CPropT<CFieldValStyle, XP_FIELD_VAL>> record;
  ASSERT_TRUE((CPropT<CFieldValStyle, XP_FIELD_VAL>::Create(&record)));
  ASSERT_TRUE(bossField->ReadProp(record.get(), 0));
  EXPECT_EQ(record->excludeFromCalculations, 1);
  Undo();
  EXPECT_EQ(cloneField->BoxFlag(), 0);
  EXPECT_EQ(bossField->BoxFlag(), 0);

  record->members = CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS;
  record->excludeFromCalculations = 1;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    bossField->WriteProp(record.get());
  }
  EXPECT_EQ(cloneField->BoxFlag(), 1);
}

TEST_F(ChartFieldTest, WritesTheIdsOfItsTypeForTheTargetVersion) {
  auto text = Field(), picture = Field(efsPicture);
  auto box = Box(Root(), Unit());
  struct Case {
    CFieldDef* def;
    std::optional<DWORD> version;
    std::vector<LONG> ids;
    size_t refs;
  };
  const Case cases[] = {
      {text.get(), std::nullopt, {26, 42, 58, 80, -1}, 1},
      {text.get(), 0x111F2, {26, 42, 58, 80, -1}, 1},
      {picture.get(), 0x700F2, {74, 106, 122, 138, 80, -1}, 1},
      {picture.get(), 0x601F2, {74, 80, -1}, 1},
  };
  for (const Case& c : cases) {
    CRecordingWriter writer(c.version);
    Shown(box, c.def)->Enumerate(&writer);
    EXPECT_EQ(writer.Ids(), c.ids) << c.def->GetId();
    EXPECT_EQ(writer.refs.size(), c.refs);  // the field definition; the formats are none here
    EXPECT_EQ(writer.As<LONG>(c.ids.front()), -1);
  }
}

TEST_F(ChartFieldTest, SettingABoxValueSetsTheLinkedBoxToo) {
  auto def = Field();
  const int16_t formula = efoComputed;
  Set(def.get(), CFieldDef::kKindValue, formula);
  const LONG unit = Unit();
  auto boss = Box(Root(), unit);
  auto holder = Box(Root(), Unit());
  auto clone = Box(holder, unit, CPosition::kClone);
  auto valueOf = [&](CPosition* box) {
    XPtr<XDataUnknown> found;
    box->GetSubObject(vlx::kFieldValueClass, def->GetId(), &found);
    return XPtr<vlx::CFieldVal>(dynamic_cast<vlx::CFieldVal*>(found.get()));
  };
  XVariant text;
  text.SetString(u"North");
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_TRUE(valueOf(clone)->SetBoxValue(text));
  }
  XVariant read;
  valueOf(boss)->GetValue(read);
  EXPECT_EQ(read.GetText(), std::u16string(u"North"));

  XPtr<XChOffice> office;
  boss->GetOffice(&office);
  auto* personValue = dynamic_cast<vlx::COffice*>(office.get())->Person()->FindFieldVal(Field()->GetId());
  ASSERT_NE(personValue, nullptr);
  EXPECT_FALSE(dynamic_cast<vlx::CFieldVal*>(personValue)->SetBoxValue(text));  // not a box's
}
