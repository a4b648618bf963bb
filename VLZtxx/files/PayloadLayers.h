#pragma once
// The compressed and enciphered layers around an embedded or viewer-format object stream.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class XIFHolder;

namespace vlx::files {

// Compresses the bytes in place (quickly, at the cost of size, when asked) and, with a key,
// enciphers them.
bool PackLayers(std::vector<BYTE>& bytes, const std::vector<BYTE>& key, bool quick = false);

// Deciphers (when protected, with the password the host gives or the user types) and
// decompresses. 0; 200 when no password was right (a wrong one deciphers to no compressed
// stream); 180 when the compressed layer is damaged. The text the key was made of (the password
// given, or for mode 0x30 the user list) goes to unlockedWith when one is asked for.
int UnpackLayers(std::vector<BYTE>& bytes, bool isProtected, bool isCompressed, const XIFHolder* host, int mode,
                 const CString& userList, CString* unlockedWith = nullptr);

}  // namespace vlx::files
