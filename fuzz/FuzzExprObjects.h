#pragma once
// The least a loaded expression needs of the objects its identifiers name: field definitions with
// an identifier and a type, and named constants with an identifier.
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"

class FuzzField : public XChFieldDef, public vlx::CObj {
public:
  FuzzField(LONG id, EFieldType type) : m_id(id), m_type(type) {}

  XChFieldDef* QueryFieldDef() override { return this; }
  LONG GetId() override { return m_id; }
  EFieldType GetType() override { return m_type; }
  EFieldSchema GetSchema() override { return static_cast<EFieldSchema>(m_type); }
  LONG GetKind() override { return 1; }
  bool GetEmptyValue(XVariant&) override { return true; }
  bool FormatValue(XVariant&) override { return true; }
  bool GetFieldDefStyle(CFieldDefStyle&) override { return false; }
  bool GetNameStyle(CNameStyle&) override { return false; }
  bool GetMoneyStyle(CMoneyStyle&) override { return false; }
  bool GetAmountStyle(CAmountStyle&) override { return false; }
  bool GetFormula6(CFormula6&) override { return false; }
  bool GetFormulaStyle(CFormulaStyle&) override { return false; }
  bool GetShadowStyle(CShadowStyle&) override { return false; }
  bool GetPictureStyle(CZtImageStyle&) override { return false; }
  bool GetDateTimeStyle(CDateTimeStyle&) override { return false; }

private:
  LONG m_id;
  EFieldType m_type;
};

class FuzzConstant : public XChConstant, public vlx::CObj {
public:
  explicit FuzzConstant(LONG id) : m_id(id) {}

  LONGLONG GetKey64() override { return m_id; }
  LONG GetId() override { return m_id; }
  bool GetConstantStyle(XProperty**) override { return false; }

private:
  LONG m_id;
};
