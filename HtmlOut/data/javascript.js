// The tabs above the side panels: one per panel page the site has.
var g_panelPages = { 'sub-charts': 'subChartsPage.html', 'profile': 'profilePage.html', 'index': 'indexPage.html' };
var g_panelSettings = null;
var g_currentTab = '';

function PanelWanted(tab) {
  var s = g_panelSettings;
  return !!s && !!(tab == 'sub-charts' ? s.subcharts : tab == 'profile' ? s.profile : s.index);
}

function MarkTab(current) {
  g_currentTab = current;
  for (var tab in g_panelPages) {
    var image = document.getElementById(tab);
    image.style.display = PanelWanted(tab) ? '' : 'none';
    image.src = tab + (tab == current ? '-on.jpg' : '-off.jpg');
  }
}

function FirstWantedTab() {
  for (var tab in g_panelPages) if (PanelWanted(tab)) return tab;
  return '';
}

// The panel frame starts with the first panel the site has; afterwards it shows the tab last chosen.
function InitPanelTabs() {
  OnSiteMessage(function (source) { return source === MainWindow(); }, {
    settings: function (settings) {
      g_panelSettings = settings;
      MarkTab(g_currentTab || FirstWantedTab());
    }
  });
  SendMessage(MainWindow(), { command: 'settings?' });
}

function ShowPanel(tab) {
  if (!g_panelPages.hasOwnProperty(tab)) return;
  var panel = FrameWindow('vlNavigate');
  if (panel) panel.location.href = g_panelPages[tab];
  MarkTab(tab);
}
