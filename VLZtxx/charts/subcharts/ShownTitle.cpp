#include "VLZtxx/ShownTitle.h"

#include <algorithm>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace vlxutils {

namespace {

// Sub-titles answer their master page's entry in this mode.
constexpr LONG kMasterPageMode = 2;

bool hasText(const XVariant& text) { return text.Tag() == XVariant::kText && text.GetText()[0] != 0; }

struct CTitleLooks {
  CTextStyle style;
  CShadowStyle shadow;
  XVariant text;
  bool read = false;

  CTitleLooks(const CTextStyle& wantedStyle, const CShadowStyle& wantedShadow) : style(wantedStyle), shadow(wantedShadow) {}
  void Read(XChSubTitle* title) {
    const bool styled = title->GetTextStyle(style);
    read = title->GetShadowStyle(shadow) && styled;
    title->GetRichText(text, false);
  }
};

// The title read with the project in master-page mode; the mode before comes back.
template <class Read>
void onMasterPage(XProject* project, Read read) {
  const LONG mode = project->SetMode(kMasterPageMode);
  read();
  project->SetMode(mode);
}

}  // namespace

bool GetShownTitle(XProject* project, XChSubTitle* title, CTextStyle& style, CShadowStyle& shadow, XVariant& text) {
  if (!title) return false;
  CTitleLooks own(style, shadow), master(style, shadow);
  own.Read(title);
  if (!hasText(own.text) && project) onMasterPage(project, [&] { master.Read(title); });
  const CTitleLooks& shown = hasText(own.text) || !hasText(master.text) ? own : master;
  style = shown.style;
  shadow = shown.shadow;
  text = shown.text;
  return shown.read;
}

double GetShownTitleWidth(XProject* project, XChSubTitle* title) {
  if (!title) return 0.0;
  double width = 0.0;
  const auto read = [&] {
    CSubTitleStyle number(CSubTitleStyle::M_WIDTH);
    if (title->GetSubTitleStyle(number) && (number.members & CSubTitleStyle::M_WIDTH)) width = std::max(width, number.width);
  };
  read();
  if (project) onMasterPage(project, read);
  return width;
}

}  // namespace vlxutils
