#include "publish/targets/PbTargets.h"

std::unique_ptr<IPbTarget> CreatePbTarget(int32_t kind) {
  switch (kind) {
    case 2: return std::make_unique<CPrntTarget>();
    case 3: return std::make_unique<CWordTarget>();
    case 4: return std::make_unique<CPowerPointTarget>();
    case 5: return std::make_unique<CGvTarget>();
    case 7: return std::make_unique<CHtmlTarget>();
    case 8: return std::make_unique<CPdfTarget>();
    default: return nullptr;
  }
}
