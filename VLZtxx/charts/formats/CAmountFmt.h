#pragma once
// The shared number format of amounts.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "charts/formats/CNumberFields.h"

namespace vlx {

class CAmountFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kAmountFmtClass;
  static constexpr LONG kServed = 0x7F;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

  CNumberFields m_fields;
};

}  // namespace vlx
