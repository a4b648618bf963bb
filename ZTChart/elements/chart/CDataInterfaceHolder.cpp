#include "ZTChart/elements/chart/CDataInterfaceHolder.h"

#include <dlfcn.h>

#include "platform/ModuleLibrary.h"

namespace {

// Another handle on a library already loaded, so that each owning holder frees its own.
void* ShareModule(void* module) {
  Dl_info info{};
  void* symbol = module ? GetModuleSymbol(module, "CreateDataInterface") : nullptr;
  if (!symbol || !dladdr(symbol, &info) || !info.dli_fname) return nullptr;
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
}

}  // namespace

CDataInterfaceHolder::CDataInterfaceHolder(XProject* project, const WCHAR* outputPath, ILocalProgress* local,
                                           IGlobalProgress* global, bool publishing) {
  m_module = LoadModuleLibrary(kLibraryName);
  auto create = reinterpret_cast<CreateDataInterfaceFn>(GetModuleSymbol(m_module, "CreateDataInterface"));
  if (create) m_interface = create(project, outputPath, local, global, publishing);
  m_owning = true;
  if (!m_interface) Reset();
}

CDataInterfaceHolder::CDataInterfaceHolder(IZTPubAdvancedDataInterface* self, void* module, bool owning)
    : m_interface(self), m_module(module), m_owning(owning) {}

CDataInterfaceHolder::CDataInterfaceHolder(const CDataInterfaceHolder& other) { *this = other; }

CDataInterfaceHolder& CDataInterfaceHolder::operator=(const CDataInterfaceHolder& other) {
  if (this == &other) return *this;
  Reset();
  if (!other.m_interface) return *this;
  other.m_interface->AddRef();
  m_interface = other.m_interface;
  m_module = ShareModule(other.m_module);
  m_owning = true;
  return *this;
}

CDataInterfaceHolder::~CDataInterfaceHolder() { Reset(); }

void CDataInterfaceHolder::UpdateInterface() {
  if (m_interface) m_interface->Prepare();
}

void CDataInterfaceHolder::Clear() {
  m_interface = nullptr;
  m_module = nullptr;
  m_owning = false;
}

void CDataInterfaceHolder::Reset() {
  if (m_owning) {
    if (m_interface) m_interface->Release();
    FreeModuleLibrary(m_module);
  }
  Clear();
}
