#pragma once
// The base of the nodes that refer to a field (field value, field tests): the field object, its
// name in the text form, its value type, its identifier in the stored form.
#include <string>

#include "VLZtsm/CExprNode.h"

class XChFieldDef;

namespace expression {

class CExprFieldNode : public CExprNode {
public:
  vlx::XObj* GetFieldDef() const { return m_field.get(); }
  void SetFieldDef(vlx::XObj* field) { m_field = field; }
  // The field object's field definition; null when it has none.
  XChFieldDef* GetHeader() const;

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  long Size(int) override { return 6; }

protected:
  CExprFieldNode() = default;
  explicit CExprFieldNode(vlx::XObj* field) : m_field(field) {}
  CExprFieldNode(const CExprFieldNode& other) = default;
  CExprFieldNode& operator=(const CExprFieldNode& other) = default;

  // The value type under a holder; rvNone when the field counts as gone.
  ERetValueType FieldValueType(ITypeHolder* holder) const;
  // "[" and the field's name.
  void OpenName(std::u16string& text) const;
  // The identifier stored for the field: -1 when it is no field definition.
  LONG StoredId() const;
  // Takes the field that the loading holder gives for an identifier; false when it has none.
  bool Resolve(CExprReader& in, LONG id);
  // The field to use in a copy: the same one within the project, the field with the assigned
  // identifier in another project; null when there is none.
  XPtr<vlx::XObj> TargetField(CopyTarget& target) const;

  XPtr<vlx::XObj> m_field;
};

}  // namespace expression
