#pragma once
// Resources compiled into each module, in place of a module's resource section, and the chain in
// which libraries look them up. A library that loads links its extension-module record into the
// chain; a text is searched in each linked library's resource module (a localised one when it was
// loaded) and then in the library itself, in the order the libraries linked. Binary resources
// (pictures) are found the same way, by name or numeric id within a type name or numeric type.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

struct ResString {
  UINT id;
  const WCHAR* text;
};

// Integer resource names: a number below 0x10000 carried in the name pointer.
inline LPCWSTR MAKEINTRESOURCEW(UINT id) { return reinterpret_cast<LPCWSTR>(uintptr_t(WORD(id))); }
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
inline LPCWSTR MAKEINTRESOURCE(UINT id) { return MAKEINTRESOURCEW(id); }
inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(1), RT_BITMAP = MAKEINTRESOURCEW(2), RT_ICON = MAKEINTRESOURCEW(3),
                     RT_RCDATA = MAKEINTRESOURCEW(10), RT_GROUP_ICON = MAKEINTRESOURCEW(14);

// One binary resource: its type and name are texts, or numbers when the text is null.
struct ResData {
  UINT typeId;
  const WCHAR* typeName;
  UINT id;
  const WCHAR* name;
  const BYTE* data;
  DWORD size;
};

// The compiled-in resources of one module.
class CResModule {
public:
  constexpr CResModule(const char* name, const ResString* strings, std::size_t count, const ResData* data = nullptr,
                       std::size_t dataCount = 0)
      : m_name(name), m_strings(strings), m_count(count), m_data(data), m_dataCount(dataCount) {}
  CResModule(const CResModule&) = delete;
  CResModule& operator=(const CResModule&) = delete;

  const char* GetName() const { return m_name; }
  bool FindString(UINT id, CString& text) const;
  // Names and type names compare without regard to ASCII case; null when the module lacks it.
  const ResData* FindData(LPCWSTR name, LPCWSTR type) const;
  // A module that lives in a library loaded at run time keeps that library's handle, which
  // FreeLibrary closes.
  void SetLibrary(void* library) { m_library = library; }
  void* GetLibrary() const { return m_library; }

private:
  const char* m_name;
  const ResString* m_strings;
  std::size_t m_count;
  const ResData* m_data;
  std::size_t m_dataCount;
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

// A library's place in the chain while it is loaded: its own module, and in front of it the
// localised module that the localisation library gives for the name (see LoadLocalizedResources).
class CLibraryResources {
public:
  CLibraryResources(HINSTANCE module, LPCWSTR localisedName);
  ~CLibraryResources();
  CLibraryResources(const CLibraryResources&) = delete;
  CLibraryResources& operator=(const CLibraryResources&) = delete;

  // The localised module, or the library's own without one.
  HINSTANCE GetResources() const { return m_state.hResource; }

private:
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_link;
};

// The program's own resources, searched before the libraries' chain so that no library's ids
// shadow the program's; null until the program sets them.
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetResourceHandle();

// The text of a string id from the program's resources or the chain; false, with the text emptied, when no library has it.
bool AfxLoadString(UINT id, CString& text);

// The program's module or the first module along the chain that has the resource; null when none has it.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// A module's binary resources. The data is compiled in: loading and locking hand out its bytes,
// which stay valid while the module is loaded.
using HRSRC = const ResData*;
using HGLOBAL = const void*;
HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);

// The module a library takes its resources from: the localisation library "libLangRes.so" of the
// program's own folder (never one found along the library search path) is asked through its
// LoadResExtDLL(module, flags, name); without that library, without the function, or when it
// finds no localised module, the given module.
HINSTANCE LoadLocalizedResources(HINSTANCE module, DWORD flags, LPCWSTR name);
// The same with the localisation library given by its path; a name without a folder loads nothing.
HINSTANCE LoadLocalizedResourcesFrom(const char* path, HINSTANCE module, DWORD flags, LPCWSTR name);
// The function a localisation library exports under the name "LoadResExtDLL".
using LoadResExtDLLFn = HINSTANCE (*)(HINSTANCE module, DWORD flags, LPCWSTR name);

// Closes the library of a module loaded at run time; a compiled-in module is left alone.
void FreeLibrary(HINSTANCE module);
