#pragma once
// The shared placement of a picture: by rectangle, by size or both, its aspect and alignment.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CPictureFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kPictureFmtClass;
  static constexpr LONG kServed = 0x0E;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  // The placement mode of the flags, or -1 without mode bits.
  int32_t mode() const;

  uint16_t m_flags = 0;
  double m_size[2] = {};
  double m_rect[4] = {};  // left, top, right, bottom
};

}  // namespace vlx
