#include "charts/subcharts/CSubChartPropCopier.h"

#include "vlx/XProperty.h"

namespace vlx {

namespace {

class CSubChartKinds : public IXPropSelector, public CObj {
public:
  LONG getPropIds(const EXProperty*& ids) override {
    static constexpr EXProperty kKinds[] = {XP_SUBCHART, XP_BOX, XP_BOX_SHADOW};
    ids = kKinds;
    return 3;
  }
};

}  // namespace

CSubChartPropCopier::CSubChartPropCopier()
    : CSubChartKindsHolder{XPtr<IXPropSelector>(new CSubChartKinds)}, CPropCopier(kinds.get(), nullptr) {}

}  // namespace vlx
