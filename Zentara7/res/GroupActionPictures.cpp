// The chart rules' group-action pictures, drawn by make-group-action-pictures.py.
#include <array>
#include <span>

#include "res/MainResourceParts.h"

namespace {

#include "GroupActionPictures.inc"

}  // namespace

std::span<const ResData> MainGroupActionPictures() {
  static const auto entries = [] {
    std::array<ResData, std::size(kGroupActionPictureIds)> made{};
    for (size_t i = 0; i < made.size(); ++i)
      made[i] = ResData{2, nullptr, kGroupActionPictureIds[i], nullptr, kGroupActionPictures[i].data(),
                        DWORD(kGroupActionPictures[i].size())};
    return made;
  }();
  return entries;
}
