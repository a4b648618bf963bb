#include "wizard/photos/CPictureAssignment.h"

#include <algorithm>

#include "ImgKit/IZtImage.h"

namespace PhotoManager {

namespace {

constexpr LONG kFileSource = 1, kAddressSource = 2;

// The last part of a path or an address, by either separator.
CString BaseName(const CString& source) {
  const int slash = std::max(source.ReverseFind(u'/'), source.ReverseFind(u'\\'));
  return source.Mid(slash + 1);
}

}  // namespace

CPictureAssignment::CPictureAssignment(vlxpu::IPUPicture* current, IZtImage* image, bool embedded)
    : picture(current), embed(embedded) {
  if (!current || !image) return;
  const CString path = image->getPath();
  source.SetString(path.GetString());
  XPtr<vlxpu::IPUPicture> made;
  if (embed) {
    EImgType type = IMG_UNKNOWN;
    IStream* data = image->getStream(type, true);
    if (!data) return;
    current->FromStream(&made, LONG(type), data, BaseName(path).GetString());
    data->Release();
  } else {
    current->FromText(&made, path.GetString(), image->getSourceKind() == IMG_SOURCE_URL ? kAddressSource : kFileSource);
  }
  if (!made) return;
  picture = made;
  assigned = true;
}

}  // namespace PhotoManager
