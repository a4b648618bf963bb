#pragma once
// Chart files for consolidation tests, made with the engine in a fresh folder of the test's own:
// an OrgTree whose boxes name units by a field, and unit files whose boxes carry text fields.
// A chart reads back as an outline of one field's values: "Ann(Bob,Cat)".
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace consolidationcharts {

namespace fs = std::filesystem;

// One box: its place (the index of its parent box, -1 for the top), its values in the order of
// the chart's fields, and whether it is an assistant.
struct TBox {
  int parent;
  std::vector<std::u16string> values;
  bool assistant = false;
};

inline std::vector<XPtr<XChPosition>> LowerOf(XChPosition* box) {
  std::vector<XPtr<XChPosition>> lower;
  LONG assistants = 0;
  const LONG children = box->GetChildCount(&assistants);
  for (LONG i = 0; i < children; ++i) {
    XPtr<XChPosition> child;
    if (box->GetChild(i, &child) >= 0 && child) lower.push_back(child);
  }
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    if (box->GetAssistant(i, &assistant) >= 0 && assistant) lower.push_back(assistant);
  }
  return lower;
}

inline XPtr<XChPosition> ChartTop(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project || !project->GetFirstSubChart(&subChart) || !subChart) return {};
  subChart->GetChart(&chart);
  XPtr<XChSubChart> main;
  if (chart) chart->GetMainSubChart(&main);
  XPtr<XChPosition> top;
  if (main)
    main->ForEachBox([](XChPosition* box, void* context) {
      auto& first = *static_cast<XPtr<XChPosition>*>(context);
      if (!first) first = box;
    }, &top, false, false);
  return top;
}

inline LONG FieldNamed(XProject* project, const std::u16string& name) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    CString found;
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get()); field && XObjectGetName(field, found) && found.str() == name)
      return field->GetId();
  }
  return -1;
}

inline std::vector<std::string> FieldNames(XProject* project) {
  std::vector<std::string> names;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    CString found;
    if (XObjectGetName(item.get(), found)) names.push_back(ToUtf8(found.str()));
  }
  return names;
}

// The outline below the box of the named field's values, depth first.
inline std::string Outline(XChPosition* box, LONG field) {
  std::string text;
  bool first = true;
  for (const XPtr<XChPosition>& child : LowerOf(box)) {
    if (!first) text += ",";
    first = false;
    const LONG kind = child->GetKind();
    if (kind >= 2 && kind <= 4) {
      XPtr<XChField> shown;
      XVariant value;
      if (child->GetField(field, &shown) && shown) XGetItemValue(shown.get(), value);
      text += value.Tag() == XVariant::kText ? ToUtf8(value.GetText()) : "?";
    }
    // A box that opens a sub-chart shows its boxes there, below the box shown again.
    XPtr<XChSubChart> opened;
    XPtr<XChPosition> top;
    XPtr<XChPosition> shownAgain = child;
    if (child->GetOpenedSubChart(&opened, &top) && top && !LowerOf(top.get()).empty()) shownAgain = LowerOf(top.get()).front();
    const std::string below = Outline(shownAgain.get(), field);
    if (!below.empty()) text += "(" + below + ")";
  }
  return text;
}

inline std::string Outline(XProject* project, const std::u16string& field = u"Name") {
  const XPtr<XChPosition> top = ChartTop(project);
  return top ? Outline(top.get(), FieldNamed(project, field)) : std::string("<no chart>");
}

struct CChartFiles {
  CNullHost host;
  fs::path folder;

  CChartFiles() {
    std::string pattern = (fs::temp_directory_path() / "consolidation-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~CChartFiles() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  CChartFiles(const CChartFiles&) = delete;
  CChartFiles& operator=(const CChartFiles&) = delete;

  CString PathOf(const std::string& name) const { return FromUtf8((folder / name).string()); }
  CString Folder() const { return FromUtf8(folder.string() + "/"); }

  // A chart of text fields and boxes; `change` may add to it before it is saved.
  XPtr<XProject> Make(const std::vector<std::u16string>& fields, const std::vector<TBox>& boxes) {
    XPtr<XProject> project;
    XPtr<XChScenario> scenario;
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    std::vector<LONG> ids;
    for (const std::u16string& name : fields) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
      XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
      style.schema = efsGeneral;
      project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
      ids.push_back(field->GetId());
    }
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    if (all && all->GetSize() > 0)
      project->ExecuteCommand(XCommand(kAddMembersCode, all.get(), static_cast<vlx::XObj*>(project.get())));
    const XPtr<XChPosition> top = ChartTop(project.get());
    std::vector<XPtr<XChPosition>> made;
    project->BeginUpdate(0, 0, false);
    for (const TBox& box : boxes) {
      XChPosition* under = box.parent < 0 ? top.get() : made[size_t(box.parent)].get();
      XPtr<XChPosition> position;
      under->Insert(box.assistant ? 3 : 2, &position);
      made.push_back(position);
      for (size_t i = 0; position && i < box.values.size() && i < ids.size(); ++i) {
        XPtr<XChField> shown;
        if (position->GetField(ids[i], &shown) && shown)
          project->ExecuteCommand(XCommand(box.values[i].c_str(), shown.get()));
      }
    }
    project->EndUpdate(0, false);
    return project;
  }
  bool Save(XProject* project, const std::string& name, EFileType type = eflProject7) {
    return XSaveProjectFile(project, PathOf(name).GetString(), type, false) == 0;
  }
  bool Write(const std::string& name, const std::vector<std::u16string>& fields, const std::vector<TBox>& boxes,
             EFileType type = eflProject7) {
    const XPtr<XProject> project = Make(fields, boxes);
    return Save(project.get(), name, type);
  }
};

}  // namespace consolidationcharts
