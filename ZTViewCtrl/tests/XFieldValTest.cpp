// Detached field values: what a new value of each kind of field holds, how the setters change the
// value and its flags, links, display texts, and the vectors made from a project, a box or a person.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

// A host whose locale services tell today's date.
class CDatedHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return const_cast<CZTIFHolderFake*>(&m_services); }

private:
  CZTIFHolderFake m_services{*this};
};

class XFieldValTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0); }

  XChFieldDef* Field(const WCHAR* name, EFieldSchema schema, EFieldOwner owner, DWORD flags = 0) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto* style = dynamic_cast<CFieldDefStyle*>(property.get());
    style->schema = schema;
    style->owner = owner;
    style->flags = flags;
    property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_HYPERLINKED);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(property.get(), field.get()));
    fields.push_back(field);
    return field.get();
  }

  CDatedHost host;
  XPtr<XProject> project;
  std::vector<XPtr<XChFieldDef>> fields;
};

// A new value holds what its field's type starts with; the setters replace it and mark it changed.
TEST_F(XFieldValTest, NewValuesStartAsTheirFieldAndTheSettersMarkThemChanged) {
  CXFieldVal hired(Field(u"Hired", efsDate, efoPerson));
  EXPECT_EQ(hired.getValue().Tag(), XVariant::kDate);
  EXPECT_LT(std::fabs(hired.getValue().GetDouble() - host.getLocaleInfo()->CurrentDate()), 1.0);
  EXPECT_EQ(hired.getDirty(), CXFieldVal::kFormatDue);
  hired.setDouble(45000.5);  // a date stays a date
  EXPECT_EQ(hired.getValue().Tag(), XVariant::kDate);
  EXPECT_EQ(hired.getDirty(), CXFieldVal::kFormatDue | CXFieldVal::kValueSet);

  const struct {
    EFieldSchema schema;
    DWORD tag;
  } starts[] = {{efsGeneral, XVariant::kText}, {efsMoney, XVariant::kMoney}, {efsNumber, XVariant::kNumber}};
  for (const auto& start : starts) {
    CXFieldVal value(Field(u"Field", start.schema, efoPerson));
    EXPECT_EQ(value.getValue().Tag(), start.tag) << std::hex << start.schema;
  }

  CXFieldVal title(Field(u"Title", efsGeneral, efoPerson));
  title.setDouble(2.5);  // a text becomes a number
  EXPECT_EQ(title.getValue().Tag(), XVariant::kNumber);
  title.setStr(u"Chair");
  EXPECT_EQ(title.getValue().Tag(), XVariant::kText);
  EXPECT_EQ(std::u16string(title.getFormatedValue()), u"Chair");
  title.setStr(u"Chief");
  EXPECT_EQ(std::u16string(title.getFormatedValue()), u"Chief");  // made again after the change
  vlxpu::IPUPicture* none = reinterpret_cast<vlxpu::IPUPicture*>(1);
  EXPECT_FALSE(title.getXPicture(&none));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(title.getZtImage(), nullptr);
}

// Only a link field has a link; clearing it leaves the field a link field.
TEST_F(XFieldValTest, LinksBelongToLinkFields) {
  constexpr DWORD kHyperlinked = 0x08;
  CXFieldVal page(Field(u"Page", efsGeneral, efoPerson, kHyperlinked));
  CXFieldVal note(Field(u"Note", efsGeneral, efoPerson));
  EXPECT_TRUE(page.isLink());
  EXPECT_FALSE(note.isLink());
  page.setLink(u"www.example.org");
  note.setLink(u"www.example.org");
  EXPECT_TRUE(page.hasLink());
  EXPECT_FALSE(note.hasLink());
  EXPECT_EQ(page.getDirty() & CXFieldVal::kLinkSet, CXFieldVal::kLinkSet);
  page.setLink(nullptr);
  EXPECT_EQ(std::u16string(page.getLink()), u"");
  EXPECT_FALSE(page.hasLink());
  EXPECT_TRUE(page.isLink());
}

// The project gives a new value for each of its person fields, in its order, only when asked for
// person fields; vectors of one project compare alike only when they hold as many values.
TEST_F(XFieldValTest, VectorsOfAProjectHoldItsPersonFields) {
  Field(u"Name", efsName, efoPerson);
  Field(u"Hired", efsDate, efoPerson);
  XPtr<CXFieldValVector> persons(new CXFieldValVector(project.get(), efoPerson));
  std::vector<XChFieldDef*> shown;
  for (int i = 0; i < persons->getCount(); ++i) shown.push_back((*persons)[i]->getFieldDef());
  auto listed = [&shown](XChFieldDef* field) { return std::find(shown.begin(), shown.end(), field) != shown.end(); };
  EXPECT_TRUE(listed(fields[0].get()));
  EXPECT_TRUE(listed(fields[1].get()));
  EXPECT_LT(std::find(shown.begin(), shown.end(), fields[0].get()), std::find(shown.begin(), shown.end(), fields[1].get()));
  EXPECT_EQ(persons->getXProject(), project.get());

  XPtr<CXFieldValVector> offices(new CXFieldValVector(project.get(), efoPosition));
  XPtr<CXFieldValVector> empty(new CXFieldValVector());
  XPtr<CXFieldValVector> again(new CXFieldValVector(project.get(), efoPerson));
  EXPECT_EQ(offices->getCount(), 0);
  EXPECT_EQ(empty->getXProject(), nullptr);
  EXPECT_FALSE(empty->isSameXChart(*offices));
  EXPECT_FALSE(persons->isSameXChart(*empty));
  EXPECT_TRUE(persons->isSameXChart(*again));

  persons->setReadOnly();
  for (int i = 0; i < persons->getCount(); ++i) EXPECT_TRUE(persons->getAt(i)->getReadOnly());
  EXPECT_FALSE(again->getAt(0)->getReadOnly());
}

// A box's vector copies the values its fields show, with their texts.
TEST(XFieldValBoxTest, ABoxGivesTheValuesItsFieldsShow) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  struct Found {
    XPtr<CXFieldValVector> values;
  } found;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* wanted = static_cast<Found*>(context);
        if (wanted->values) return;
        XPtr<CXFieldValVector> values(new CXFieldValVector(box));
        for (int i = 0; i < values->getCount(); ++i)
          if (std::u16string(values->getAt(i)->getFormatedValue()) == u"Helen Carter") wanted->values = values;
      },
      &found);
  ASSERT_TRUE(found.values);
  std::vector<std::u16string> texts;
  for (int i = 0; i < found.values->getCount(); ++i) texts.push_back(found.values->getAt(i)->getFormatedValue());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"Chief Executive Officer"), texts.end());
  EXPECT_EQ(found.values->getXProject(), project.get());
}

}  // namespace
