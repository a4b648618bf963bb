#pragma once
// The shared format of money values: a number format with the currency symbol and its place.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "charts/formats/CNumberFields.h"

namespace vlx {

class CMoneyFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kMoneyFmtClass;
  static constexpr LONG kServed = 0x1FF;
  static constexpr LONG kSymbolLength = 7;

  CMoneyFmt(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

  CNumberFields m_fields;
  int16_t m_positive = 0;
  WCHAR m_symbol[kSymbolLength] = {u'$'};
};

}  // namespace vlx
