#pragma once
// The shared font-face record: face name and character set of a text.
#include <algorithm>
#include <string>

#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CLogFont : public CDataCached {
public:
  static constexpr LONG kClassId = kFontFmtClass;
  static constexpr LONG kServed = 0x041;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;
  size_t MatchHash() override;
  static size_t PropertyHash(XProperty* property);
  const std::u16string& FaceName() const { return m_face; }

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  std::u16string m_face;
  uint8_t m_charSet = 0;
};

}  // namespace vlx
