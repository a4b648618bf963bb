#pragma once
// The values of imported fields kept while the user tries other types for them: before a type
// change that would lose them, every value of the field and its type are kept, and a later type
// that the kept values fit gets them back.
#include <cstdint>
#include <map>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XVariant.h"

class XChFieldDef;
class XProject;

class ZT5WIZARD_API CImportFieldCache {
public:
  virtual ~CImportFieldCache() = default;

  // Keeps the field's type and its value on every person (a person field) or record (a record
  // field) of every scenario; a kept field is kept afresh.
  void Keep(XProject* project, XChFieldDef* field);
  bool IsKept(XChFieldDef* field) const;
  // 0x20101 for a field not kept.
  int32_t KeptType(XChFieldDef* field) const;
  // Gives the field its kept type and values back, one command each.
  void Restore(XProject* project, XChFieldDef* field);
  void Clear() { m_fields.clear(); }

private:
  struct CKeptField {
    int32_t type = 0;
    std::map<LONG, XVariant> values;  // by the id of the person or record
  };
  std::map<LONG, CKeptField> m_fields;
};

// Whether values of one basic type fit another: the same type, two of text, name and picture,
// or money and number.
ZT5WIZARD_API bool AreBasicTypesCompatible(int first, int second);
