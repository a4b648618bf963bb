#pragma once
// The Office add-in's registration for Word, Excel, PowerPoint and Visio of the current user, and
// the automatic conversion of MS OrgChart objects to our chart object: plain keys of the user's
// store. Nothing here talks to an Office program; the keys are all there is.
//
// An add-in counts as registered only while its four values are exactly as written here. The
// machine's "Default Office Integration" is applied at a user's first start only: a start whose
// user name cannot be read is not taken for a first one.
#include <array>

#include "platform/CString.h"

class CWinApp;

namespace OfficeAddins {

constexpr int kAppCount = 4;
constexpr const WCHAR* kMachineKey = u"SOFTWARE\\Velmora\\Zentara 7";
constexpr const WCHAR* kMachineDefault = u"Default Office Integration";
constexpr const WCHAR* kOrgChartConvertKey =
    u"Software\\Classes\\CLSID\\{E4C18D40-1CD5-101C-B325-00AA001F3168}\\AutoConvertTo";
constexpr const WCHAR* kChartClassId = u"{F1846B91-7D4B-4451-A35A-23800C29D2E0}";
// The profile section whose value under a user's name says that the user has run the program.
constexpr const WCHAR* kUserProfiles = u"UsrProfiles";

// "Word", "Excel", "PowerPoint", "Visio" by index.
LPCWSTR AppName(int app);
// The add-in's key below HKEY_CURRENT_USER; empty for an index out of range.
CString AddinKey(int app);

// Enabling writes the key's four values anew; disabling removes the key with all below it.
bool RegisterAddin(int app, bool enable);
bool IsAddinRegistered(int app);
// Registers or unregisters the four add-ins, then sets or removes the AutoConvertTo entry.
void Apply(const std::array<bool, kAppCount>& addins, bool convertOrgCharts);
std::array<bool, kAppCount> ReadSwitches();
// When the user has no entry in "UsrProfiles" of the application's profile, registers all four
// add-ins if the machine's default is non-zero, else unregisters them. Nothing for an empty name.
void ApplyFirstRunDefault(const CWinApp* profile, const CString& userName);
// The login name of the user who runs the program; empty when it cannot be read.
CString CurrentUserName();

}  // namespace OfficeAddins
