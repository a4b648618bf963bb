// The project's default properties per field category and per drawing kind, what new field
// definitions take from them, and picture values through the embedding pass.
#include <gtest/gtest.h>

#include <vector>

#include "PictureFakes.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CFieldCtgDefaults.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/tree/CPerson.h"
#include "tests/fixtures/FormulaFixture.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XChart.h"

namespace {

using projectfakes::CHost;

constexpr LONG kGeneral = 0x20101;   // category 1
constexpr LONG kDateWord = 0x20801;  // category 8

XPtr<XProperty> Property(EXProperty kind, LONG members = 0) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  if (property) property->SetMembers(members);
  return property;
}

XPtr<XProperty> DatePattern(const char16_t* pattern) {
  XPtr<XProperty> property = Property(XP_DATE_TIME);
  auto& date = dynamic_cast<CDateTimeStyle&>(*property);
  date.dateTimeFormat.SetString(pattern);
  date.members = CDateTimeStyle::M_DATE_TIME_FORMAT;
  return property;
}

std::u16string PatternOf(XProperty& property) {
  return std::u16string(dynamic_cast<CDateTimeStyle&>(property).dateTimeFormat.GetText());
}

class ProjectDefaultsTest : public ::testing::Test {
protected:
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  std::u16string StoredPattern() {
    XPtr<XProperty> read = Property(XP_DATE_TIME);
    return project->GetCategoryDefault(kDateWord, read.get()) ? PatternOf(*read) : u"(none)";
  }

  CHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
};

TEST_F(ProjectDefaultsTest, CategoryDefaultsAreKeyedByTheSecondByteOfTheSchemaWord) {
  struct ReadCase {
    const char* name;
    LONG schema;
    EXProperty kind;
    bool found;
  };
  const ReadCase cases[] = {
      {"general field", kGeneral, XP_FIELD_DEF, true},
      {"date pattern", kDateWord, XP_DATE_TIME, true},
      {"only the category byte counts", 0x7F0801, XP_DATE_TIME, true},
      {"kind the category lacks", kGeneral, XP_DATE_TIME, false},
      {"the project's own entry", -1, XP_PROJECT, true},
      {"unknown category", 0x7F01, XP_FIELD_DEF, false},
  };
  for (const ReadCase& c : cases) {
    XPtr<XProperty> property = Property(c.kind, 1);
    EXPECT_EQ(project->GetCategoryDefault(c.schema, property.get()), c.found) << c.name;
    if (c.found) EXPECT_NE(property->GetMembers(), 0) << c.name;
    else EXPECT_EQ(property->GetMembers(), 0) << c.name;
  }
  EXPECT_EQ(StoredPattern(), u"%x");
  EXPECT_FALSE(project->GetCategoryDefault(kGeneral, nullptr));
}

TEST_F(ProjectDefaultsTest, SettingADefaultIsOneUndoableStep) {
  project->SetCategoryDefault(kDateWord, DatePattern(u"%d.%m.%Y").get());
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_EQ(StoredPattern(), u"%d.%m.%Y");
  ASSERT_EQ(UndoSteps(), 1);
  projectfakes::UndoLastStep(project.get());
  EXPECT_EQ(StoredPattern(), u"%x");

  XPtr<XProperty> dotted = Property(XP_LINE);
  dynamic_cast<CLineStyle&>(*dotted).style = LINE_DOTTED;
  dotted->SetMembers(CLineStyle::M_STYLE);
  project->SetDrawingDefault(1, dotted.get());
  XPtr<XProperty> line = Property(XP_LINE);
  ASSERT_TRUE(project->GetDrawingDefault(1, line.get()));
  EXPECT_EQ(dynamic_cast<CLineStyle&>(*line).style, LINE_DOTTED);
  projectfakes::UndoLastStep(project.get());
  ASSERT_TRUE(project->GetDrawingDefault(1, line.get()));
  EXPECT_EQ(dynamic_cast<CLineStyle&>(*line).style, LINE_SOLID);
}

TEST_F(ProjectDefaultsTest, AKeyOrKindWithoutAnEntryIsLeftAlone) {
  const LONG steps = UndoSteps();
  project->SetCategoryDefault(kGeneral, DatePattern(u"%Y").get());  // general fields keep no pattern
  project->SetCategoryDefault(0x7F01, DatePattern(u"%Y").get());
  project->SetDrawingDefault(99, DatePattern(u"%Y").get());
  project->SetCategoryDefault(kDateWord, nullptr);
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(StoredPattern(), u"%x");
}

