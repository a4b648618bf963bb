#pragma once
// The images of a project's pictures in use, for the image manager's enumerations and waits. The
// manager owns it; releasing it drops the format records the project no longer uses. It reaches
// the project's cache only weakly: the manager belongs to the project, and a counted reference
// would keep the project alive for as long as the filter stays installed.
#include <memory>
#include <set>

#include "vlx/IZtImgFilter.h"

namespace vlx {

class CDataCacher;

class CZtImgFilter final : public IZtImgFilter {
public:
  explicit CZtImgFilter(std::weak_ptr<CDataCacher> cache) : m_cache(std::move(cache)) {}
  CZtImgFilter(const CZtImgFilter&) = delete;
  CZtImgFilter& operator=(const CZtImgFilter&) = delete;

  void Add(IZtImage* image) { m_images.insert(image); }
  bool accept(IZtImage* image) override { return m_images.count(image) > 0; }
  void release() override { delete this; }

private:
  ~CZtImgFilter() override;

  std::weak_ptr<CDataCacher> m_cache;
  std::set<IZtImage*> m_images{nullptr};
};

}  // namespace vlx
