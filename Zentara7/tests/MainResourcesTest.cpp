// The main window's resources: the menus load with the places the dynamic menus rely on, their
// keys are the accelerator table's, and the toolbars, their strips and the later commands fit
// the command maps.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <map>
#include <set>

#include "document/ZentaraDoc.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBarKit.h"
#include "res/MainResourceParts.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"

namespace {

class ViewMapReader : public CZentaraView {
public:
  static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
};
class DocMapReader : public CZentaraDoc {
public:
  static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
};

// Every command item of the menu and its sub-menus, in order, with its text.
void ForEachItem(const CMenu& menu, const std::function<void(UINT, const CString&)>& visit) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (CMenu* popup = menu.GetSubMenu(i)) {
      ForEachItem(*popup, visit);
    } else if (UINT id = menu.GetMenuItemID(i)) {
      CString text;
      menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
      visit(id, text);
    }
  }
}

std::multiset<UINT> MenuIds(UINT resource) {
  CMenu menu;
  EXPECT_TRUE(LoadMainMenu(resource, menu)) << resource;
  std::multiset<UINT> ids;
  ForEachItem(menu, [&](UINT id, const CString&) { ids.insert(id); });
  return ids;
}

CString String(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

void AddCommands(const AFX_MSGMAP* map, std::set<UINT>& ids) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (size_t i = 0; i < map->count; ++i) {
      const AFX_MSGMAP_ENTRY& entry = map->lpEntries[i];
      if (entry.nMessage != WM_COMMAND) continue;
      for (UINT id = entry.nID; id <= entry.nLastID && id; ++id) ids.insert(id);
    }
  }
}

TEST(MainResourcesTest, MenuBarHasTheTenMenusAndTheSubMenusTheFrameWatches) {
  CMenu bar;
  ASSERT_TRUE(LoadMainMenu(IDR_MAIN_MENU, bar));
  const char* titles[] = {"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools", "&Data", "&Chart", "&Window", "&Help"};
  ASSERT_EQ(bar.GetMenuItemCount(), 10);
  for (int i = 0; i < 10; ++i) {
    CString title;
    bar.GetMenuString(UINT(i), title, MF_BYPOSITION);
    EXPECT_EQ(Utf8(title), titles[i]);
    EXPECT_NE(bar.GetSubMenu(i), nullptr);
  }
  const struct {
    int menu, position;
    const char* title;
  } watched[] = {{kViewMenu, kToolbarsSubMenu, "T&oolbars"},     {kFormatMenu, kChartStylesSubMenu, "Ch&art Styles"},
                 {kFormatMenu, kChartRulesSubMenu, "Chart &Rules"}, {kChartMenu, kChartListSubMenu, "C&hart List"},
                 {kChartMenu, kGroupsSubMenu, "&Groups"}};
  for (const auto& place : watched) {
    CMenu* parent = bar.GetSubMenu(place.menu);
    CString title;
    parent->GetMenuString(UINT(place.position), title, MF_BYPOSITION);
    EXPECT_EQ(Utf8(title), place.title);
    EXPECT_NE(parent->GetSubMenu(place.position), nullptr) << place.title;
  }
  // Chart Styles: 48 items over every id from 600 to 637; Chart Rules holds only "Manage Rules"
  // until rules apply; Groups starts with the separator its rebuild stops at.
  CMenu* styles = bar.GetSubMenu(kFormatMenu)->GetSubMenu(kChartStylesSubMenu);
  ASSERT_EQ(styles->GetMenuItemCount(), 48);
  std::set<UINT> styleIds;
  for (int i = 0; i < 48; ++i) styleIds.insert(styles->GetMenuItemID(i));
  EXPECT_EQ(styleIds.size(), 38u);
  EXPECT_EQ(*styleIds.begin(), 600u);
  EXPECT_EQ(*styleIds.rbegin(), 637u);
  EXPECT_EQ(styles->GetMenuItemID(47), 631u);
  CMenu* rules = bar.GetSubMenu(kFormatMenu)->GetSubMenu(kChartRulesSubMenu);
  ASSERT_EQ(rules->GetMenuItemCount(), 1);
  EXPECT_EQ(rules->GetMenuItemID(0), 33141u);
  EXPECT_EQ(bar.GetSubMenu(kChartMenu)->GetSubMenu(kGroupsSubMenu)->GetMenuItemID(0), 0u);
  EXPECT_EQ(bar.GetSubMenu(kFileMenu)->GetMenuItemID(kRecentFilePosition), 57616u);
  EXPECT_EQ(bar.GetSubMenu(kFileMenu)->GetMenuItemID(kRecentFilePosition + 1), 0u);
}

TEST(MainResourcesTest, TheInsertMenuShowsThePositionKeys) {
  CMenu bar;
  ASSERT_TRUE(LoadMainMenu(IDR_MAIN_MENU, bar));
  const struct {
    UINT id;
    const char* text;
  } items[] = {{186, "&Subordinate\tF2"},
               {188, "&Manager\tShift+F2"},
               {185, "&Assistant\tF3"},
               {247, "&Right Co-worker\tF4"},
               {246, "&Left Co-worker\tShift+F4"}};
  for (const auto& item : items) {
    CString text;
    bar.GetSubMenu(3)->GetMenuString(item.id, text, MF_BYCOMMAND);
    EXPECT_EQ(Utf8(text), item.text);
  }
}

