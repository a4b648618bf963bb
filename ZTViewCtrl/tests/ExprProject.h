#pragma once
// A project with one field of each kind the condition language meets and two constants: the
// fixture of the condition language's and the condition editor's tests.
#include <gtest/gtest.h>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

class ExprProject {
public:
  // Over the given host (none: a host without services).
  explicit ExprProject(XIFHolder* holder = nullptr) {
    XCreateProject(&project, holder ? holder : &host, false, nullptr);
    Field(u"Title", efsGeneral, efoPerson);
    Field(u"Salary", efsMoney, efoPerson);
    Field(u"Age", efsNumber, efoPerson);
    Field(u"Hired", efsDate, efoPerson);
    Field(u"Bonus", efsNumber, efoPerson);
    Formula(Field(u"Total", EFieldSchema(efsNumber | efsCalculated), efoComputed));
    Constant(u"Bonus", XVariant::kNumber, [](XVariant& v) { v.SetDouble(500); });
    Constant(u"Region", XVariant::kText, [](XVariant& v) { v.SetString(u"North"); });
  }

  XChFieldDef* Field(const WCHAR* name, EFieldSchema schema, EFieldOwner owner) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto* style = dynamic_cast<CFieldDefStyle*>(property.get());
    style->schema = schema;
    style->owner = owner;
    style->members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), field.get()));
    project->ExecuteCommand(XCommand(name, field.get()));
    return field.get();
  }

  // A box field: the value comes from its formula.
  void Formula(XChFieldDef* field) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FORMULA6);
    auto* formula = dynamic_cast<CFormula6*>(property.get());
    formula->hasExpression = 1;
    formula->expression = CExpression::New(true);
    formula->members = CFormula6::M_EXPRESSION;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), field));
  }

  template <class Fill>
  XChConstant* Constant(const WCHAR* name, LONG type, Fill fill) {
    XPtr<XChConstant> constant;
    project->CreateConstant(&constant, name, type);
    XCommand assign(kAssignCode, nullptr, static_cast<vlx::XObj*>(constant.get()));
    fill(assign.value);
    project->ExecuteCommand(assign);
    return constant.get();
  }

  // The first field definition of that name.
  XChFieldDef* FieldNamed(const WCHAR* name) {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    XPtr<vlx::XObj> item;
    while (fields && fields->GetNext(&item)) {
      auto* object = dynamic_cast<XObject*>(item.get());
      if (object && object->GetName().CompareNoCase(name) == 0) return dynamic_cast<XChFieldDef*>(item.get());
      item = nullptr;
    }
    return nullptr;
  }

  CNullHost host;
  XPtr<XProject> project;
};
