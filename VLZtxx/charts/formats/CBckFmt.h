#pragma once
// The shared fill record: none, solid, gradient, texture or picture. Textures and pictures
// refer to a picture record and a placement record of the same project.
#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "vlx/IPUPicture.h"

class CBackground;

namespace vlx {

class CBckFmt : public CDataCached {
public:
  static constexpr LONG kClassId = kBckFmtClass;

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;
  size_t MatchHash() override;
  static size_t PropertyHash(XProperty* property);
  void Enumerate(XAction* visitor) override;
  // A texture or picture fill takes the mapper's picture; its placement stays.
  void Recache(XRecache* mapper) override;

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  uint8_t kind() const { return m_kind & 0x3F; }
  bool refersToRecords() const { return kind() == 3 || kind() == 4; }
  void fill(CBackground& group);
  void take(const CBackground& group);
  void resetTo(uint8_t kindByte);
  // The project's record of the class and key, or null.
  XPtr<CDataUnknown> recordOf(LONG classId, LONG key);
  // The placement record for picture flags and a size.
  XPtr<CDataUnknown> placementFor(DWORD imageFlags, std::pair<double, double> size);

  uint8_t m_kind = 0;
  uint32_t m_color = 0xFF000000;
  uint32_t m_first = 0;   // gradient settings
  uint32_t m_second = 0;  // second gradient colour
  XPtr<CDataUnknown> m_picture;
  XPtr<CDataUnknown> m_placement;
};

}  // namespace vlx
