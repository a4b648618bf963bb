#pragma once
// The shared record of one picture: a local file, an internet address or an image stored in the
// project. It keeps what identifies the picture (a stored image's bytes too, so that the project
// writes them without the image library); its image comes from the project's image provider.
#include <functional>
#include <string>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "vlx/IPUPicture.h"

namespace vlxpu {
class IPUImageProvider;
}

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
  size_t MatchHash() override;
  static size_t PropertyHash(XProperty* property);
  // The image goes back to the provider; the source stays, so the record can come back.
  void DropKey() override;

  // IPUPicture
  LONG GetId() override { return m_key; }
  BYTE GetKind() override { return m_kind; }
  CString GetSourceText() override { return CString(std::u16string_view(m_text)); }
  std::vector<BYTE> GetStoredBytes() override { return m_kind == kStored ? m_bytes : std::vector<BYTE>(); }
  IZtImage* GetImage() override;
  IZtImgMgr* GetImageManager(bool loadAll) override;
  bool GetNaturalSize(double& width, double& height) override;
  LONG GetImageState() override;
  bool FindStored(vlxpu::IPUPicture** out, LONG storageKey) override;
  bool GetDefault(vlxpu::IPUPicture** out) override;
  bool FromText(vlxpu::IPUPicture** out, const WCHAR* text, LONG kind) override;
  bool FromStream(vlxpu::IPUPicture** out, LONG format, IStream* stream, const WCHAR* name) override;
  bool FromBytes(vlxpu::IPUPicture** out, LONG format, LONG length, const void* data, const WCHAR* name) override;
  IZtImgFilter* CollectPicturesInUse(LONG mode, LONG fieldId) override;

  const std::u16string& GetText() const { return m_text; }
  LONG GetStorageKey() const { return m_storageKey; }

  // The record of the user's project equal to a picture: the picture itself when it is already
  // the project's, the project's empty picture for none, else the project's shared copy of it.
  static XPtr<CDataUnknown> Adopt(CDataUnknown& user, vlxpu::IPUPicture* picture);

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  vlxpu::IPUImageProvider* provider() const;
  bool shared(vlxpu::IPUPicture** out, XProperty* property);
  void forEachPicture(const std::function<void(CPictureUrl&)>& visit);

  uint8_t m_kind = kNone;
  uint8_t m_format = 0;
  LONG m_storageKey = 0;      // kind 3: the copy in the provider's picture storage, once made
  std::vector<BYTE> m_bytes;  // kind 3: the stored image
  std::u16string m_text;      // the path, the address, or the stored image's name
};

}  // namespace vlx
