#pragma once
// Accelerator tables: key combinations that become commands before the window with the focus
// handles the key. A table resource is UTF-8 text, one entry a line, leading blanks ignored:
// "<command id> <keys>", the keys written as menus show them ("Ctrl+Z", "Shift+F4",
// "Ctrl+Shift+C", "Del", "Alt+Backspace", "Num +").
#include <cstddef>

#include "platform/ResModule.h"
#include "platform/Types.h"
#include "platform/ui/Messages.h"

inline const LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);

constexpr BYTE FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

// One entry: the modifiers (always with FVIRTKEY: keys are virtual-key codes), the key, the command.
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

class CAcceleratorTable;
using HACCEL = CAcceleratorTable*;

// The resource entry of a table text.
template <std::size_t N>
ResData AcceleratorResource(UINT id, const char (&text)[N]) {
  return {9, nullptr, id, nullptr, reinterpret_cast<const BYTE*>(text), DWORD(N - 1)};
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// The table of the resource along the resource chain; null when it is missing or malformed (with
// a warning on stderr). The caller destroys it.
HACCEL LoadAccelerators(UINT id);
// The entries copied into `entries` (at most `count`); with null, the number of entries.
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);
// A key-down message (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt) whose key and modifiers match an
// entry is sent to the window as WM_COMMAND with notification code 1; nonzero then.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);
// An entry's keys as a menu shows them ("Ctrl+Shift+C"), and back; false for text that names
// no key.
CString AcceleratorKeyText(const ACCEL& entry);
bool ParseAcceleratorKeys(const CString& text, ACCEL& entry);
