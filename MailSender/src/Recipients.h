#pragma once
// Recipient entries as the user typed them: a bare address, "mailto:" and an address, or a
// display name and the address in angle brackets. Both routes read them the same way.
#include "platform/CString.h"

namespace mailsender {

// The address of the entry: what follows "mailto:", then the text between "<" and ">" (or
// before a stray ">"), trimmed. False when that is no address: empty, without an "@" inside,
// or with a space, a control character, an angle bracket, a character beyond ASCII or a
// leading dash; and for an entry of more than one line.
bool BareAddress(const CString& entry, CString& address);
// The name before "<" of a "Name <address>" entry, trimmed of spaces and quotes; empty otherwise.
CString DisplayName(const CString& entry);
// A header text must not carry a line of its own.
bool HasLineBreak(const CString& text);

}  // namespace mailsender
