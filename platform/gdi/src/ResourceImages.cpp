#include "platform/gdi/ResourceImages.h"

namespace {

const ResData* Find(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  if (!module) module = AfxFindResourceHandle(name, type);
  return module ? FindResource(module, name, type) : nullptr;
}

bool Decode(const BYTE* data, DWORD size, QImage& image) {
  return data && size && image.loadFromData(data, int(size), "PNG");
}

}  // namespace

bool LoadResourceImage(HINSTANCE module, LPCWSTR name, LPCWSTR type, QImage& image) {
  const ResData* resource = Find(module, name, type);
  return resource && Decode(resource->data, resource->size, image);
}

HICON LoadIcon(HINSTANCE module, LPCWSTR name) { return LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR); }

HICON LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  QImage picture;
  if (type != IMAGE_ICON || cx < 0 || cy < 0 || !LoadResourceImage(module, name, RT_ICON, picture)) return nullptr;
  const auto side = [flags](int asked, int own) { return asked ? asked : flags & LR_DEFAULTSIZE ? kSystemIconSize : own; };
  const QSize size(side(cx, picture.width()), side(cy, picture.height()));
  if (size != picture.size()) picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return CreateIconFromPicture(picture, true, DWORD(size.width() / 2), DWORD(size.height() / 2));
}

HCURSOR LoadResourceCursor(HINSTANCE module, LPCWSTR name) {
  const ResData* resource = Find(module, name, RT_CURSOR);
  if (!resource || resource->size != sizeof(CURSORRESOURCE)) return nullptr;
  const auto& cursor = *reinterpret_cast<const CURSORRESOURCE*>(resource->data);
  QImage picture;
  if (!Decode(cursor.png, cursor.size, picture) || cursor.xHotspot >= picture.width() ||
      cursor.yHotspot >= picture.height())
    return nullptr;
  return CreateIconFromPicture(picture, false, cursor.xHotspot, cursor.yHotspot);
}
