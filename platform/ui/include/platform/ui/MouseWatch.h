#pragma once
// Watches the left button over the whole program, as a mouse hook of the user-interface thread
// does: the callback hears each press (WM_LBUTTONDOWN) and release (WM_LBUTTONUP) with the window
// that receives it; every event then goes on as before.
#include <functional>
#include <memory>

#include "platform/ui/Messages.h"

class QObject;

class CMouseWatch {
public:
  using Callback = std::function<void(UINT message, HWND window)>;
  explicit CMouseWatch(Callback callback);
  ~CMouseWatch();
  CMouseWatch(const CMouseWatch&) = delete;
  CMouseWatch& operator=(const CMouseWatch&) = delete;

private:
  std::unique_ptr<QObject> m_filter;
};
