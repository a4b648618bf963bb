#pragma once
// The shared record of one arrow end of a line.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

class CArrowStyle;

namespace vlx {

class CArrowFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kArrowFmtClass;
  static constexpr LONG kStartArrow = 0x10;
  static constexpr LONG kEndArrow = 0x20;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  // The arrow of the property that the record stands for: the start arrow when asked, else the end.
  static CArrowStyle* chosen(XProperty* property);
  void fill(CArrowStyle& arrow) const;

  uint8_t m_present = 0;
  double m_sizes[3] = {0.0, 0.0, 0.0};  // height, length, offset
};

}  // namespace vlx
