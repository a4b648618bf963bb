#pragma once
// Resources compiled into each module, in place of a module's resource section, and the chain in
// which libraries look them up. A library that loads links its extension-module record into the
// chain; a text is searched in each linked library's resource module (a localised one when it was
// loaded) and then in the library itself, in the order the libraries linked.
#include <cstddef>

#include "platform/CString.h"
#include "platform/Types.h"

struct ResString {
  UINT id;
  const WCHAR* text;
};

// The compiled-in resources of one module.
class CResModule {
public:
  constexpr CResModule(const char* name, const ResString* strings, std::size_t count)
      : m_name(name), m_strings(strings), m_count(count) {}
  CResModule(const CResModule&) = delete;
  CResModule& operator=(const CResModule&) = delete;

  const char* GetName() const { return m_name; }
  bool FindString(UINT id, CString& text) const;
  // A module that lives in a library loaded at run time keeps that library's handle, which
  // FreeLibrary closes.
  void SetLibrary(void* library) { m_library = library; }
  void* GetLibrary() const { return m_library; }

private:
  const char* m_name;
  const ResString* m_strings;
  std::size_t m_count;
  void* m_library = nullptr;
};

using HINSTANCE = CResModule*;
using HMODULE = CResModule*;

// A library's record in the chain: its own module and the module its resources come from.
struct AFX_EXTENSION_MODULE {
  bool bInitialized = false;
  HINSTANCE hModule = nullptr;
  HINSTANCE hResource = nullptr;
};

// Records the library's module as its own resource module; false without a module.
bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE module);
// Takes the library out of the chain; its record is cleared.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Links a library's record into the chain for the lifetime of this object.
class CDynLinkLibrary {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

private:
  AFX_EXTENSION_MODULE& m_state;
};

// The text of a string id from the chain; false, with the text emptied, when no library has it.
bool AfxLoadString(UINT id, CString& text);

// The module a library takes its resources from: the localisation library "libLangRes.so" is
// asked through its LoadResExtDLL(module, flags, name); without that library, without the
// function, or when it finds no localised module, the given module.
HINSTANCE LoadLocalizedResources(HINSTANCE module, DWORD flags, LPCWSTR name);
// The same with the localisation library given by its file.
HINSTANCE LoadLocalizedResourcesFrom(const char* library, HINSTANCE module, DWORD flags, LPCWSTR name);
// The function a localisation library exports under the name "LoadResExtDLL".
using LoadResExtDLLFn = HINSTANCE (*)(HINSTANCE module, DWORD flags, LPCWSTR name);

// Closes the library of a module loaded at run time; a compiled-in module is left alone.
void FreeLibrary(HINSTANCE module);