// The stored kind-10 default cannot be edited through the project, so the test sets it in place.
TEST_F(ProjectDefaultsTest, NewFieldDefinitionsTakeTheGeneralCategorysFlagWord) {
  EXPECT_EQ(formulafixture::Field(project.get(), efsGeneral)->GetFlags(), 0);
  XPtr<XDataUnknown> store;
  project->GetSubObject(vlx::kDefaultsClass, vlx::CFieldCtgDefaults::kStoreId, &store);
  auto* map = dynamic_cast<vlx::CDesignMap*>(store.get());
  auto* list = map ? dynamic_cast<vlx::CDesignList*>(map->Lists().Find(1)) : nullptr;
  auto* item = list ? dynamic_cast<vlx::CDesignItem*>(list->Items().Find(XP_FIELD_DEF)) : nullptr;
  ASSERT_TRUE(item && item->Held());
  constexpr DWORD kFlags = CFieldDefStyle::F_HYPERLINKED | CFieldDefStyle::F_MULTI_RECORDS_FIELD;
  dynamic_cast<CFieldDefStyle&>(*item->Held()).flags = kFlags;

  XPtr<XChFieldDef> made;
  project->CreateFieldDef(&made, -1);
  auto* field = dynamic_cast<vlx::CFieldDef*>(made.get());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetFlags(), kFlags);
}

class CPictureHost : public CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<picturefakes::CFakeImageProvider*>(&provider); }
  picturefakes::CFakeImageProvider provider;
};

// A person's photo that refers to a file: saving with embedded pictures stores its bytes, and the
// value must then show the stored copy, not the file.
TEST(ProjectPictureValueTest, EmbeddingPointsPictureValuesAtTheStoredCopy) {
  CPictureHost host;
  XPtr<XProject> made;
  XCreateProject(&made, &host, true, nullptr);
  XPtr<vlx::CProject> project(dynamic_cast<vlx::CProject*>(made.get()));
  const std::vector<BYTE> bytes{9, 8, 7};
  host.provider.contents[u"/p/photo.png"] = {3, bytes};
  auto field = formulafixture::Field(project.get(), efsPicture);
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(scenarios->GetNext(&first));
  XPtr<XChScenario> scenario(first.get());
  vlx::CFieldVal* value = nullptr;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChPerson> person;
    scenario->CreatePerson(&person);
    value = dynamic_cast<vlx::CFieldVal*>(dynamic_cast<vlx::CPerson*>(person.get())->FindFieldVal(field->GetId()));
    ASSERT_NE(value, nullptr);
    XVariant text;
    text.SetString(u"/p/photo.png");
    value->CallSetValue(text);
  }
  const auto shown = [&] {
    XVariant held;
    value->GetValue(held);
    return dynamic_cast<vlxpu::IPUPicture*>(held.Tag() == XVariant::kObject ? held.GetObject() : nullptr);
  };
  ASSERT_NE(shown(), nullptr);
  ASSERT_EQ(shown()->GetKind(), 1);

  EXPECT_TRUE(project->EmbedAllPictures().empty());
  vlxpu::IPUPicture* stored = shown();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetKind(), 3);
  EXPECT_EQ(host.provider.stored[picturefakes::CFakeImageProvider::Of(stored->GetImage())->storageKey], bytes);
}

}  // namespace

// The project's own settings take a property through the assign command, are read back and undone;
// a kind the project keeps no entry for changes nothing.
TEST_F(ProjectDefaultsTest, TheProjectsOwnSettingsAreSetByCommandAndUndone) {
  const auto recalcOff = [this] {
    CProjectStyle style(CProjectStyle::M_AUTO_RECALC_OFF);
    return project->GetProjectStyle(style) ? int(style.autoRecalcOff) : -1;
  };
  ASSERT_EQ(recalcOff(), 0);
  XPtr<XProperty> setting = Property(XP_PROJECT, CProjectStyle::M_AUTO_RECALC_OFF);
  dynamic_cast<CProjectStyle&>(*setting).autoRecalcOff = 1;
  const auto apply = [this](XProperty* property) {  // the assign-property command
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property),
                                     static_cast<vlx::XObj*>(static_cast<XProject*>(project.get()))));
  };
  apply(setting.get());
  EXPECT_EQ(recalcOff(), 1);
  EXPECT_EQ(setting->GetMembers(), LONG(CProjectStyle::M_AUTO_RECALC_OFF));
  projectfakes::UndoLastStep(project.get());
  EXPECT_EQ(recalcOff(), 0);

  XPtr<XProperty> foreign = Property(XP_DATE_TIME);
  EXPECT_FALSE(project->ReadProp(foreign.get(), 0));
  const LONG steps = UndoSteps();
  apply(DatePattern(u"yyyy").get());
  EXPECT_EQ(UndoSteps(), steps);
}
