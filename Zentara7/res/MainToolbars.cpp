#include <vector>

#include "platform/ui/ToolBarKit.h"
#include "res/MainResourceParts.h"
#include "res/MainResources.h"

namespace {

#include "res/ToolbarStrips.inc"

constexpr UINT kDockTop = 0xE81B, kDockLeft = AFX_IDW_DOCKBAR_LEFT, kDockBottom = 0xE81E;

// In the order the frame defines them; each title is the string of the toolbar's id.
constexpr MainToolbar kToolbars[] = {
    {0xE800, 128, 536, kToolbarButtons128, CBRS_ALIGN_ANY, kDockTop, 0, true, true},
    {0xE805, 243, 538, kToolbarButtons243, CBRS_ALIGN_ANY, kDockTop, 0xE800, true, true},
    {0xE80F, 244, 543, kToolbarButtons244, CBRS_ALIGN_ANY, kDockTop, 0xE805, true, true},
    {0xE806, 384, 545, kToolbarButtons384, CBRS_ALIGN_ANY, kDockLeft, 0, true, true},
    {0xE807, 274, 540, kToolbarButtons274, CBRS_ALIGN_ANY, kDockTop, 0, true, true},
    {0xE809, 316, 539, kToolbarButtons316, CBRS_ALIGN_ANY, kDockBottom, 0, true, true},
    {0xE80D, 323, 537, kToolbarButtons323, CBRS_ALIGN_ANY, kDockBottom, 0xE809, true, true},
    {0xE80A, 405, 541, kToolbarButtons405, CBRS_ALIGN_ANY, kDockTop, 0, true, false},
    {0xE80C, 481, 542, kToolbarButtons481, CBRS_ALIGN_ANY, kDockTop, 0xE807, true, true},
    {0xE808, 535, 546, kToolbarButtons535, CBRS_ALIGN_ANY, kDockTop, 0xE80C, true, true},
    {0xE80E, 534, 544, kToolbarButtons534, CBRS_ALIGN_ANY, kDockTop, 0xE808, true, false},
};

// The bytes of each toolbar resource and its strip.
struct ToolbarBytes {
  UINT resource;
  std::span<const BYTE> words;
  UINT strip;
  std::span<const BYTE> png;
};
constexpr ToolbarBytes kToolbarBytes[] = {
    {128, kToolbarResource128, 536, kToolbarStrip536}, {243, kToolbarResource243, 538, kToolbarStrip538},
    {244, kToolbarResource244, 543, kToolbarStrip543}, {384, kToolbarResource384, 545, kToolbarStrip545},
    {274, kToolbarResource274, 540, kToolbarStrip540}, {316, kToolbarResource316, 539, kToolbarStrip539},
    {323, kToolbarResource323, 537, kToolbarStrip537}, {405, kToolbarResource405, 541, kToolbarStrip541},
    {481, kToolbarResource481, 542, kToolbarStrip542}, {535, kToolbarResource535, 546, kToolbarStrip546},
    {534, kToolbarResource534, 544, kToolbarStrip544},  {425, kToolbarResource425, 547, kToolbarStrip547},
};

constexpr ThemeIcon kThemeIcons[] = {
    {57601, "document-open"}, {57603, "document-save"},  {57607, "document-print"},
    {57609, "document-print-preview"}, {33092, "edit-undo"}, {33093, "edit-redo"},
    {57635, "edit-cut"},      {57634, "edit-copy"},      {57637, "edit-paste"},
    {150, "edit-delete"},     {166, "edit-find"},        {32775, "zoom-in"},
    {32776, "zoom-out"},      {32777, "zoom-fit-best"},  {32935, "zoom-original"},
};

}  // namespace

std::span<const MainToolbar> MainToolbars() { return kToolbars; }

std::span<const ThemeIcon> MainThemeIcons() { return kThemeIcons; }

std::span<const ResData> MainToolbarResources() {
  static const std::vector<ResData> data = [] {
    std::vector<ResData> entries;
    for (const ToolbarBytes& bar : kToolbarBytes) {
      entries.push_back({241, nullptr, bar.resource, nullptr, bar.words.data(), DWORD(bar.words.size())});
      entries.push_back({2, nullptr, bar.strip, nullptr, bar.png.data(), DWORD(bar.png.size())});
    }
    return entries;
  }();
  return data;
}
