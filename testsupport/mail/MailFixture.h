#pragma once
// The sample chart with e-mail fields made through the project's commands: each named person
// gets "first.last@example.org" in the primary one, and a group of the top box's direct reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

struct MailFixture : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChScenario> scenario;

  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XPtr<XChSubChart> main;
    ASSERT_TRUE(project->GetFirstSubChart(&main) && main->GetChart(&chart));
    chart->GetScenario(&scenario);
  }

  template <class Style>
  void Apply(EXProperty kind, const Style& style, vlx::XObj* target) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    *dynamic_cast<Style*>(property.get()) = style;
    property->SetMembers(style.members);
    project->ExecuteCommand(XCommand(property.get(), target));
  }
  XPtr<XChFieldDef> Field(const char16_t* name, EFieldSchema schema, DWORD flags) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, field.get()));
    CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_PRIMARY_EMAIL);
    style.schema = schema;
    style.owner = efoPerson;
    style.flags = flags;
    Apply(XP_FIELD_DEF, style, field.get());
    return field;
  }
  // Two e-mail fields marked primary (the last one counts) and the addresses in it.
  LONG AddEmails() {
    Field(u"Old e-mail", efsEMail, CFieldDefStyle::F_PRIMARY_EMAIL);
    const LONG id = Field(u"E-mail", efsEMail, CFieldDefStyle::F_PRIMARY_EMAIL)->GetId();
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    pubkit::ForEach<XChPerson>(persons.get(), [&](XChPerson* person) {
      const std::string name = Name(person);
      XPtr<XChFieldVal> value;
      if (name.empty() || !person->GetFieldVal(id, &value) || !value) return;
      project->ExecuteCommand(XCommand(Address(name).c_str(), value.get()));
    });
    return id;
  }
  static std::u16string Address(const std::string& name) {
    std::u16string address;
    for (char c : name) address += c == ' ' ? u'.' : char16_t(std::tolower(static_cast<unsigned char>(c)));
    return address + u"@example.org";
  }
  XPtr<XChExpGroup> SecondLevel() {
    XPtr<XChExpGroup> group;
    project->CreateRefGroup(&group);
    project->ExecuteCommand(XCommand(u"Second level", group.get()));
    XVariant two;
    two.SetDouble(2);
    CExpGroupStyle condition(CExpGroupStyle::M_EXPRESSION);
    condition.expression = XPtr<CExpression>(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprVarNode(u"RELLEVEL", expression::rvNumber),
                                        new expression::CExprConstNode(two, false), expression::CExprBinaryNode::opEQ),
        nullptr));
    Apply(XP_EXP_GROUP, condition, group.get());
    return group;
  }
  static std::string Name(vlx::XObj* object) {
    const CString name = pubkit::ObjectName(object);
    return std::string(name.str().begin(), name.str().end());
  }
};
