#include "charts/text/OlderFileTags.h"

#include "VLZtxx/records/CTextStyle.h"

namespace vlx {

namespace {

constexpr DWORD kRichTagsVersion = 0x601F2;     // knows every tag
constexpr DWORD kSubChartTagVersion = 0x600F2;  // knows the refresh date, not the sub-chart number
constexpr LONG kRefreshDateTag = 15;
constexpr LONG kSubChartNumberTag = 16;

}  // namespace

std::u16string OlderFileText(XRichText* service, const CTextStyle& style, const std::u16string& text, XChSubChart* shownIn,
                             DWORD version) {
  if (!service || version >= kRichTagsVersion || text.empty()) return text;
  // Loaded without the sub-chart: loading with it would expose every tag, and the removals below
  // must expose only the unknown ones.
  service->SetRichText(style, text.c_str(), nullptr);
  bool removed = service->RemoveTag(EAutoTextTag(kSubChartNumberTag), shownIn);
  if (version < kSubChartTagVersion) removed = service->RemoveTag(EAutoTextTag(kRefreshDateTag), shownIn) || removed;
  std::u16string written = text;
  CTextStyle filled = style;
  if (removed) service->GetRichTextAndRelease(filled, written);
  return written;
}

}  // namespace vlx
