#pragma once
// The document password checks of protected files. The password comes from the command line (the
// host's holder), else from the password dialog that a host with windows installs; without either a
// protected file stays closed.
#include <string>
#include <vector>

#include "VLZtxx/files/PasswordPrompt.h"
#include "platform/CString.h"
#include "platform/Stream.h"
#include "vlx/XVariant.h"

class XIFHolder;

namespace ztxcrypt {

constexpr int kNotDeciphered = 200;

// The key bytes of a stored password: a byte block as it stands, a text in its prepared form.
bool PasswordKey(const XVariant& stored, std::vector<BYTE>& key);

// The wide text of a password or user list kept in a file as its prepared bytes in base-85 text.
CString DecodePassword(const std::string& ascii85);

// Whether the typed text is one whole entry (user CR password CR) of the user list.
bool MatchUserList(const CString& userList, const CString& typed);

// The host's command-line password, tried once; without one the password dialog, when a host
// installed one. True when a password passed the check.
bool FindPassword(const XIFHolder* host, int mode, const PasswordCheck& check);

// Undoes the stream protection with the typed text; for mode 0x30 the text must be an entry of
// the user list, whose prepared bytes are the key. 0 or 200.
int UnprotectStream(IStream* stream, const CString& typed, int mode, const CString& userList);

// Whether the digest the legacy form is keyed with can be had: 0, else -1. Tried once per
// process (twice over), then the answer is kept.
int CheckEnhancedProvider();

// The legacy form: "protected." and the RC4-enciphered stream, keyed with the MD5 of the
// password's ANSI bytes; the password as FindPassword finds it. On success the buffer holds the
// plain stream from its start; else it is as it was.
bool UnprotectBuffer(std::vector<BYTE>& buffer, const XIFHolder* host);

}  // namespace ztxcrypt
