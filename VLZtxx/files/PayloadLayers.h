#pragma once
// The compressed and enciphered layers around an embedded or viewer-format object stream.
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

namespace vlx::files {

// Compresses the bytes in place and, with a key, enciphers them.
bool PackLayers(std::vector<BYTE>& bytes, const std::vector<BYTE>& key);

// Deciphers (when protected, with the command-line password) and decompresses. 0; 200 when the
// password is missing or wrong (the deciphered bytes are no compressed stream); 180 when the
// compressed layer is damaged.
int UnpackLayers(std::vector<BYTE>& bytes, bool isProtected, bool isCompressed, const std::string& password, int mode,
                 const CString& userList);

}  // namespace vlx::files
