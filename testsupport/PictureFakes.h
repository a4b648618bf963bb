#pragma once
// Stand-ins for the image library behind the engine's picture interfaces: a picture that answers
// nothing, and an image provider whose images are plain records of what was asked.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vlx/IPUImageProvider.h"
#include "vlx/IPUPicture.h"
#include "vlx/XObj.h"

namespace picturefakes {

class CNullPicture : public vlxpu::IPUPicture, public vlx::CObj {
public:
  LONG GetId() override { return 0; }
  BYTE GetKind() override { return 0; }
  CString GetSourceText() override { return CString(); }
  std::vector<BYTE> GetStoredBytes() override { return {}; }
  IZtImage* GetImage() override { return nullptr; }
  IZtImgMgr* GetImageManager(bool) override { return nullptr; }
  bool GetNaturalSize(double& width, double& height) override { return width = height = 0, false; }
  LONG GetImageState() override { return -1; }
  bool FindStored(vlxpu::IPUPicture** out, LONG) override { return XNoInterface(out); }
  bool GetDefault(vlxpu::IPUPicture** out) override { return XNoInterface(out); }
  bool FromText(vlxpu::IPUPicture** out, const WCHAR*, LONG) override { return XNoInterface(out); }
  bool FromStream(vlxpu::IPUPicture** out, LONG, IStream*, const WCHAR*) override { return XNoInterface(out); }
  bool FromBytes(vlxpu::IPUPicture** out, LONG, LONG, const void*, const WCHAR*) override { return XNoInterface(out); }
  IZtImgFilter* CollectPicturesInUse(LONG, LONG) override { return nullptr; }
};

// One image of the fake provider; the engine sees it only as a handle.
struct CFakeImage {
  std::u16string source;  // the path or address; empty for a stored image
  LONG storageKey = 0;
  LONG format = 0;
  bool released = false;
};

// The test owns the provider; the project's Release only counts.
class CFakeImageProvider : public vlxpu::IPUImageProvider {
public:
  IZtImage* GetLocalImage(const WCHAR* path) override { return handle(imageOf(u"file:" + std::u16string(path), path)); }
  IZtImage* GetURLImage(const WCHAR* url) override { return handle(imageOf(u"url:" + std::u16string(url), url)); }
  LONG StoreImage(const void* data, DWORD length) override {
    if (failStore) return 0;
    const auto* bytes = static_cast<const BYTE*>(data);
    stored[++lastKey] = std::vector<BYTE>(bytes, bytes + length);
    return lastKey;
  }
  IZtImage* GetStoredImage(LONG storageKey, LONG format) override {
    if (!stored.count(storageKey)) return nullptr;
    CFakeImage& image = imageOf(u"stored:" + std::u16string(1, char16_t(storageKey)), u"");
    image.storageKey = storageKey;
    image.format = format;
    return handle(image);
  }
  void ReleaseImage(IZtImage* image) override {
    CFakeImage* own = Of(image);
    own->released = true;
    if (own->storageKey) stored.erase(own->storageKey);
    ++releasedImages;
  }
  bool GetNaturalSize(IZtImage* image, double& width, double& height) override {
    const auto it = sizes.find(Of(image)->source);
    if (it == sizes.end()) return width = height = 0, false;
    std::tie(width, height) = it->second;
    return true;
  }
  LONG GetImageState(IZtImage* image) override { return Of(image)->released ? 5 : 0; }
  void EnableDownload(bool enable) override { downloads = enable; }
  void SetNotify(vlxpu::IPUDownloadNotify* sink) override { notify = sink; }
  IZtImgMgr* GetImgMgr() override { return nullptr; }
  void Release() override { ++releases; }
  // The bytes the test gave for the source; addresses only while downloads are enabled.
  bool GetImageBytes(IZtImage* image, std::vector<BYTE>& bytes, LONG& format) override {
    const CFakeImage* own = Of(image);
    const auto it = contents.find(own->source);
    const bool address = own->source.find(u"://") != std::u16string::npos;
    if (it == contents.end() || (address && !downloads)) return bytes.clear(), format = 0, false;
    std::tie(format, bytes) = it->second;
    return true;
  }

  // Any image in the formats the test gave an encoding for.
  bool EncodeImage(IZtImage* image, LONG format, std::vector<BYTE>& bytes) override {
    const auto it = encodings.find(format);
    if (!image || it == encodings.end()) return bytes.clear(), false;
    bytes = it->second;
    return true;
  }

  static CFakeImage* Of(IZtImage* image) { return reinterpret_cast<CFakeImage*>(image); }

  std::map<std::u16string, std::pair<double, double>> sizes;  // natural sizes by source
  std::map<std::u16string, std::pair<LONG, std::vector<BYTE>>> contents;  // format and bytes by source
  std::map<LONG, std::vector<BYTE>> stored;
  std::map<LONG, std::vector<BYTE>> encodings;  // what EncodeImage gives, by format
  std::map<std::u16string, std::unique_ptr<CFakeImage>> images;
  vlxpu::IPUDownloadNotify* notify = nullptr;
  bool downloads = true;
  bool failStore = false;
  LONG lastKey = 0;
  int releasedImages = 0;
  int releases = 0;

private:
  CFakeImage& imageOf(const std::u16string& key, const std::u16string& source) {
    auto& slot = images[key];
    if (!slot) slot = std::make_unique<CFakeImage>(CFakeImage{source});
    return *slot;
  }
  static IZtImage* handle(CFakeImage& image) { return reinterpret_cast<IZtImage*>(&image); }
};

}  // namespace picturefakes
