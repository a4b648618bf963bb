#pragma once
// The sample organisation of a branch template: the boxes that a project made from the template
// starts with and that the template's preview shows. Also the way a branch template keeps its
// formats, which its builder writes and the sample reads: one simple design per format kind and
// relative level, and the chart's arrow settings among the project's parameters.
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace vlx::templates {

constexpr LONG kChartStyleParameter = 1216;
constexpr LONG kRootLevel = -1;
constexpr COLORREF kNoColour = 0xFF000000;

inline LONG DesignId(EXProperty kind, LONG level) { return (static_cast<LONG>(kind) << 16) | (level & 0xFFFF); }
inline EXProperty KindOf(LONG designId) { return static_cast<EXProperty>(designId >> 16); }
inline LONG LevelOf(LONG designId) { return static_cast<int16_t>(designId & 0xFFFF); }

// A property of the kind asking for every member.
inline XPtr<XProperty> Property(EXProperty kind) {
  XPtr<XProperty> property;
  if (XCreateProp(&property, kind)) property->SetMembers(property->GetAllMembers());
  return property;
}

template <class Style>
XPtr<XProperty> Property(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  dynamic_cast<Style&>(*property) = style;
  property->SetMembers(style.members);
  return property;
}

inline void Apply(XProject* project, XProperty* property, XObj* target) {
  if (property && target) project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property), target));
}

}  // namespace vlx::templates

// Builds the sample organisation of a branch template into the project: a scenario whose chart
// takes the template's level formats and arrow settings, with nine boxes over four levels. The
// new sub-chart is handed out (null when none could be made).
void XBuildBranchSample(XProject* branchTemplate, XProject* sample, XChSubChart** subChart);
// The branch template's sample organisation drawn by the host (XBacking::GetPreview) into the
// buffer; the picture's image type, 0 for none. Without a buffer one of at least 32767 bytes is
// made (freed with free); sizeOnly asks the host for the size alone. Width and height below 1 are
// 176.
int MakeTemplatePreview(XProject* branchTemplate, BYTE** buffer, LONG* size, int* width, int* height, bool sizeOnly);
