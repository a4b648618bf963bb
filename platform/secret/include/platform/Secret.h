#pragma once
// Secrets at rest (passwords kept in settings): sealed with AES-256-GCM under a key that belongs to
// the user alone. The key lives in "$XDG_CONFIG_HOME/Zentara7/secret.key" (or ~/.config), 32
// random bytes made on first use with mode 0600; a key file that others may read is refused.
// A sealed text is ASCII: "ztsecret1:" and the base64 of nonce, tag and cipher text.
#include <string>
#include <string_view>

namespace secret {

// False when no key can be had; the sealed text is then empty.
bool Seal(std::string_view plain, std::string& sealed);
// False for a text that is not sealed, was sealed under another key or was changed.
bool Open(std::string_view sealed, std::string& plain);
bool IsSealed(std::string_view text);

}  // namespace secret
