#pragma once
// The desktop's opener of addresses and files (xdg-open), reached through an interface so that
// tests put a fake in its place. The target travels as one argument; no shell sees it.
#include <string>

#include "ZTChart/ZTChartApi.h"

class ZTCHART_API IDesktopOpener {
public:
  // True when the desktop reports that it opened the target.
  virtual bool Open(const std::string& target) = 0;

protected:
  ~IDesktopOpener() = default;
};

// Runs "xdg-open <target>" and waits for its answer.
class ZTCHART_API CXdgOpener : public IDesktopOpener {
public:
  bool Open(const std::string& target) override;
  // The process's opener: xdg-open unless one was put in its place (null puts xdg-open back).
  static IDesktopOpener& System();
  static void SetSystem(IDesktopOpener* opener);
};
