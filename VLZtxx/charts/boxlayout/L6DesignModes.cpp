#include "VLZtxx/L6DesignModes.h"

#include <vector>

#include "charts/boxlayout/CL6Root.h"
#include "vlx/XDataFactory.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlxutils {

// Every top layout is one of the project's layout records.
void SetL6DesignModes(XProject* project, bool on) {
  auto* factory = dynamic_cast<XDataFactory*>(project);
  auto* owner = factory ? dynamic_cast<vlx::CDataUnknown*>(factory->GetProjectObject()) : nullptr;
  XPtr<XIterator> records;
  if (!owner || !owner->GetSubObjects(vlx::kLayoutRootClass, &records) || !records) return;
  std::vector<XPtr<vlx::CL6Root>> layouts;
  records->Restart();
  for (XPtr<vlx::XObj> next; records->GetNext(&next) && next;)
    if (XPtr<XDataUnknown> data(next.get()); data) layouts.emplace_back(dynamic_cast<vlx::CL6Root*>(data.get()));
  for (const auto& layout : layouts)
    if (layout) layout->SetDesignMode(on);
}

void SetL6DesignMode(vlxl6::ILSBoxLayout* layout, bool on) {
  if (auto* root = dynamic_cast<vlx::CL6Root*>(layout)) root->SetDesignMode(on);
}

}  // namespace vlxutils
