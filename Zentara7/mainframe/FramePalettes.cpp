#include "mainframe/FramePalettes.h"

#include <algorithm>

#include "ZTViewCtrl/CommentPanel.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "ZTViewCtrl/SearchFrameWnd.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "ZtCommon/WelcomePanel.h"
#include "app/ZentaraApp.h"
#include "callbacks/ReportManager.h"
#include "mainframe/ChartsPalette.h"
#include "templates/TemplPalette.h"
#include "platform/ui/Docking.h"
#include "platform/ui/WinApp.h"
#include "quickchart/QuickChart.h"

namespace {

PaletteMaker& Maker() {
  static PaletteMaker maker;
  return maker;
}

constexpr PaletteCommand kPaletteCommands[] = {
    {264, kSubChartsPalette, false},    {265, kDirectoryPalette, false},   {266, kReportsPalette, false},
    {267, kProfilePalette, false},      {33016, kTemplatesPalette, false}, {33090, kWelcomePalette, false},
    {33177, kQuickChartPalette, false}, {33185, kSearchPalette, false},    {33186, kCommentsPalette, false},
    {33188, kTreePalette, false},       {33051, kSubChartsPalette, true},  {33052, kDirectoryPalette, true},
    {33053, kProfilePalette, true},     {33055, kReportsPalette, true},    {33056, kTemplatesPalette, true},
    {33063, kWelcomePalette, true},     {33089, kWelcomePalette, true},    {33154, kSearchPalette, true},
    {33158, kQuickChartPalette, true},  {33251, kTreePalette, true},       {33254, kCommentsPalette, true},
};

}  // namespace

void SetPaletteMaker(PaletteMaker maker) { Maker() = std::move(maker); }

CZTPalette* MakePalette(unsigned id, IPaletteManager* manager, CWnd* parent) {
  if (!CPaletteManager::IsPaletteId(id)) return nullptr;
  if (Maker()) return Maker()(id, manager, parent);
  auto* app = dynamic_cast<XChartApp*>(AfxGetApp());
  switch (id) {
    case kSubChartsPalette: {
      auto* palette = new CChartsPalette(manager, true, true);
      if (palette->Create(app, CRect(), parent)) return palette;
      // A window that was made deletes its palette as it goes.
      if (palette->GetSafeHwnd()) palette->DestroyWindow();
      else delete palette;
      return nullptr;
    }
    case kTreePalette: {
      auto* palette = new CTreeFrame(manager);
      if (palette->createOrgTree(app, parent)) return palette;
      if (palette->GetSafeHwnd()) palette->DestroyWindow();
      else delete palette;
      return nullptr;
    }
    case kFindByPhotoPalette: {
      auto* palette = new CXFindByPhoto(manager);
      if (palette->doCreate(app, parent)) return palette;
      if (palette->GetSafeHwnd()) palette->DestroyWindow();
      else delete palette;
      return nullptr;
    }
    case kTemplatesPalette: {
      auto* palette = new CTemplPalette(manager, GetZentaraApp());
      if (palette->doCreate(app, parent)) return palette;
      if (palette->GetSafeHwnd()) palette->DestroyWindow();
      else delete palette;
      return nullptr;
    }
    case kWelcomePalette: {
      auto* panel = new CWelcomePanel(manager);
      if (panel->doCreate(app, parent)) return panel;
      delete panel;
      return nullptr;
    }
    case kProfilePalette: {
      auto* panel = new CProfilePanel(manager);
      if (panel->doCreate(app, parent, kProfilePalette)) return panel;
      if (panel->GetSafeHwnd()) panel->DestroyWindow();
      else delete panel;
      return nullptr;
    }
    case kReportsPalette: {
      // The manager comes first: the panel is made over it and it serves the panel.
      XPtr<CReportManager> reports(new CReportManager);
      auto* panel = new CReportPanel(manager, reports.get());
      reports->SetPanel(panel);
      if (panel->doCreate(app, parent)) return panel;
      if (panel->GetSafeHwnd()) panel->DestroyWindow();
      else delete panel;
      return nullptr;
    }
    case kDirectoryPalette: {
      auto* panel = new CPersonsPalette(manager);
      if (panel->createPersons(app, parent)) return panel;
      if (panel->GetSafeHwnd()) panel->DestroyWindow();
      else delete panel;
      return nullptr;
    }
    case kSearchPalette:
      return DoShowSearchPalette(manager, app, parent, true);
    case kCommentsPalette: {
      auto* panel = new CCommentPanel(manager);
      if (panel->doCreate(app, parent)) return panel;
      if (panel->GetSafeHwnd()) panel->DestroyWindow();
      else delete panel;
      return nullptr;
    }
    case kQuickChartPalette:
      // The palette manager shows it.
      return UIQCPanel::CQuickChart::Create(manager, app, parent, kQuickChartPalette, false);
    default:
      return nullptr;
  }
}

std::vector<TZTDockBar> InitialDockBars() {
  TZTDockBar side;
  side.palettes = {{kWelcomePalette, true},  {kTemplatesPalette, true}, {kDirectoryPalette, false},
                   {kProfilePalette, false}, {kReportsPalette, false},  {kSubChartsPalette, false},
                   {kSearchPalette, false},  {kQuickChartPalette, false}, {kTreePalette, false}};
  side.dockBarId = AFX_IDW_DOCKBAR_RIGHT;
  side.column = 1;
  side.size = 335;

  TZTDockBar photo;
  photo.palettes = {{kFindByPhotoPalette, true}};
  photo.visible = false;
  photo.docked = false;
  photo.dockBarId = AFX_IDW_DOCKBAR_LEFT;

  TZTDockBar comments;
  comments.palettes = {{kCommentsPalette, true}};
  comments.visible = false;
  comments.dockBarId = AFX_IDW_DOCKBAR_BOTTOM;
  comments.column = 1;
  comments.share = 0.5f;
  comments.size = 200;
  return {side, photo, comments};
}

std::span<const PaletteCommand> PaletteCommands() { return kPaletteCommands; }

const PaletteCommand* FindPaletteCommand(UINT id) {
  const auto found = std::ranges::find(kPaletteCommands, id, &PaletteCommand::id);
  return found == std::end(kPaletteCommands) ? nullptr : &*found;
}
