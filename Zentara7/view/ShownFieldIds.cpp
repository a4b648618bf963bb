#include "view/ShownFieldIds.h"

#include "VLZtxx/records/CL6PosStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

namespace {
// A multi-record box shows its records through the inner-record layout.
constexpr DWORD kShownMultiRecordFlag = 1u << 22;
}  // namespace

std::vector<LONG> ShownFieldIds(XChPosition* box, XProject* project) {
  std::vector<LONG> ids;
  auto add = [&ids](XIterator* definitions) {
    vlx::XObj* next = nullptr;
    for (; definitions && definitions->GetNext(&next); next = nullptr) {
      XPtr<vlx::XObj> held;
      held.Attach(next);
      if (auto* definition = dynamic_cast<XChFieldDef*>(next)) ids.push_back(definition->GetId());
    }
  };
  CL6PosStyle style(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  vlx::XObj* shown = nullptr;
  if (box->GetL6PosStyle(style, 1))
    shown = (box->GetFlags(0) & kShownMultiRecordFlag) && style.layout2 ? style.layout2.get() : style.layout.get();
  auto* layout = shown ? dynamic_cast<vlxl6::ILSBoxLayout*>(shown->QueryLayoutItem()) : nullptr;
  XPtr<XIterator> definitions;
  if (layout) layout->EnumShownFieldDefs(&definitions);
  else project->EnumFieldDefs(&definitions);
  add(definitions.get());
  return ids;
}

