#include "objects/core/ModuleEntry.h"

#include <cstdio>
#include <memory>

#include "objects/core/EngineStrings.h"
#include "objects/properties/LoadOrder.h"

namespace {

AFX_EXTENSION_MODULE g_extension;
HINSTANCE g_resources = nullptr;

// What the library does when it is loaded and unloaded.
class CModuleEntry {
public:
  CModuleEntry() {
    if (!AfxInitExtensionModule(g_extension, &vlx::g_engineModule)) return;
    g_resources = LoadLocalizedResources(g_extension.hModule, 0, ResourceLibraryName().GetString());
    g_extension.hResource = g_resources;
    m_link = std::make_unique<CDynLinkLibrary>(g_extension);
  }

  ~CModuleEntry() {
    m_link.reset();
    const HINSTANCE own = g_extension.hModule;
    AfxTermExtensionModule(g_extension);
    if (g_resources && g_resources != own) FreeLibrary(g_resources);
    g_resources = nullptr;
  }

  CModuleEntry(const CModuleEntry&) = delete;
  CModuleEntry& operator=(const CModuleEntry&) = delete;

private:
  // The base name of the engine's localised resource library.
  static CString ResourceLibraryName() {
    char name[260];
    std::snprintf(name, sizeof name, "ZT%dRes", 7);
    return FromUtf8(name);
  }

  std::unique_ptr<CDynLinkLibrary> m_link;
};

CModuleEntry g_entry VLX_LOAD_STEP(vlx::load::kModuleEntry);

}  // namespace

HINSTANCE getVLZtxxResInst() { return g_resources; }

HINSTANCE getVLZtxxDllInst() { return g_extension.hModule; }
