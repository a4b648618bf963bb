#pragma once
// The conditional-format editing of a profile, which the editing controllers offer: prepared for
// a stored profile and the profiles it shows, run in a window, then applied to the chart in an
// undo step of its own.
#include <vector>

#include "platform/Types.h"

class CWnd;
class XChProfile;

class ICallCondFormat {
public:
  virtual bool Prepare(XChProfile* profile, const std::vector<LONG>& profileIds) = 0;
  // 1 for OK; 3 when nothing was prepared.
  virtual int Run(CWnd* parent) = 0;
  virtual void Apply() = 0;
  virtual ~ICallCondFormat() = default;
};
