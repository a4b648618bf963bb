#pragma once
// The first-generation box-content layout (rows of labels and fields in a grid), as far as the
// engine reaches it: older files keep their box layouts in it, and the host's converter turns it
// into a second-generation layout and back. Only what the engine itself calls is declared here.
#include "platform/Types.h"
#include "vlx/XObj.h"

namespace vlxls {

class ILSBoxLayout : public virtual vlx::XObj {
public:
  // A new, unattached layout of the same cache with the same contents.
  virtual void Duplicate(vlx::XObj** copy) = 0;
};

}  // namespace vlxls
