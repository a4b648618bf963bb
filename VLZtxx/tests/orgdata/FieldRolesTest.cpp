// The project's designated field as its field definitions set it, and the name and title fields
// chosen again after a definition changes while an import runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "orgdata/fields/CFieldDef.h"
#include "tests/fixtures/FormulaFixture.h"
#include "tests/fixtures/RecordingWriter.h"

using namespace projectfakes;
using vlx::CFieldDef;

namespace {

class FieldRolesTest : public ::testing::Test {
protected:
  XPtr<CFieldDef> Field(DWORD schema, int16_t kind = efoPerson) { return formulafixture::Field(project.get(), schema, kind); }
  void Designate(CFieldDef* def, bool on) { formulafixture::SetPart<BYTE>(project.get(), def, CFieldDef::kDesignatedValue, on); }
  LONG Designated() { return project->GetMarkedFieldDef(nullptr, nullptr); }
  void Undo() { projectfakes::UndoLastStep(project.get()); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(FieldRolesTest, OneDesignatedFieldSetClearedWrittenAndUndone) {
  auto first = Field(efsGeneral), second = Field(efsGeneral);
  Designate(first, true);
  EXPECT_EQ(Designated(), first->GetId());
  Designate(second, false);  // not the designated field: nothing changes
  EXPECT_EQ(Designated(), first->GetId());
  Designate(second, true);
  EXPECT_EQ(Designated(), second->GetId());
  Undo();
  EXPECT_EQ(Designated(), first->GetId());

  CRecordingWriter written(0x700F2), other(0x700F2);
  first->Enumerate(&written);
  second->Enumerate(&other);
  const std::vector<LONG> ids = written.Ids(), otherIds = other.Ids();
  const auto at = [&ids](LONG id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  ASSERT_LT(at(CFieldDef::kDesignatedValue), static_cast<std::ptrdiff_t>(ids.size()));
  EXPECT_EQ(written.As<BYTE>(CFieldDef::kDesignatedValue), 1);
  EXPECT_LT(at(CFieldDef::kHighFlagsValue), at(CFieldDef::kDesignatedValue));
  EXPECT_LT(at(CFieldDef::kDesignatedValue), at(CFieldDef::kFontValue));
  EXPECT_EQ(std::count(otherIds.begin(), otherIds.end(), CFieldDef::kDesignatedValue), 0);

  Designate(first, false);
  EXPECT_EQ(Designated(), -1);
}

TEST_F(FieldRolesTest, DeletingTheDesignatedFieldClearsItUntilUndone) {
  auto field = Field(efsGeneral);
  Designate(field, true);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(field.get()));
  }
  EXPECT_EQ(Designated(), -1);
  Undo();
  EXPECT_EQ(Designated(), field->GetId());
}

TEST_F(FieldRolesTest, AnImportChoosesTheNameAndTitleFieldsAfterEachChange) {
  project->SetMode(3);
  auto text = Field(efsGeneral), name = Field(efsGeneral), office = Field(efsGeneral);
  formulafixture::SetPart<int16_t>(project.get(), office, CFieldDef::kKindValue, efoPosition);
  formulafixture::SetPart<DWORD>(project.get(), name, CFieldDef::kSchemaValue, efsName);
  EXPECT_EQ(project->GetRoleFieldDefId(1), name->GetId());  // a name type before plain text
  formulafixture::SetPart<DWORD>(project.get(), name, CFieldDef::kSchemaValue, efsGeneral);
  EXPECT_EQ(project->GetRoleFieldDefId(1), text->GetId());
  project->SetMode(0);
}
