#pragma once
// The user service over the system's account data: the current user's name from the passwd
// entry. Hosts without a user service of their own use it; it keeps no state.
#include "vlx/XUserInfo.h"

class CSystemUserInfo : public XUserInfo {
public:
  // The full name of the passwd entry (its first comma-separated part), else the login name;
  // the passwd entry holds no mail address, so that stays empty.
  void CurrentUser(CString& name, CString& mail) const override;
  // Another author is due when the name differs from the previous author's.
  bool UserChanged(const WCHAR* previous, const WCHAR* name, const WCHAR* mail) override;
};
