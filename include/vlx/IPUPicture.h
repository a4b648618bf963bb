#pragma once
// The picture interface of the chart model's picture objects (in the engine, the project's shared
// picture records). A picture names its source; its image comes from the project's image
// provider and is handed on as the image library's object, which the engine never looks into.
#include <vector>

#include "platform/CString.h"
#include "platform/Stream.h"
#include "platform/Types.h"
#include "vlx/XObj.h"

class IZtImage;
class IZtImgFilter;
class IZtImgMgr;

namespace vlxpu {

class IPUPicture : public virtual vlx::XObj {
public:
  // The record's id; 0 for the project's empty picture.
  virtual LONG GetId() = 0;
  // 0 none, 1 a file, 2 an address, 3 bytes stored in the project.
  virtual BYTE GetKind() = 0;
  // The path of a file, the address, or the name of stored bytes.
  virtual CString GetSourceText() = 0;
  // The bytes of a stored picture; empty for the other kinds.
  virtual std::vector<BYTE> GetStoredBytes() = 0;
  // The image of the source, made by the project's image provider on first need; null without a
  // source or a provider.
  virtual IZtImage* GetImage() = 0;
  // The image library's manager behind the provider, or null; with loadAll every picture of the
  // project asks for its image first.
  virtual IZtImgMgr* GetImageManager(bool loadAll) = 0;
  // The image's natural size in inches; false (and 0 by 0) when it is not known.
  virtual bool GetNaturalSize(double& width, double& height) = 0;
  // The image's state as the image library numbers it; -1 without an image.
  virtual LONG GetImageState() = 0;
  // The project's stored picture under a storage key.
  virtual bool FindStored(IPUPicture** out, LONG storageKey) = 0;
  // The project's empty picture (id 0).
  virtual bool GetDefault(IPUPicture** out) = 0;
  // The project's shared picture of a file path (kind 1) or an address (kind 2).
  virtual bool FromText(IPUPicture** out, const WCHAR* text, LONG kind) = 0;
  // The project's shared stored picture of the bytes from the stream's position to its end.
  virtual bool FromStream(IPUPicture** out, LONG format, IStream* stream, const WCHAR* name) = 0;
  virtual bool FromBytes(IPUPicture** out, LONG format, LONG length, const void* data, const WCHAR* name) = 0;
  // A new filter over the images of the project's pictures in use, for the image manager, which
  // owns it: mode 0 all, 1 the values of picture field fieldId (-1: of every picture field),
  // 2 texture fills, 3 picture fills and picture drawings. It always takes the null image; its
  // release drops the format records the project no longer uses. Null without a project.
  virtual IZtImgFilter* CollectPicturesInUse(LONG mode, LONG fieldId) = 0;
};

}  // namespace vlxpu
