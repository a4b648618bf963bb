#include "VLZtsm/CExpression.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprExcept.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprPairNode.h"
#include "VLZtsm/CExprUnaryNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "expression/CExprReader.h"
#include "expression/CFieldTypesMap.h"
#include "expression/CStdMapIterator.h"
#include "expression/ExprValues.h"
#include "expression/ExprWriter.h"
#include "platform/CodePage.h"

using namespace expression;

const DWORD CExpression::dwExprCurrentVersion = 0xF70100F7;
const DWORD CExpression::aExprVersions[1] = {0xF70100F7};

namespace {

struct Listing {
  CStdMapIterator* items;
  bool anyField;
};

void listField(NodePtr& slot, unsigned long data) {
  auto* listing = reinterpret_cast<Listing*>(data);
  if (slot->GetType() == IExprNode::etAnyField) listing->anyField = true;
  if (slot->GetType() == IExprNode::etValue || slot->GetType() == IExprNode::etIsHidden)
    listing->items->Add(static_cast<CExprFieldNode*>(slot.get())->GetFieldDef());
}

void listConstant(NodePtr& slot, unsigned long data) {
  if (slot->GetType() != IExprNode::etVar) return;
  if (XChConstant* constant = static_cast<CExprVarNode*>(slot.get())->GetConstant()) reinterpret_cast<Listing*>(data)->items->Add(constant);
}

void raiseAbsLevel(NodePtr& slot, unsigned long data) {
  if (slot->GetType() != IExprNode::etVar || static_cast<CExprVarNode*>(slot.get())->GetId() != CExprVarNode::idAbsLevel) return;
  XVariant step;
  step.SetDouble(static_cast<double>(static_cast<int>(data)));
  slot = NodePtr(new CExprBinaryNode(slot, NewConstant(step), CExprBinaryNode::opAdd));
}

struct ConstantChange {
  LONG id;
  const XVariant* value;
  bool replace;
  bool used;
};

void changeConstant(NodePtr& slot, unsigned long data) {
  auto* change = reinterpret_cast<ConstantChange*>(data);
  if (slot->GetType() != IExprNode::etVar || static_cast<CExprVarNode*>(slot.get())->GetId() != change->id) return;
  change->used = true;
  if (change->replace) slot = NewConstant(*change->value);
}

}  // namespace

// ---- CExpression

CExpression::CExpression(IExprNode* root, const CountOptions* options) : m_root(root) {
  if (options) m_options = *options;
}

IExprNode& CExpression::root() const {
  if (!m_root) throw CExprGeneralError();
  return *m_root;
}

XPtr<CExpression> CExpression::New(bool value) { return XPtr<CExpression>(new CExpression(NewBoolConstant(value), nullptr)); }

XPtr<CExpression> CExpression::Load(const BYTE*& pos, const BYTE* end, IFieldDefHolder* holder, bool* ok) {
  bool localOk;
  if (!ok) ok = &localOk;
  *ok = true;
  if (!pos || !end || pos >= end) {
    *ok = false;
    return nullptr;
  }
  CByteReader bytes(pos, static_cast<size_t>(end - pos));
  XPtr<CExpression> expression(new CExpression());
  try {
    CExprReader in(bytes, holder, 0, ok);
    const DWORD version = static_cast<DWORD>(in.Int32());
    if (std::find(std::rbegin(aExprVersions), std::rend(aExprVersions), version) == std::rend(aExprVersions)) throw CExprGeneralError();
    in.SetVersion(version);
    expression->m_options.m_bCaseSensitive = in.Flag();
    expression->m_options.m_bWholeWord = in.Flag();
    expression->m_root = IExprNode::Load(in);
  } catch (...) {
    *ok = false;
    pos = end;
    return nullptr;
  }
  pos = *ok ? pos + bytes.Position() : end;
  return expression;
}

long CExpression::Size(int layout) const { return 6 + root().Size(layout); }

void CExpression::Save(CByteWriter& out, int layout) const {
  IExprNode& node = root();
  out.U32(dwExprCurrentVersion);
  WriteFlag(out, m_options.m_bCaseSensitive);
  WriteFlag(out, m_options.m_bWholeWord);
  node.Save(out, layout);
}

// Built aside first: a tree that cannot be stored, or does not fit, leaves the caller's buffer
// untouched.
bool CExpression::saveTo(BYTE*& pos, long capacity, int layout) const {
  CByteWriter out;
  Save(out, layout);
  if (!pos || capacity < 0 || out.Size() > static_cast<size_t>(capacity)) return false;
  std::memcpy(pos, out.Data().data(), out.Size());
  pos += out.Size();
  return true;
}

XPtr<CExpression> CExpression::Copy() const { return CopyTo(nullptr, nullptr); }

XPtr<CExpression> CExpression::CopyTo(XProject* project, IXFieldAssigner* assigner, bool* changedMeaning) const {
  CopyTarget target{project, assigner, false};
  XPtr<CExpression> copy(new CExpression(m_root ? m_root->Copy(target).get() : nullptr, &m_options));
  if (changedMeaning) *changedMeaning = target.changedMeaning;
  return copy;
}

bool CExpression::IsEmpty() const { return !m_root || m_root->IsEmpty(); }

bool CExpression::IsFalse() const { return m_root && m_root->IsFalse(); }

bool CExpression::Count(ICountContext* context, XVariant& result) const {
  try {
    context->m_options = m_options;
    root().Count(context, result);
    return true;
  } catch (...) {
    return false;
  }
}

