#pragma once
// The desktop's opener of addresses and files, reached through an interface so that tests put a
// fake in its place.
#include <string>

#include "ZTChart/ZTChartApi.h"

class ZTCHART_API IDesktopOpener {
public:
  // True when the desktop reports that it opened the target.
  virtual bool Open(const std::string& target) = 0;

protected:
  ~IDesktopOpener() = default;
};

// Hands the target to the desktop's opener (AfxOpenWithDesktop) and waits for its answer.
class ZTCHART_API CXdgOpener : public IDesktopOpener {
public:
  bool Open(const std::string& target) override;
  // The process's opener: xdg-open unless one was put in its place (null puts xdg-open back).
  static IDesktopOpener& System();
  static void SetSystem(IDesktopOpener* opener);
};
