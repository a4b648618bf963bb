#include "charts/formats/CZtImgFilter.h"

#include "charts/formats/CDataCacher.h"

namespace vlx {

CZtImgFilter::~CZtImgFilter() {
  if (const std::shared_ptr<CDataCacher> cache = m_cache.lock()) cache->PurgeCached();
}

}  // namespace vlx
