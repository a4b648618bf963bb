#pragma once
// The shared shadow record of a box, line, text or picture.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CShadow : public CDataCached {
public:
  static constexpr LONG kClassId = kShadowFmtClass;
  static constexpr LONG kServed = 0x3F;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;
  size_t MatchHash() override;
  static size_t PropertyHash(XProperty* property);

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  void reset();

  uint8_t m_style = 0;
  uint8_t m_direction = 0;
  uint32_t m_color = 0;
  uint32_t m_hilite = 0xFFFFFF;
  double m_dx = 1.0 / 18.0;
  double m_dy = 1.0 / 18.0;
};

}  // namespace vlx
