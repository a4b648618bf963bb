// The tabs above the side panels: one per panel page the site has.
var g_panelPages = { 'sub-charts': 'subChartsPage.html', 'profile': 'profilePage.html', 'index': 'indexPage.html' };

function PanelWanted(tab) {
  var main = MainWindow();
  return tab == 'sub-charts' ? main.bSubchartsPage : tab == 'profile' ? main.bProfilePage : main.bIndexPage;
}

function MarkTab(current) {
  for (var tab in g_panelPages) {
    var image = document.getElementById(tab);
    image.style.display = PanelWanted(tab) ? '' : 'none';
    image.src = tab + (tab == current ? '-on.jpg' : '-off.jpg');
  }
}

function CurrentTab() {
  var panel = FrameWindow('vlNavigate');
  var page = panel ? panel.location.pathname.substring(panel.location.pathname.lastIndexOf('/') + 1) : '';
  for (var tab in g_panelPages) if (g_panelPages[tab] == page) return tab;
  return '';
}

function FirstWantedTab() {
  for (var tab in g_panelPages) if (PanelWanted(tab)) return tab;
  return '';
}

function InitPanelTabs() { MarkTab(CurrentTab() || FirstWantedTab()); }

function ShowPanel(tab) {
  var panel = FrameWindow('vlNavigate');
  if (panel) panel.location.href = g_panelPages[tab];
  MarkTab(tab);
}
