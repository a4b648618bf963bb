#include "wizard/publish/LaterLayerButtons.h"

#include <algorithm>
#include <iterator>

namespace {

struct CLaterButton {
  UINT page;
  int button;
};

constexpr UINT kOutputPage = 4156;
constexpr CLaterButton kLaterButtons[] = {
    {kOutputPage, 4276},  // "FT&P...": the FTP connection dialog; the location is typed
};

}  // namespace

bool laterlayer::MayEnable(UINT page, int button) {
  return std::none_of(std::begin(kLaterButtons), std::end(kLaterButtons),
                      [&](const CLaterButton& row) { return row.page == page && row.button == button; });
}
