// Writes the installation's own templates and example chart, through the program's own saving,
// from the bundled sample (testdata/sample/sample.ztx):
//   OUTPUT/Templates/*.ztxt       design templates
//   OUTPUT/Templates/Box/*.ztxt   box templates
//   OUTPUT/Templates/Branch/*.ztxt branch templates
//   OUTPUT/Charts/*.ztx           example charts, marked "example7" for the Welcome page
// Made once and committed (make-installed-data.sh); run again after changing the file format.
//
//   make_installed_data SAMPLE.ztx OUTPUT
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "app/ZentaraApp.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace fs = std::filesystem;

namespace {

CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

XPtr<XProject> Open(CZentaraApp& app, const fs::path& path) {
  XPtr<XProject> project;
  if (XOpenProjectFile(&project, &app, Wide(path).GetString(), eflByExtension, ettNone) != 0) project = nullptr;
  return project;
}

XPtr<XChPosition> TopBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> top;
  if (subChart) subChart->ForEachBox([](XChPosition* box, void* context) {
    auto& first = *static_cast<XPtr<XChPosition>*>(context);
    if (!first) first = box;
  }, &top, false, false);
  return top;
}

void SetText(XProject* project, XVariant CProjectStyle::*member, const WCHAR* text) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROJECT);
  (dynamic_cast<CProjectStyle&>(*property).*member).SetString(text);
  property->SetMembers(CProjectStyle::kTemplateValues);
  project->BeginUpdate(0, 0, false);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(project)));
  project->EndUpdate(0, false);
}

// The sample's two colours are its boxes' own, but a design template hands on the designs of its
// chart's levels: each level's design takes the fill that most boxes of the level show
// (assistants are level 0).
void GiveLevelsTheirBoxesFill(XProject* project) {
  struct CFills {
    std::map<LONG, std::map<COLORREF, std::pair<int, CBackground>>> levels;
  } fills;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&subChart) || !subChart->GetChart(&chart)) return;
  subChart->ForEachBox([](XChPosition* box, void* context) {
    const LONG level = box->GetKind() == 3 ? 0 : vlxutils::GetPositionLevel(box);
    CBoxStyle style(CBoxStyle::M_BACKGROUND);
    if (level < 0 || !box->GetBoxStyle(style, 0) || style.background.style == CBackground::STYLE_NONE) return;
    auto& [count, fill] = static_cast<CFills*>(context)->levels[level][style.background.color];
    if (!count++) fill = style.background;
  }, &fills, false, false);
  for (const auto& [level, colours] : fills.levels) {
    const std::pair<int, CBackground>* most = nullptr;
    for (const auto& [colour, counted] : colours)
      if (!most || counted.first > most->first) most = &counted;
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> own;
    XPtr<XChDesignItem> item;
    if (!chart->GetBoxDesign(level, &design) || !design || !design->GetDesignList(-1, &own) ||
        !own->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_BACKGROUND) || !item)
      continue;
    XPtr<XProperty> property;
    XCreateProp(&property, XP_BOX);
    dynamic_cast<CBoxStyle&>(*property).background = most->second;
    property->SetMembers(CBoxStyle::M_BACKGROUND);
    project->ExecuteCommand(XCommand(kSetPropertyCode, property.get(), item.get()));
  }
}

bool SaveDesign(XProject* project, const fs::path& path) {
  XSetFileType(project, eflTemplate7, ettDesign);
  return XSaveProjectFile(project, Wide(path).GetString(), eflTemplate7, false) == 0;
}

// A box or branch template takes its kind from the user's folder it is written to.
bool SaveFromBox(CZentaraApp& app, XProject* project, ETemplateType kind, const fs::path& path) {
  CString folder;
  if (!app.GetTemplatesPath(kind, folder, true)) return false;
  const fs::path made = fs::path(ToUtf8(folder.str())) / path.filename();
  XPtr<XProject> written;
  if (XSaveProjectAsTemplate(TopBox(project).get(), Wide(made).GetString(), &written) != 0) return false;
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  fs::copy_file(made, path, fs::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_installed_data SAMPLE.ztx OUTPUT\n");
    return 2;
  }
  const fs::path sample = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  // The user folders the box and branch templates pass through.
  const fs::path scratch = fs::temp_directory_path() / ("installed-data-" + std::to_string(::getpid()));
  fs::create_directories(scratch / "Documents");
  setenv("HOME", scratch.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / ".config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qt(argc, argv);
  int status = 0;
  {
    CZentaraApp app;
    fs::create_directories(out / "Templates");
    fs::create_directories(out / "Charts");
    XPtr<XProject> plain;
    XCreateProject(&plain, &app, true, nullptr);
    SetText(plain.get(), &CProjectStyle::projectValue5, u"Classic");
    XPtr<XProject> design = Open(app, sample), box = Open(app, sample), example = Open(app, sample);
    if (!plain || !design || !box || !example) {
      std::fprintf(stderr, "cannot open %s\n", sample.c_str());
      status = 1;
    } else {
      SetText(design.get(), &CProjectStyle::projectValue5, u"Two Colours");
      GiveLevelsTheirBoxesFill(design.get());
      SetText(example.get(), &CProjectStyle::projectValue4, u"example7");
      const bool made = SaveDesign(plain.get(), out / "Templates" / "Classic.ztxt") &&
                        SaveDesign(design.get(), out / "Templates" / "Two Colours.ztxt") &&
                        SaveFromBox(app, box.get(), ettBox, out / "Templates" / "Box" / "Photo Box.ztxt") &&
                        SaveFromBox(app, box.get(), ettBranch, out / "Templates" / "Branch" / "Company.ztxt") &&
                        IsSuccessCode(XSaveProjectFile(example.get(), Wide(out / "Charts" / "Sample Organization.ztx").GetString(),
                                                       eflByExtension, true));
      if (!made) {
        std::fprintf(stderr, "a file could not be written below %s\n", out.c_str());
        status = 1;
      }
    }
  }
  std::error_code error;
  fs::remove_all(scratch, error);
  return status;
}
