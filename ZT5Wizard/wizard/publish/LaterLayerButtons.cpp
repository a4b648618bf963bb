#include "wizard/publish/LaterLayerButtons.h"

#include <algorithm>
#include <iterator>

namespace {

struct CLaterButton {
  UINT page;
  int button;
};

constexpr UINT kOutputPage = 4156, kContentsTab = 4270;
constexpr CLaterButton kLaterButtons[] = {
    // "&Font..." of the contents: the font property sheet
    {kContentsTab, 4299},
    {kOutputPage, 4276},  // "FT&P...": the FTP connection dialog; the location is typed
    {kOutputPage, 4195},  // "&HTML...": the HTML preferences dialog
};

}  // namespace

bool laterlayer::MayEnable(UINT page, int button) {
  return std::none_of(std::begin(kLaterButtons), std::end(kLaterButtons),
                      [&](const CLaterButton& row) { return row.page == page && row.button == button; });
}
