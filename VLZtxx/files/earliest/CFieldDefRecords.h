#pragma once
// The field definitions of group 5: the first walk creates each definition under its
// identifier, the second gives it its type, name, number and picture formats and formula, and
// the project its defaults.
#include <map>

#include "files/earliest/CReadState.h"
#include "files/earliest/CZtxForm.h"
#include "vlx/XChFieldDef.h"

namespace ZTX {

class CFieldDefRecords {
public:
  explicit CFieldDefRecords(CReadState& state) : m_state(state) {}

  void Handle(const CRecord& record);

private:
  bool inList() const;
  LONG identifier(const CRecord& record) const;
  XChFieldDef* current() const;
  void setSchema(LONG schema, LONG owner, LONG members, DWORD flags = 0);
  void typeCode(const CRecord& record);
  void name(const CRecord& record);
  void numberFormat(const CRecord& record);
  void pictureFormat(const CRecord& record);
  void projectDefaults(const CRecord& record);
  void attachFormulas();

  CReadState& m_state;
  XPtr<XChFieldDef> m_current;
  std::map<LONG, XPtr<CZtxForm>> m_formulas;
};

}  // namespace ZTX
