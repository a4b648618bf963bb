#include "res/MainResources.h"

#include <vector>

#include "res/MainResourceParts.h"

namespace {

#include "res/ProgramIcon.inc"

}  // namespace

HINSTANCE GetMainResources() {
  static const std::vector<ResData> data = [] {
    std::vector<ResData> entries;
    for (auto part : {MainMenuResources(), MainAcceleratorResources(), MainToolbarResources(), MainCursorResources(),
                      MainQuickChartPictures(), MainQuickChartPages(), MainGroupActionPictures()})
      entries.insert(entries.end(), part.begin(), part.end());
    // The main window's icon has the main window's resource id.
    entries.push_back({3, nullptr, 128, nullptr, kProgramIconPng, DWORD(sizeof kProgramIconPng)});
    return entries;
  }();
  static CResModule module("Zentara7Main", MainStrings().data(), MainStrings().size(), data.data(), data.size());
  static CLibraryResources entry(&module, u"ZT7Res");
  [[maybe_unused]] static const bool own = (AfxSetResourceHandle(entry.GetResources()), true);
  return &module;
}
