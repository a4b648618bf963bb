#pragma once
// The picture interface of the chart model's picture objects. Records only keep a picture alive
// and compare pictures by identity; the operations belong to the picture objects.
#include "vlx/XObj.h"

namespace vlxpu {
class IPUPicture : public virtual vlx::XObj {};
}  // namespace vlxpu
