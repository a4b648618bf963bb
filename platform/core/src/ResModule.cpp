#include "platform/ResModule.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ModuleLibrary.h"
#include "platform/Sync.h"

namespace {

// Never destroyed: libraries unlink while other libraries' static objects are destroyed.
struct CChain {
  CCriticalSection lock;
  HINSTANCE application = nullptr;
  std::vector<AFX_EXTENSION_MODULE*> links;
};

CChain& Chain() {
  static CChain* const chain = new CChain;
  return *chain;
}

void Unlink(AFX_EXTENSION_MODULE* state) {
  CChain& chain = Chain();
  CSingleLock lock(chain.lock);
  std::erase(chain.links, state);
}

// A resource name or type against a table entry's number or text.
bool SameName(LPCWSTR wanted, UINT id, const WCHAR* text) {
  if (IS_INTRESOURCE(wanted)) return !text && reinterpret_cast<uintptr_t>(wanted) == id;
  if (!text) return false;
  const auto lower = [](WCHAR c) { return c >= u'A' && c <= u'Z' ? WCHAR(c - u'A' + u'a') : c; };
  for (; *wanted && lower(*wanted) == lower(*text); ++wanted, ++text) {
  }
  return *wanted == *text;
}

}  // namespace

const ResData* CResModule::FindData(LPCWSTR name, LPCWSTR type) const {
  if (!name || !type) return nullptr;
  const ResData* const end = m_data + m_dataCount;
  const ResData* found = std::find_if(m_data, end, [&](const ResData& d) {
    return SameName(type, d.typeId, d.typeName) && SameName(name, d.id, d.name);
  });
  return found == end ? nullptr : found;
}

bool CResModule::FindString(UINT id, CString& text) const {
  const ResString* const end = m_strings + m_count;
  const ResString* found = std::find_if(m_strings, end, [id](const ResString& s) { return s.id == id; });
  if (found == end) return false;
  text = found->text;
  return true;
}

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE module) {
  if (!module) return false;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = true;
  return true;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) {
  Unlink(&state);
  state = AFX_EXTENSION_MODULE{};
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_state(state) {
  CChain& chain = Chain();
  CSingleLock lock(chain.lock);
  chain.links.push_back(&m_state);
}

CDynLinkLibrary::~CDynLinkLibrary() { Unlink(&m_state); }

CLibraryResources::CLibraryResources(HINSTANCE module, LPCWSTR localisedName) {
  if (!AfxInitExtensionModule(m_state, module)) return;
  m_state.hResource = LoadLocalizedResources(module, 0, localisedName);
  m_link = std::make_unique<CDynLinkLibrary>(m_state);
}

CLibraryResources::~CLibraryResources() {
  m_link.reset();
  const HINSTANCE own = m_state.hModule, localised = m_state.hResource;
  AfxTermExtensionModule(m_state);
  if (localised && localised != own) FreeLibrary(localised);
}

void AfxSetResourceHandle(HINSTANCE module) {
  CChain& chain = Chain();
  CSingleLock lock(chain.lock);
  chain.application = module;
}

HINSTANCE AfxGetResourceHandle() {
  CChain& chain = Chain();
  CSingleLock lock(chain.lock);
  return chain.application;
}

bool AfxLoadString(UINT id, CString& text) {
  CChain& chain = Chain();
  CSingleLock lock(chain.lock);
  if (chain.application && chain.application->FindString(id, text)) return true;
  for (const AFX_EXTENSION_MODULE* state : chain.links)
    for (HINSTANCE module : {state->hResource, state->hModule})
      if (module && module->FindString(id, text)) return true;
  text.Empty();
  return false;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  CChain& chain = Chain();
  CSingleLock lock(chain.lock);
  if (chain.application && chain.application->FindData(name, type)) return chain.application;
  for (const AFX_EXTENSION_MODULE* state : chain.links)
    for (HINSTANCE module : {state->hResource, state->hModule})
      if (module && module->FindData(name, type)) return module;
  return nullptr;
}

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) { return module ? module->FindData(name, type) : nullptr; }

HGLOBAL LoadResource(HMODULE module, HRSRC resource) { return module && resource ? resource->data : nullptr; }

DWORD SizeofResource(HMODULE module, HRSRC resource) { return module && resource ? resource->size : 0; }

const void* LockResource(HGLOBAL loaded) { return loaded; }

namespace {

HINSTANCE LocalizedFrom(void* langRes, HINSTANCE module, DWORD flags, LPCWSTR name) {
  if (!langRes) return module;
  auto* const load = reinterpret_cast<LoadResExtDLLFn>(dlsym(langRes, "LoadResExtDLL"));
  // The module it hands out keeps its own library loaded after this one is closed.
  HINSTANCE const localized = load ? load(module, flags, name) : nullptr;
  dlclose(langRes);
  return localized ? localized : module;
}

}  // namespace

HINSTANCE LoadLocalizedResources(HINSTANCE module, DWORD flags, LPCWSTR name) {
  return LocalizedFrom(LoadModuleLibrary("libLangRes.so"), module, flags, name);
}

HINSTANCE LoadLocalizedResourcesFrom(const char* path, HINSTANCE module, DWORD flags, LPCWSTR name) {
  // A bare name would be looked up along the library search path.
  const bool isPath = path && std::strchr(path, '/');
  return LocalizedFrom(isPath ? dlopen(path, RTLD_NOW | RTLD_LOCAL) : nullptr, module, flags, name);
}

void FreeLibrary(HINSTANCE module) {
  if (module && module->GetLibrary()) dlclose(module->GetLibrary());
}
