#pragma once
// The shared record of a text format beside its face: height, weight, colour, alignment and flags.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

class CTextStyle;

namespace vlx {

class CTextFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kTextFmtClass;
  static constexpr LONG kServed = 0x3BE;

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
  // The flags a text style stands for: alignment, italic, underline, strike-out, word wrap.
  static uint16_t flagsOf(const CTextStyle& style);

  int32_t m_height = 0;  // never positive
  uint32_t m_weight = 0;
  uint32_t m_color = 0;
  uint16_t m_flags = 0;
  uint8_t m_wrapMode = 0;
};

}  // namespace vlx
