#pragma once
// Making field definitions and giving formula fields their function part through the stored blob,
// as a file or the formula sheet does.
#include <utility>
#include <vector>

#include "ProjectFakes.h"
#include "VLZtxx/FormulaServices.h"
#include "orgdata/fields/CFieldDef.h"

namespace formulafixture {

using Arguments = std::vector<std::pair<LONG, XVariant>>;

inline XPtr<vlx::CFieldDef> Field(vlx::CProject* project, DWORD schema, int16_t kind = efoPerson) {
  XPtr<XChFieldDef> made;
  project->CreateFieldDef(&made, -1);
  XPtr<vlx::CFieldDef> field(dynamic_cast<vlx::CFieldDef*>(made.get()));
  CAutoUpdate update(static_cast<XProject*>(project));
  field->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
  field->SetValueById(vlx::CFieldDef::kKindValue, &kind, 0);
  return field;
}

inline XVariant Of(vlx::XObj* object) {
  XVariant value;
  value.SetObject(object);
  return value;
}

inline void SetFunction(vlx::CProject* project, vlx::CFieldDef* def, int32_t function, int32_t range,
                        Arguments arguments) {
  CFormula6 formula;
  formula.function = function;
  formula.range = range;
  formula.arguments = std::move(arguments);
  std::vector<char> blob(static_cast<size_t>(XSerializeFormula(&formula, nullptr, 0, project)));
  XSerializeFormula(&formula, blob.data(), 0, project);
  CAutoUpdate update(static_cast<XProject*>(project));
  def->SetValueById(vlx::CFieldDef::kFunctionValue, blob.data(), static_cast<LONG>(blob.size()));
}

template <class T>
void SetPart(vlx::CProject* project, vlx::CFieldDef* def, LONG id, T value) {
  CAutoUpdate update(static_cast<XProject*>(project));
  def->SetValueById(id, &value, 0);
}

}  // namespace formulafixture
