#include "res/MainResources.h"

#include <vector>

#include "res/MainResourceParts.h"

HINSTANCE GetMainResources() {
  static const std::vector<ResData> data = [] {
    std::vector<ResData> entries;
    for (auto part : {MainMenuResources(), MainAcceleratorResources(), MainToolbarResources(), MainCursorResources()})
      entries.insert(entries.end(), part.begin(), part.end());
    return entries;
  }();
  static CResModule module("Zentara7Main", MainStrings().data(), MainStrings().size(), data.data(), data.size());
  static CLibraryResources entry(&module, u"ZT7Res");
  [[maybe_unused]] static const bool own = (AfxSetResourceHandle(entry.GetResources()), true);
  return &module;
}
