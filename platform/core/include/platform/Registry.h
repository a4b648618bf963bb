#pragma once
// The registry: keys and typed values in files, one per hive, in the text form of RegistryHive.h.
// The user's hive is "user.reg" in the folder that ZT_REGISTRY_ROOT names, by default
// $XDG_CONFIG_HOME/Zentara7/registry. The machine's hive is read-only: "machine.reg" in that same
// folder when ZT_REGISTRY_ROOT is set (a test root), else /etc/zentara7/machine.reg.
//
// Each change is written at once: under an advisory lock the file is read again, changed and
// replaced through a temporary file, so that other processes see either the old or the new file
// and a failed write leaves the old one. Reading never creates a key or a file. A damaged file
// gives an empty hive (so every caller takes its defaults) with a warning on stderr; the next
// write moves the damaged file aside to "<file>.damaged" before it writes a new one.
#include <string>

#include "platform/RegistryHive.h"
#include "platform/Types.h"

// The folder of the user's hive, as the environment names it.
std::string RegistryFolder();

struct RegKeyHandle;
using HKEY = RegKeyHandle*;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

using LSTATUS = LONG;
using REGSAM = DWORD;
constexpr LSTATUS ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_INVALID_HANDLE = 6,
                  ERROR_WRITE_FAULT = 29, ERROR_INVALID_PARAMETER = 87, ERROR_MORE_DATA = 234,
                  ERROR_NO_MORE_ITEMS = 259;
constexpr REGSAM KEY_QUERY_VALUE = 0x0001, KEY_SET_VALUE = 0x0002, KEY_CREATE_SUB_KEY = 0x0004,
                 KEY_ENUMERATE_SUB_KEYS = 0x0008, KEY_READ = 0x20019, KEY_WRITE = 0x20006, KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key; ERROR_FILE_NOT_FOUND when there is none.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Opens the key, creating it and the keys above it when missing; ERROR_ACCESS_DENIED in the machine hive.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                        void* security, HKEY* result, DWORD* disposition);
LSTATUS RegCloseKey(HKEY key);
// With `data` null only the type and size are given; ERROR_MORE_DATA, with the size needed, when
// the buffer is too small.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Sets several values of the key in one change, so that a reader sees either all of them or none.
LSTATUS RegSetValuesW(HKEY key, const std::vector<CRegHive::Value>& values);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name);
// Removes the key with everything below it.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// The name of the index-th key below the key, in name order; `nameLength` counts units without
// the terminator on return and holds the buffer's size on entry.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved = nullptr,
                      LPWSTR keyClass = nullptr, DWORD* classLength = nullptr, void* lastWrite = nullptr);
