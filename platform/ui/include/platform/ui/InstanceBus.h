#pragma once
// The instance bus: what finding and messaging the top-level windows of the user's other processes
// stands in for. A window that carries a property (SetProp) is reachable under the property's name
// through a local socket in "$XDG_RUNTIME_DIR/zentara7/" (mode 0700, made when missing, refused
// when another user owns it or others may enter it; without XDG_RUNTIME_DIR there is no bus). Both
// ends check that the other is a process of the same user.
//
// A peer is sent a message by its registered name (the numbers differ between processes), a
// WM_COPYDATA record, or a request to come to the front. A message reaches the window only while it
// is visible and enabled, and answers 0 when the window is no longer so afterwards. The handler may
// answer at once with ReplyMessage and go on working; otherwise its result is the answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/Messages.h"

using HANDLE = void*;

constexpr UINT WM_COPYDATA = 0x004A;
struct COPYDATASTRUCT {
  UINT_PTR dwData = 0;
  DWORD cbData = 0;
  const void* lpData = nullptr;
};

// Publishes the top-level window under the name (the value is kept, not sent); FALSE without a
// bus or for a child window. The property goes with the window.
BOOL SetProp(HWND window, LPCWSTR name, HANDLE data);
HANDLE GetProp(HWND window, LPCWSTR name);
HANDLE RemoveProp(HWND window, LPCWSTR name);
// Answers the message being handled now; the later result of the handler is then not sent.
BOOL ReplyMessage(LRESULT result);

// A window of another process (or of this one) that carries a property.
struct CBusWindow {
  std::string endpoint;
  DWORD processId = 0;  // of the process that published it
};

class CInstanceBus {
public:
  // The folder of the sockets; empty without a bus.
  static std::string Folder();
  // The windows that carry the property, in name order of their sockets.
  static std::vector<CBusWindow> FindWindows(LPCWSTR propertyName);
  // Each send waits at most `timeout` ms for the answer (0: as long as it takes); false when the
  // peer cannot be reached, is another user's, or does not answer in time.
  static bool SendMessage(const CBusWindow& window, LPCWSTR messageName, UINT timeout, LRESULT* result);
  // Hands the message over without waiting for it to be handled, as posting does; false when the
  // peer cannot be reached or is another user's.
  static bool PostMessage(const CBusWindow& window, LPCWSTR messageName);
  static bool SendCopyData(const CBusWindow& window, const COPYDATASTRUCT& data, UINT timeout, LRESULT* result);
  static bool SetForegroundWindow(const CBusWindow& window);
};

// What goes over a connection: a request, and the answer to it.
struct CBusRequest {
  enum EKind : DWORD { Message = 1, CopyData = 2, Foreground = 3 };
  static constexpr size_t kMaxNameUnits = 256;
  static constexpr size_t kMaxDataBytes = 1u << 20;
  static constexpr size_t kMaxBytes = 32 + 2 * kMaxNameUnits + kMaxDataBytes;

  DWORD kind = Message;
  CString messageName;
  uint64_t dataWord = 0;
  std::vector<BYTE> data;

  std::vector<BYTE> Encode() const;
  // False for bytes that are not one whole request within the limits.
  bool Decode(std::string_view bytes);
};