TEST(MainResourcesTest, MenuIdsAreUniqueButForTheItemsListedTwice) {
  const std::set<UINT> listedTwice = {57606, 636, 637};  // Page and Print Setup; chart-style spacers
  const std::multiset<UINT> ids = MenuIds(IDR_MAIN_MENU);
  for (UINT id : std::set<UINT>(ids.begin(), ids.end()))
    EXPECT_TRUE(ids.count(id) == 1 || listedTwice.count(id)) << id;
  EXPECT_EQ(MenuIds(IDR_CHART_TABS), (std::multiset<UINT>{32933, 32949, 33065}));
  EXPECT_EQ(MenuIds(IDR_BAR_CONTEXT).size(), 10u);
  CMenu other;
  EXPECT_FALSE(LoadMainMenu(999, other));
}

TEST(MainResourcesTest, EveryKeyAMenuShowsIsTheTablesAndNoKeyIsBoundTwice) {
  HACCEL table = LoadMainAccelerators();
  ASSERT_NE(table, nullptr);
  std::vector<ACCEL> entries(size_t(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), int(entries.size()));
  DestroyAcceleratorTable(table);
  EXPECT_EQ(entries.size(), 51u);
  std::map<std::pair<BYTE, WORD>, WORD> bound;
  for (const ACCEL& entry : entries)
    EXPECT_TRUE(bound.emplace(std::pair(entry.fVirt, entry.key), entry.cmd).second) << Utf8(AcceleratorKeyText(entry));

  // The tools that insert boxes show the keys that insert such a box at the box under the mouse.
  const std::map<UINT, WORD> insertingKeys = {{186, 33076}, {188, 33077}, {185, 33078}, {247, 33079}, {246, 33081}};
  int shown = 0;
  auto check = [&](UINT id, const CString& text) {
    const int tab = text.Find(u'\t');
    if (tab < 0) return;
    ++shown;
    ACCEL keys{};
    ASSERT_TRUE(ParseAcceleratorKeys(text.Mid(tab + 1), keys)) << Utf8(text);
    const auto found = bound.find({keys.fVirt, keys.key});
    ASSERT_NE(found, bound.end()) << Utf8(text);
    const auto inserting = insertingKeys.find(id);
    EXPECT_EQ(found->second, inserting == insertingKeys.end() ? id : inserting->second) << Utf8(text);
  };
  for (UINT resource : {IDR_MAIN_MENU, IDR_BAR_CONTEXT, IDR_CHART_TABS}) {
    CMenu menu;
    ASSERT_TRUE(LoadMainMenu(resource, menu));
    ForEachItem(menu, check);
  }
  check(33151, String(214));  // "Apply Rules", which the Chart Rules menu gains while rules apply
  EXPECT_GE(shown, 30);
}

TEST(MainResourcesTest, ToolbarsLoadWithOnePicturePerButtonAndKnownCommands) {
  GetMainResources();
  std::set<UINT> known;
  for (UINT id : MenuIds(IDR_MAIN_MENU)) known.insert(id);
  AddCommands(ViewMapReader::Map(), known);
  AddCommands(DocMapReader::Map(), known);

  ASSERT_EQ(MainToolbars().size(), 11u);
  for (const MainToolbar& toolbar : MainToolbars()) {
    SCOPED_TRACE(toolbar.id);
    EXPECT_FALSE(String(toolbar.id).IsEmpty());
    CToolBarResource resource;
    ASSERT_TRUE(ReadToolBarResource(MAKEINTRESOURCEW(toolbar.resource), resource));
    EXPECT_EQ(resource.imageWidth, kToolbarImageSize);
    EXPECT_EQ(resource.imageHeight, kToolbarImageSize);
    EXPECT_EQ(resource.ids, std::vector<UINT>(toolbar.buttons.begin(), toolbar.buttons.end()));
    int pictures = 0;
    for (UINT id : resource.ids) {
      if (!id) continue;
      ++pictures;
      EXPECT_TRUE(known.count(id) || !String(id).IsEmpty()) << id;
    }
    QImage strip;
    ASSERT_TRUE(LoadResourceImage(nullptr, MAKEINTRESOURCEW(toolbar.strip), RT_BITMAP, strip));
    EXPECT_EQ(strip.width(), pictures * kToolbarImageSize);
    EXPECT_EQ(strip.height(), kToolbarImageSize);
  }
}

TEST(MainResourcesTest, SchedulerAndPublisherAreMenuItems) {
  const std::multiset<UINT> menu = MenuIds(IDR_MAIN_MENU);
  for (UINT id : {32923u, 33029u}) EXPECT_EQ(menu.count(id), 1u) << id;
}

// Each string is found along the chain with its own text, ids unique, so no other library's
// table shadows it.
TEST(MainResourcesTest, StringsLoadAlongTheChainWithTheirOwnTexts) {
  GetMainResources();
  std::set<UINT> ids;
  for (const ResString& entry : MainStrings()) {
    EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    EXPECT_EQ(Utf8(String(entry.id)), Utf8(CString(entry.text))) << entry.id;
  }
}

}  // namespace
