#pragma once
// What a chart does when a profile's exclusion flag changes: before an exclusion a chart showing
// the profile picks another, after an inclusion a chart without one takes it.
#include "vlx/XData.h"

namespace vlx {

class XProfileVisibility {
public:
  virtual void FollowProfileVisibility(XDataUnknown* profile, bool beforeChange) = 0;

protected:
  ~XProfileVisibility() = default;
};

}  // namespace vlx
