// The Quick Chart panel's pictures, drawn by make-quickchart-pictures.py.
#include <array>
#include <span>

#include "res/MainResourceParts.h"

namespace {

#include "QuickChartPictures.inc"

}  // namespace

std::span<const ResData> MainQuickChartPictures() {
  static const auto entries = [] {
    std::array<ResData, std::size(kQuickChartPictureIds)> made{};
    for (size_t i = 0; i < made.size(); ++i)
      made[i] = ResData{2, nullptr, kQuickChartPictureIds[i], nullptr, kQuickChartPictures[i].data(),
                        DWORD(kQuickChartPictures[i].size())};
    return made;
  }();
  return entries;
}
