#pragma once
// How a parameter's text is kept in the settings database: escaped, and for the secret
// parameters (passwords) sealed under the user's key, never in clear.
#include "platform/CString.h"

bool IsSecretPid(int pid);

// False when a secret cannot be sealed; nothing is to be stored then.
bool ToStoredText(int pid, const CString& text, CString& stored);

enum class EStoredText {
  Plain,         // an ordinary parameter
  Sealed,        // a secret, opened
  SecretInClear, // a secret an older store kept in clear: to be written back sealed
  Unreadable,    // a sealed secret that does not open (another key, or changed): read empty
};
EStoredText FromStoredText(int pid, const CString& stored, CString& text);
