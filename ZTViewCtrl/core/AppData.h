#pragma once
// Texts and addresses that are not compiled into the program: the user-interface language, and the
// entries of the application-data file "AppData.ini" of that language (titles, picture files, web
// and mail addresses), with the path, file and registry helpers they use.
//
// The application data lies in the installation's data folder (the value "DataDir" of the
// machine's "Software\Velmora\Zentara 7", else this library's folder), in its language folder
// "AppData/<code>/" when that exists. Paths are joined with "/"; a "\" already in place is kept.
// The helpers live in their own namespace, beside the framework's application data.
#include "platform/CString.h"
#include "platform/Registry.h"

namespace ViewCtrlAppData {

// The language code the localisation library "libLangRes.so" reports; "en" without one.
CString GetCurrentLanguage();
CString GetAppDataFolder();
CString GetAppDataIniPath();
// The entry of the kind in the section "Application Data"; empty for a kind without a key (the
// file is then not read). The picture kinds 2 and 26 name a file in the language folder.
CString GetAppDataString(int kind);
// The mail entry of the kind (514 support, 517 sales) in the section, else in "Default".
CString GetAppDataEntry(const WCHAR* section, int kind);

CString JoinPath(const CString& folder, const CString& name);
bool IsExistingFile(const CString& path);
bool IsExistingFolder(const CString& path);

// The root HKEY_MACHINE_OR_USER opens the key under the machine's hive and then the user's. A key
// that does not open is created only when the request is not read-only.
inline const HKEY HKEY_MACHINE_OR_USER = reinterpret_cast<HKEY>(uintptr_t(0x81000001));
HKEY RegOpenKeyFallback(HKEY root, const WCHAR* subKey, bool readOnly);
LSTATUS RegReadString(HKEY key, const WCHAR* valueName, CString& text);
bool RegGetStringValue(HKEY root, const WCHAR* subKey, const WCHAR* valueName, CString& text);

}  // namespace ViewCtrlAppData
