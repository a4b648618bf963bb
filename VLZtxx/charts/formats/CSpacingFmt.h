#pragma once
// The shared record of the spacing around and between boxes.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CSpacingFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kSpacingFmtClass;
  static constexpr LONG kServed = 0x0F;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  double m_spacing[4] = {0.0, 0.0, 0.0, 0.0};  // top, bottom, horizontal, vertical
};

}  // namespace vlx
