#include "platform/gdi/ResourceImages.h"

#include <algorithm>
#include <vector>

namespace {

const ResData* Find(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  if (!module) module = AfxFindResourceHandle(name, type);
  return module ? FindResource(module, name, type) : nullptr;
}

bool Decode(const BYTE* data, DWORD size, QImage& image) {
  return data && size && image.loadFromData(data, int(size), "PNG");
}

struct Picture {
  const BYTE* data;
  DWORD size;
};

// The PNG files one after the other in a resource, each up to its end chunk; what follows a
// malformed one is left out. Without a PNG signature the whole resource is one picture.
std::vector<Picture> Pictures(const ResData& resource) {
  static constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Picture> pictures;
  const BYTE* data = resource.data;
  const DWORD size = resource.size;
  DWORD at = 0;
  while (data && size - at >= 8 && std::equal(kSignature, kSignature + 8, data + at)) {
    DWORD next = at + 8;
    bool ended = false;
    while (!ended && size - next >= 12) {
      const DWORD length = DWORD(data[next]) << 24 | DWORD(data[next + 1]) << 16 | DWORD(data[next + 2]) << 8 | data[next + 3];
      if (length > size - next - 12) break;
      ended = std::equal(data + next + 4, data + next + 8, reinterpret_cast<const BYTE*>("IEND"));
      next += 12 + length;
    }
    if (!ended) break;
    pictures.push_back({data + at, next - at});
    at = next;
  }
  if (pictures.empty() && data && size) pictures.push_back({data, size});
  return pictures;
}

}  // namespace

bool LoadResourceImage(HINSTANCE module, LPCWSTR name, LPCWSTR type, QImage& image) {
  const ResData* resource = Find(module, name, type);
  if (!resource) return false;
  const std::vector<Picture> pictures = Pictures(*resource);
  return !pictures.empty() && Decode(pictures.front().data, pictures.front().size, image);
}

HICON LoadIcon(HINSTANCE module, LPCWSTR name) { return LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR); }

HICON LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  QImage picture;
  if (type != IMAGE_ICON || cx < 0 || cy < 0 || !LoadResourceImage(module, name, RT_ICON, picture)) return nullptr;
  const auto side = [flags](int asked, int own) { return asked ? asked : flags & LR_DEFAULTSIZE ? kSystemIconSize : own; };
  const QSize size(side(cx, picture.width()), side(cy, picture.height()));
  // An icon drawn at several sizes gives the picture of the asked size unscaled.
  if (size != picture.size()) {
    for (const Picture& each : Pictures(*Find(module, name, RT_ICON))) {
      QImage other;
      if (Decode(each.data, each.size, other) && other.size() == size) {
        picture = other;
        break;
      }
    }
  }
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
