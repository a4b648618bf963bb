// What boxes do when field definitions come, go and change whose value they are.
#include <gtest/gtest.h>

#include "orgdata/fields/CFieldDef.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "tests/fixtures/BoxFakes.h"

using namespace boxfakes;
using vlx::CFieldDef;
using vlx::CPosition;

namespace {

class BoxNoticesTest : public BoxTest {
protected:
  XPtr<CFieldDef> Field() {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    return XPtr<CFieldDef>(dynamic_cast<CFieldDef*>(made.get()));
  }
  void SetKind(CFieldDef* def, int16_t kind) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->SetValueById(CFieldDef::kKindValue, &kind, 0);
  }
  static bool HasValue(CPosition* box, LONG id) { return box->GetSubObject(vlx::kFieldValueClass, id, nullptr); }
  static std::u16string Text(vlx::CDataUnknown* value) {
    XVariant v;
    if (value) value->GetValue(v);
    return v.Tag() == XVariant::kText ? v.GetText() : u"";
  }
};

}  // namespace

TEST_F(BoxNoticesTest, FormulaFieldsHaveOneValuePerRealBoxUntilTheyGo) {
  auto boss = Box(Root(), Unit());
  auto group = Box(boss, Group());
  auto member = Box(group, Unit());
  auto def = Field();
  EXPECT_FALSE(HasValue(boss, def->GetId()));  // a person field's value is the person's
  SetKind(def, efoComputed);
  EXPECT_TRUE(HasValue(boss, def->GetId()));
  EXPECT_TRUE(HasValue(member, def->GetId()));
  EXPECT_FALSE(HasValue(group, def->GetId()));
  auto late = Box(boss, Unit());  // a new box makes its own
  EXPECT_TRUE(HasValue(late, def->GetId()));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(def.get()));
  }
  EXPECT_FALSE(HasValue(boss, def->GetId()));
  EXPECT_FALSE(HasValue(late, def->GetId()));
  Undo();
  EXPECT_TRUE(HasValue(boss, def->GetId()));
}

// Outside loading a field turns only between person field and formula field (CFieldDef).
TEST_F(BoxNoticesTest, KindChangeMovesTheValueThroughTheBoxAndUndoPutsItBack) {
  auto def = Field();
  auto box = Box(Root(), Unit());
  XPtr<XChOffice> office;
  ASSERT_TRUE(box->GetOffice(&office));
  vlx::CPerson* person = dynamic_cast<vlx::COffice*>(office.get())->Person();
  ASSERT_NE(person, nullptr);
  XVariant text;
  text.SetString(u"Sales");
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    person->FindFieldVal(def->GetId())->CallSetValue(text);
  }
  auto boxValue = [&] {
    XPtr<XDataUnknown> found;
    box->GetSubObject(vlx::kFieldValueClass, def->GetId(), &found);
    return Text(dynamic_cast<vlx::CDataUnknown*>(found.get()));
  };
  SetKind(def, efoComputed);
  EXPECT_EQ(boxValue(), u"Sales");
  EXPECT_EQ(person->FindFieldVal(def->GetId()), nullptr);
  SetKind(def, efoPerson);  // and back: the person gets the value again
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_EQ(Text(person->FindFieldVal(def->GetId())), u"Sales");
  EXPECT_FALSE(HasValue(box, def->GetId()));
  Undo();
  EXPECT_EQ(boxValue(), u"Sales");
  EXPECT_EQ(person->FindFieldVal(def->GetId()), nullptr);
  Undo();
  EXPECT_EQ(Text(person->FindFieldVal(def->GetId())), u"Sales");
  EXPECT_FALSE(HasValue(box, def->GetId()));
}
