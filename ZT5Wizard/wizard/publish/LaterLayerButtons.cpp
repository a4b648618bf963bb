#include "wizard/publish/LaterLayerButtons.h"

#include <algorithm>
#include <iterator>

namespace {

struct CLaterButton {
  UINT page;
  int button;
};

constexpr UINT kOutputPage = 4156, kIndexTab = 4260, kCoverTab = 4261, kSelectionTab = 4269, kContentsTab = 4270;
constexpr CLaterButton kLaterButtons[] = {
    // "&Font..." and the count font: the font property sheet
    {kIndexTab, 4267},
    {kCoverTab, 4286},
    {kContentsTab, 4299},
    {kSelectionTab, 4419},
    {kOutputPage, 4276},  // "FT&P...": the FTP connection dialog; the location is typed
    {kOutputPage, 4195},  // "&HTML...": the HTML preferences dialog
};

}  // namespace

bool laterlayer::MayEnable(UINT page, int button) {
  return std::none_of(std::begin(kLaterButtons), std::end(kLaterButtons),
                      [&](const CLaterButton& row) { return row.page == page && row.button == button; });
}
