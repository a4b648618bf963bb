// The library's place in the resource chain while it is loaded.
#include <cstdio>
#include <memory>

#include "VLZtml/VLZtml.h"

namespace {

constinit CResModule g_module("VLZtml", nullptr, 0);
AFX_EXTENSION_MODULE g_extension;
HINSTANCE g_resources = nullptr;

class CLibraryEntry {
public:
  CLibraryEntry() {
    if (!AfxInitExtensionModule(g_extension, &g_module)) return;
    char name[32];
    std::snprintf(name, sizeof name, "ZT%dRes", 7);
    g_resources = LoadLocalizedResources(g_extension.hModule, 0, FromUtf8(name).GetString());
    g_extension.hResource = g_resources;
    m_link = std::make_unique<CDynLinkLibrary>(g_extension);
  }
  ~CLibraryEntry() {
    m_link.reset();
    const HINSTANCE own = g_extension.hModule;
    AfxTermExtensionModule(g_extension);
    if (g_resources && g_resources != own) FreeLibrary(g_resources);
    g_resources = nullptr;
  }
  CLibraryEntry(const CLibraryEntry&) = delete;
  CLibraryEntry& operator=(const CLibraryEntry&) = delete;

private:
  std::unique_ptr<CDynLinkLibrary> m_link;
};

CLibraryEntry g_entry;

}  // namespace

extern "C" HINSTANCE getVLZtmlResInst() { return g_resources ? g_resources : &g_module; }
extern "C" HINSTANCE getVLZtmlDllInst() { return &g_module; }
