#pragma once
// The shared record of one picture: a local file, an internet address or an image stored in the
// project. It keeps what identifies the picture; loading it is the image library's business.
// The bytes of a stored image stay with the record until the project's picture storage is
// reachable from this library.
#include <string>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "vlx/IPUPicture.h"

namespace vlx {

class CPictureUrl : public vlxpu::IPUPicture, public CDataCached {
public:
  static constexpr LONG kClassId = kPictureUrlClass;
  static constexpr LONG kServed = 0x01;
  static constexpr LONG kAlreadyFilled = 200;
  enum EKind : uint8_t { kNone = 0, kFile = 1, kUrl = 2, kStored = 3 };

  using CDataCached::CDataCached;

  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return !m_text.empty(); }
  CString GetName() override { return CString(std::u16string_view(m_text)); }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;

  uint8_t GetKind() const { return m_kind; }
  const std::u16string& GetText() const { return m_text; }

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  uint8_t m_kind = kNone;
  uint8_t m_format = 0;
  std::vector<BYTE> m_bytes;  // kind 3: the stored image
  std::u16string m_text;      // the path, the address, or the stored image's name
};

}  // namespace vlx
