#include "layout/BoundPool.h"

#include <memory>
#include <vector>

namespace nsLayout {

void CBoundPool::Grow() {
  thread_local std::vector<std::unique_ptr<CNode[]>> blocks;
  thread_local std::vector<CNode*> table;
  const uint32_t base = static_cast<uint32_t>(blocks.size()) << kShift;
  blocks.push_back(std::make_unique_for_overwrite<CNode[]>(size_t{1} << kShift));
  table.push_back(blocks.back().get());
  t_pool.table = table.data();
  CNode* b = blocks.back().get();
  for (uint32_t k = kMask + 1; k-- > 0;) {
    b[k].next = t_pool.free;
    t_pool.free = base + k;
  }
}

}  // namespace nsLayout
