#pragma once
// The host's knowledge of the current user, asked when a project records its authors, and the
// panel that shows the user's reports.
#include "platform/CString.h"
#include "platform/Types.h"

class XUserInfo {
public:
  virtual void CurrentUser(CString& name, CString& mail) const = 0;
  // Whether a new author entry is due (previous may be null); the host may remember the texts.
  virtual bool UserChanged(const WCHAR* previous, const WCHAR* name, const WCHAR* mail) = 0;
  // Shows or hides the host's reports panel; whether it did. Hosts without one answer false.
  virtual bool showReportsBar(bool /*show*/) { return false; }
  virtual ~XUserInfo() = default;
};