bool CExpression::Count(ICountContext* context) const {
  XVariant result;
  return Count(context, result) && result.Tag() == XVariant::kByte && result.GetByte() == 1;
}

void CExpression::Stringize(std::u16string& text, XLocaleInfo* locale) const { root().Stringize(text, locale, IExprNode::prExpression); }

void CExpression::Stringize(CString& text, XLocaleInfo* locale) const {
  std::u16string out;
  Stringize(out, locale);
  text = CString(std::u16string_view(out));
}

void CExpression::Stringize(CStringA& text, XLocaleInfo* locale, int codePage) const {
  std::u16string out;
  Stringize(out, locale);
  WideToMultiByte(out, static_cast<UINT>(codePage), text);
}

ETypeCheckState CExpression::CheckFDTypes(ITypeHolder* holder) const {
  ERetValueType type;
  return root().CheckTypes(holder, type);
}

void CExpression::correctTypes(ITypeHolder* holder, bool valueOfUntyped) {
  if (!m_root) return;
  m_root = m_root->CorrectTypes(holder);
  if (m_root->GetReturnValueType(holder) == rvNone) m_root = NewBoolConstant(valueOfUntyped);
}

void CExpression::RemoveFieldDef(XChFieldDef* field) {
  CFieldTypesMap types;
  types[field] = eftNone;
  correctTypes(&types, false);
}

void CExpression::ChangeFieldDefType(XChFieldDef* field, EFieldType type) {
  CFieldTypesMap types;
  types[field] = type;
  correctTypes(&types, true);
}

bool CExpression::ChangeConstant(XChConstant* constant, const XVariant& value, bool replace) {
  ConstantChange change{constant->GetId(), &value, replace, false};
  ForEach(changeConstant, reinterpret_cast<unsigned long>(&change));
  if (change.used) {
    CFieldTypesMap ownTypes;
    correctTypes(&ownTypes, false);
  }
  return change.used;
}

bool CExpression::ChangeTypes(const std::map<vlx::XObj*, ITypeChange*>& changes) {
  bool changed = false;
  for (const auto& [object, change] : changes) {
    if (XChFieldDef* field = object ? object->QueryFieldDef() : nullptr) {
      if (change->IsRemoved()) {
        RemoveFieldDef(field);
        changed = true;
        continue;
      }
      XVariant value;
      change->GetChangeValue(value);
      if (value.Tag() != SchemaToValueKind(field->GetSchema() & 0xFF)) {
        ChangeFieldDefType(field, field->GetType());
        changed = true;
      }
    } else if (auto* constant = dynamic_cast<XChConstant*>(object)) {
      XVariant value;
      change->GetChangeValue(value);
      if (ChangeConstant(constant, value, change->IsRemoved())) changed = true;
    }
  }
  return changed;
}

bool CExpression::list(NodeVisitor visitor, XIterator** out) const {
  XPtr<CStdMapIterator> items(new CStdMapIterator());
  Listing listing{items.get(), false};
  NodePtr root = m_root;
  DoForEach(root, visitor, reinterpret_cast<unsigned long>(&listing));
  items->Restart();
  XObjCopyRef(static_cast<XIterator*>(items.get()), out);
  return listing.anyField;
}

bool CExpression::GetFieldDefs(XIterator** fields) const { return list(listField, fields); }

bool CExpression::GetConstants(XIterator** constants) const {
  list(listConstant, constants);
  return constants && *constants;
}

void CExpression::DecrementLimitTo(int n) { ForEach(raiseAbsLevel, static_cast<unsigned long>(n)); }

void CExpression::DoForEach(NodePtr& slot, NodeVisitor visitor, unsigned long data) { visit(slot, visitor, data, false); }

// Below a shared node every operand is visited through a copy of its slot; when the visit
// replaced it, the node is copied and the copy takes the new operand.
void CExpression::visit(NodePtr& slot, NodeVisitor visitor, unsigned long data, bool sharedAbove) {
  if (!slot) return;
  auto* counted = dynamic_cast<CExprNode*>(slot.get());
  bool shared = sharedAbove || (counted && counted->IsShared());
  for (size_t i = 0; i < 2 && operandSlots(slot)[i]; ++i) {
    NodePtr& operand = *operandSlots(slot)[i];
    if (!shared) {
      visit(operand, visitor, data, false);
      continue;
    }
    NodePtr visited = operand;
    visit(visited, visitor, data, true);
    if (visited.get() == operand.get()) continue;
    slot = cloneNode(slot);
    shared = false;
    *operandSlots(slot)[i] = visited;
  }
  visitor(slot, data);
}

std::array<NodePtr*, 2> CExpression::operandSlots(IExprNode* node) {
  if (auto* pair = dynamic_cast<CExprPairNode*>(node)) return {std::addressof(pair->m_left), std::addressof(pair->m_right)};
  if (auto* unary = dynamic_cast<CExprUnaryNode*>(node)) return {std::addressof(unary->m_operand), nullptr};
  return {nullptr, nullptr};
}

NodePtr CExpression::cloneNode(IExprNode* node) {
  if (auto* pair = dynamic_cast<CExprPairNode*>(node)) return pair->Clone();
  return dynamic_cast<CExprUnaryNode*>(node)->Clone();
}

void CExpression::DeleteNots() {
  if (m_root) m_root = m_root->DeleteNots(false);
}
