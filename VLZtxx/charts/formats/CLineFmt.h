#pragma once
// The shared line record: pen, colour, width and diagonal direction of a line.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

class CLineStyle;

namespace vlx {

class CLineFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kLineFmtClass;
  static constexpr LONG kServed = 0x0F;
  static constexpr LONG kNoPen = 5;
  static constexpr double kHairWidth = 1.0 / 72.0;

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
  static int32_t cleanPen(int32_t pen) { return pen & ~0xF00; }
  void setPen(int32_t pen);

  int32_t m_pen = 0;
  uint32_t m_color = 0;
  double m_width = 0.0;
  uint8_t m_direction = 0;
};

}  // namespace vlx
