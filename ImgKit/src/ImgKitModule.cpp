// ImgKit's strings and pictures and its place in the resource chain while the library is loaded.
#include <cstdio>
#include <memory>

#include "ImgKitResources.h"
#include "ImgPlaceholders.h"

namespace {

// The texts of the picture load and save statuses.
constexpr ResString kStrings[] = {
    {8003, u"Okay"},
    {8004, u"Generic Error"},
    {8005, u"Invalid Parameter"},
    {8006, u"Out Of Memory"},
    {8007, u"Object Busy"},
    {8008, u"Insufficient Buffer"},
    {8009, u"Not implemented"},
    {8010, u"Win32 Error"},
    {8011, u"Wrong State"},
    {8012, u"Aborted"},
    {8013, u"File Not Found"},
    {8014, u"Value Overflow"},
    {8015, u"Access Denied"},
    {8016, u"Unknown Image Format"},
    {8017, u"Font Family Not Found"},
    {8019, u"Not True Type Font"},
    {8020, u"Unsupported GdiPlus Version"},
    {8021, u"Not GdiPlus Initialized"},
    {8022, u"Property Not Found"},
    {8023, u"Property Not Supported"},
};

#include "ImgKitIcons.inc"

constexpr ResData kData[] = {
    {0, imgkit::kPlaceholderType, imgkit::kPendingId, nullptr, kPendingPng, kPendingPng_len},
    {0, imgkit::kPlaceholderType, imgkit::kFailedId, nullptr, kFailedPng, kFailedPng_len},
};

constinit CResModule g_imgKitModule("ImgKit", kStrings, sizeof kStrings / sizeof kStrings[0], kData,
                                    sizeof kData / sizeof kData[0]);
AFX_EXTENSION_MODULE g_extension;
HINSTANCE g_resources = nullptr;

class CImgKitEntry {
public:
  CImgKitEntry() {
    if (!AfxInitExtensionModule(g_extension, &g_imgKitModule)) return;
    char name[260];
    std::snprintf(name, sizeof name, "ZT%dRes", 7);
    g_resources = LoadLocalizedResources(g_extension.hModule, 0, FromUtf8(name).GetString());
    g_extension.hResource = g_resources;
    m_link = std::make_unique<CDynLinkLibrary>(g_extension);
  }
  ~CImgKitEntry() {
    m_link.reset();
    const HINSTANCE own = g_extension.hModule;
    AfxTermExtensionModule(g_extension);
    if (g_resources && g_resources != own) FreeLibrary(g_resources);
    g_resources = nullptr;
  }
  CImgKitEntry(const CImgKitEntry&) = delete;
  CImgKitEntry& operator=(const CImgKitEntry&) = delete;

private:
  std::unique_ptr<CDynLinkLibrary> m_link;
};

CImgKitEntry g_entry;

}  // namespace

HINSTANCE getImgKitResHinstance() { return g_resources; }
