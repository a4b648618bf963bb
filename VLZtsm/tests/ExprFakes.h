#pragma once
// Small stand-ins for the objects an expression meets: field definitions, named constants, the
// object counted, the locale, the identifier resolver and a target project of copies.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModelFakes.h"
#include "VLZtsm/CExprAnyFieldNode.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprExcept.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExprNotNode.h"
#include "VLZtsm/CExprToTextNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtsm/CExprDotNode.h"
#include "VLZtsm/CExprLevelNode.h"
#include "expression/CFieldTypesMap.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace exprtest {

// The name and value side of a data object; everything else is never asked for here.
class FakeObject : public XObject {
public:
  LONGLONG GetKey64() override { return -1; }
  bool IsDeleted() override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasName() override { return !m_name.empty(); }
  CString GetName() override { return CString(std::u16string_view(m_name)); }
  bool GetValue(XVariant* value) override {
    *value = m_value;
    return true;
  }
  DWORD SetMarks(DWORD, bool) override { return 0; }
  DWORD GetMarks() override { return 0; }

  std::u16string m_name;
  XVariant m_value;
};

class FakeField : public NullFieldDef, public FakeObject, public vlx::CObj {
public:
  FakeField(LONG id, std::u16string name, EFieldType type) : m_id(id), m_type(type) { m_name = std::move(name); }

  XChFieldDef* QueryFieldDef() override { return this; }
  LONG GetId() override { return m_id; }
  EFieldSchema GetSchema() override { return static_cast<EFieldSchema>(m_type | 0x100); }
  LONG GetKind() override { return 1; }
  EFieldType GetType() override { return m_type; }
  bool GetEmptyValue(XVariant&) override { return true; }
  bool FormatValue(XVariant&) override { return true; }

  LONG m_id;
  EFieldType m_type;
};

class FakeConstant : public XChConstant, public FakeObject, public vlx::CObj {
public:
  FakeConstant(LONG id, std::u16string name, const XVariant& value) : m_id(id) {
    m_name = std::move(name);
    m_value = value;
  }

  LONGLONG GetKey64() override { return m_id; }
  LONG GetId() override { return m_id; }
  bool GetConstantStyle(XProperty**) override { return false; }

  LONG m_id;
};

// Form 15 of a name: upper case without blanks, so "Ann Lee" and "annlee" agree.
class FakeLocale : public XLocaleInfo {
public:
  explicit FakeLocale(bool dayFirst = false) : m_dayFirst(dayFirst) {}

  COLORREF GetURLLinkColor() override { return 0; }
  COLORREF GetURLLinkVisitedColor() override { return 0; }
  bool LocaleInfo(std::u16string& text, LCTYPE type) override {
    if (type != 0x21) return false;
    text = m_dayFirst ? u"1" : u"0";
    return true;
  }
  void FormatDate(std::u16string&, double, const WCHAR*, XChDrawing*) override {}
  void FormatText(std::u16string&, const WCHAR*, int) override {}
  void FormatName(std::u16string& text, const WCHAR* name, int code) override {
    text.clear();
    for (; *name; ++name)
      if (*name != u' ') text += code == 15 && *name >= u'a' && *name <= u'z' ? *name - 32 : *name;
  }
  void FormatMoney(std::u16string& text, CY value, CMoneyStyle*) override {
    const std::string digits = std::to_string(value / 100) + "c";
    text.assign(digits.begin(), digits.end());
  }
  void FormatAmount(std::u16string&, double, CAmountStyle*) override {}
  int CompareNames(const WCHAR*, const WCHAR*) override { return 0; }
  EImgStgType ParsePicture(const WCHAR*, std::u16string&) override { return {}; }
  bool ParsePercent(const WCHAR*, CY&) override { return false; }
  bool ParseAmount(const WCHAR*, double&, CAmountStyle*) override { return false; }
  bool ParseMoney(const WCHAR*, CY&, CMoneyStyle*) override { return false; }
  bool ParseDate(const WCHAR*, double&) override { return false; }
  double CurrentDate() override { return 0; }
  void QueryLocaleText(std::u16string&) override {}

  bool m_dayFirst;
};

// One counted object: field values, hidden fields, its level and the level variables.
class FakeContext : public expression::ICountContext, public vlx::CAutoObj {
public:
  XLocaleInfo* GetLocaleInfo() override { return &m_locale; }
  bool GetAllFields(XIterator** fields) override {
    XPtr<CStdListIterator> list(new CStdListIterator());
    for (vlx::XObj* field : m_allFields) list->push_back(field);
    return XObjCopyRef(static_cast<XIterator*>(list.get()), fields);
  }
  bool IsFieldHidden(vlx::XObj* field) override { return m_hidden.count(field) != 0; }
  bool IsFieldEmpty(vlx::XObj* field) override {
    const auto found = m_values.find(field);
    return found == m_values.end() || found->second.IsEmpty() || (found->second.Tag() == XVariant::kText && !*found->second.GetText());
  }
  bool GetFieldValue(vlx::XObj* field, XVariant& value, int) override {
    const auto found = m_values.find(field);
    if (found == m_values.end()) {
      value.Reset();
      return false;
    }
    value = found->second;
    return true;
  }
  bool GetFieldShownText(vlx::XObj* field, XVariant& value, int reserved) override {
    if (!GetFieldValue(field, value, reserved)) return false;
    std::u16string text;
    expression::CExprConstNode::VarToString(value, text, &m_locale, false);
    value.SetString(text.c_str());
    return true;
  }
  LONG GetObjectLevel() override { return m_level; }
  bool GetVariable(const std::u16string& name, XVariant& value) override {
    const auto found = m_variables.find(name);
    if (found == m_variables.end()) return false;
    value = found->second;
    return true;
  }

