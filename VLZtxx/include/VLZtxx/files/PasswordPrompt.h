#pragma once
// The password dialog that a host with windows installs for protected files. Without a password
// on the command line, reading a protected stream shows it; without one, such a file stays closed.
#include <functional>

#include "platform/CString.h"

class CWnd;

namespace ztxcrypt {

// The protection modes the dialog is shown in: a password alone, else user name and password.
constexpr int kPasswordMode = 0x10;

// Whether a typed text (user name CR password CR outside the password mode) unlocks the stream.
using PasswordCheck = std::function<bool(const CString& typed)>;
// Shown modally over the parent in the mode; each text typed goes to the check until one passes
// (true) or the user cancels (false).
using PasswordPrompt = std::function<bool(CWnd* parent, int mode, const PasswordCheck& check)>;

// An empty prompt takes the dialog away again.
void SetPasswordPrompt(PasswordPrompt prompt);

}  // namespace ztxcrypt
