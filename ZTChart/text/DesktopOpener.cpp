#include "ZTChart/text/DesktopOpener.h"

#include <atomic>

#include "platform/ui/DesktopOpener.h"

namespace {
std::atomic<IDesktopOpener*> g_system{nullptr};
}

bool CXdgOpener::Open(const std::string& target) { return AfxOpenWithDesktop(FromUtf8(target)) != FALSE; }

IDesktopOpener& CXdgOpener::System() {
  static CXdgOpener xdg;
  IDesktopOpener* chosen = g_system.load();
  return chosen ? *chosen : xdg;
}

void CXdgOpener::SetSystem(IDesktopOpener* opener) { g_system.store(opener); }