  void Set(vlx::XObj* field, const XVariant& value) { m_values[field] = value; }

  FakeLocale m_locale;
  std::map<vlx::XObj*, XVariant> m_values;
  std::set<vlx::XObj*> m_hidden;
  std::vector<vlx::XObj*> m_allFields;
  std::map<std::u16string, XVariant> m_variables;
  LONG m_level = 0;
};

class FakeHolder : public expression::IFieldDefHolder {
public:
  bool ResolveFieldDef(LONG id, vlx::XObj** field) override { return ++m_asked, hand(m_fields, id, field); }
  bool ResolveConstant(LONG id, vlx::XObj** constant) override { return ++m_asked, hand(m_constants, id, constant); }

  std::map<LONG, vlx::XObj*> m_fields;
  std::map<LONG, vlx::XObj*> m_constants;
  int m_asked = 0;  // how many identifiers a reader asked for

private:
  static bool hand(const std::map<LONG, vlx::XObj*>& objects, LONG id, vlx::XObj** out) {
    const auto found = objects.find(id);
    return XObjCopyRef(found == objects.end() ? nullptr : found->second, out);
  }
};

// A project that has some fields by identifier and some constants by name.
class FakeProject : public NullProject {
public:
  bool GetFieldDef(LONG id, XChFieldDef** fieldDef) override {
    const auto found = m_fields.find(id);
    return XObjCopyRef(found == m_fields.end() ? nullptr : static_cast<XChFieldDef*>(found->second), fieldDef);
  }
  bool FindConstant(const WCHAR* name, XVariant* value, XChConstant** constant) override {
    const auto found = m_constants.find(name);
    if (found == m_constants.end()) return XNoInterface(constant);
    found->second->GetValue(value);
    return XObjCopyRef(static_cast<XChConstant*>(found->second), constant);
  }

  std::map<LONG, FakeField*> m_fields;
  std::map<std::u16string, FakeConstant*> m_constants;
};

// Values of each tag, for tables.
inline XVariant Text(const char16_t* text) {
  XVariant v;
  v.SetString(text);
  return v;
}
inline XVariant Bool(bool on) {
  XVariant v;
  v.SetTag4(on ? 1 : 0);
  return v;
}
inline XVariant Number(double value) {
  XVariant v;
  v.SetDouble(value);
  return v;
}
inline XVariant Money(LONGLONG tenThousandths) {
  XVariant v;
  v.SetMoney(tenThousandths);
  return v;
}
inline XVariant Date(double oleDate) {
  XVariant v;
  v.Reset(XVariant::kDate);
  v.SetDouble(oleDate);
  return v;
}

// Tree builders, so that a test reads like the expression it builds.
using expression::CExprBinaryNode;
using expression::CExprIsHiddenNode;
using expression::CExprLogNode;
using expression::NodePtr;

inline NodePtr Field(vlx::XObj* field) { return NodePtr(new expression::CExprValueNode(field)); }
inline NodePtr Const(const XVariant& value) { return NodePtr(new expression::CExprConstNode(value, false)); }
inline NodePtr Bin(NodePtr left, CExprBinaryNode::EBinaryOper oper, NodePtr right) { return NodePtr(new CExprBinaryNode(left, right, oper)); }
inline NodePtr And(NodePtr left, NodePtr right) { return NodePtr(new CExprLogNode(left, right, CExprLogNode::oaAnd)); }
inline NodePtr Or(NodePtr left, NodePtr right) { return NodePtr(new CExprLogNode(left, right, CExprLogNode::oaOr)); }
inline NodePtr Not(NodePtr operand) { return NodePtr(new expression::CExprNotNode(operand)); }
inline NodePtr IsTest(vlx::XObj* field, CExprIsHiddenNode::EOPerator oper) { return NodePtr(new CExprIsHiddenNode(field, oper)); }
inline NodePtr Var(const char16_t* level) { return NodePtr(new expression::CExprVarNode(level, expression::rvNumber)); }
inline NodePtr Var(XChConstant* constant) { return NodePtr(new expression::CExprVarNode(constant)); }
inline NodePtr AnyField() { return NodePtr(new expression::CExprAnyFieldNode()); }
inline NodePtr Level() { return NodePtr(new expression::CExprLevelNode()); }
inline NodePtr ToText(NodePtr operand) { return NodePtr(new expression::CExprToTextNode(operand)); }
inline NodePtr Dot(NodePtr left, NodePtr right) { return NodePtr(new expression::CExprDotNode(left, right)); }

inline XPtr<CExpression> Expr(NodePtr root, expression::CountOptions options = {}) { return XPtr<CExpression>(new CExpression(root, &options)); }

inline std::u16string TextOf(const CExpression& expression, XLocaleInfo* locale = nullptr) {
  std::u16string text;
  expression.Stringize(text, locale);
  return text;
}

}  // namespace exprtest
