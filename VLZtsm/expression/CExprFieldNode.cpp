#include "VLZtsm/CExprFieldNode.h"

#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/ITypeHolder.h"
#include "expression/CExprReader.h"
#include "expression/INamed.h"
#include "vlx/XAction.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace expression {

namespace {
constexpr LONG kNoFieldId = -1;
}  // namespace

XChFieldDef* CExprFieldNode::GetHeader() const { return m_field ? m_field->QueryFieldDef() : nullptr; }

ERetValueType CExprFieldNode::FieldValueType(ITypeHolder* holder) const {
  if (!m_field) return rvNone;
  if (XChFieldDef* header = m_field->QueryFieldDef()) {
    EFieldType type;
    if (!holder || !holder->FindFieldType(header, type)) type = header->GetType();
    return CExprConstNode::FieldTypeToValType(type);
  }
  if (auto* named = dynamic_cast<INamed*>(m_field.get())) return CExprConstNode::FieldTypeToValType(named->GetFieldType(nullptr));
  return rvText;
}

ETypeCheckState CExprFieldNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = FieldValueType(holder);
  return type != rvNone ? tcOk : tcError;
}

// A field definition's name, or the name of a dialog's field entry.
void CExprFieldNode::OpenName(std::u16string& text) const {
  if (!m_field) throw CExprGeneralError();
  text += u'[';
  if (m_field->QueryFieldDef()) {
    auto* object = dynamic_cast<XObject*>(m_field.get());
    text += object ? object->GetName().str() : u"--invalid name--";
  } else if (auto* named = dynamic_cast<INamed*>(m_field.get())) {
    XVariant name;
    named->getName(name);
    text += name.GetText();
  }
}

LONG CExprFieldNode::StoredId() const {
  XChFieldDef* header = GetHeader();
  return header ? header->GetId() : kNoFieldId;
}

bool CExprFieldNode::Resolve(CExprReader& in, LONG id) {
  if (in.Holder()) in.Holder()->ResolveFieldDef(id, &m_field);
  return m_field != nullptr;
}

XPtr<vlx::XObj> CExprFieldNode::TargetField(CopyTarget& target) const {
  XChFieldDef* header = GetHeader();
  if (!header) return nullptr;
  if (!target.project) return m_field;
  const LONG id = target.assigner ? target.assigner->AssignField(header->GetId()) : header->GetId();
  XPtr<XChFieldDef> found;
  target.project->GetFieldDef(id, &found);
  return XPtr<vlx::XObj>(found.get());
}

}  // namespace expression
