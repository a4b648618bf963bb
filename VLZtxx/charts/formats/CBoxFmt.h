#pragma once
// The shared box-frame record: shape and border of a box or the frame of a picture.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CBoxFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kBoxFmtClass;
  static constexpr LONG kServed = 0x1D;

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
  uint8_t m_shape = 1;
  uint32_t m_border = 0;
  uint32_t m_borderColor = 0;
  int32_t m_pen = 0;
};

}  // namespace vlx
