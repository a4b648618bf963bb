#pragma once
// `fieldDefs`: the field definitions a document uses, each written at its first use and created
// in the project before anything that refers to it is read. The formulas their number formats
// carry are attached once every definition exists.
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "document/CXml.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XPtr.h"

namespace ZT4_WRITE {

class StyleWriteContext;

// The id by which values and layouts refer to the field definition; written first when new.
std::string FieldDefRef(StyleWriteContext& context, XChFieldDef* fieldDef);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

class CFld final : public CXml, public CPropT<CFieldDefStyle, XP_FIELD_DEF> {
public:
  using CXml::CXml;
  void Read(CReadContext& context);
  // The field definition created for the element; none when the project refused its number.
  XChFieldDef* FieldDef() const { return m_fieldDef.get(); }
  // The stored formula record of an amount field's number format; empty for none.
  const std::vector<BYTE>& Formula() const { return m_formula; }

private:
  void readNumberFormat(CReadContext& context);
  void applyValueStyle(CReadContext& context);

  XPtr<XChFieldDef> m_fieldDef;
  std::vector<BYTE> m_formula;
};

void ReadFieldDefs(CReadContext& context);

}  // namespace ZT4
