// The toolbar frame: each button drives the chart frame or the main page's frame sets.
function ChartFrame() { return FrameWindow('vlMain'); }

function Hover(button) {
  button.onmouseover = function () { if (!button.pressed) button.src = button.id + '-on.jpg'; };
  button.onmouseout = function () { if (!button.pressed) button.src = button.id + '-off.jpg'; };
}

function Press(button, pressed) {
  button.pressed = pressed;
  button.src = button.id + (pressed ? '-on.jpg' : '-off.jpg');
}

function InitToolbar() {
  var main = MainWindow();
  var buttons = document.querySelectorAll('img[id]');
  for (var i = 0; i < buttons.length; i++) Hover(buttons[i]);
  if (!main.isEnablePrint || !main.isEnablePrint()) document.getElementById('print').style.display = 'none';
  if (!main.isEnableSave || !main.isEnableSave()) document.getElementById('save').style.display = 'none';
  UpdatePanelButtons();
}

function PanelsShown() {
  var set = MainWindow().document.getElementById('vlPanelsDevider');
  return set && set.getAttribute('cols') != '100%,*';
}

function UpdatePanelButtons() {
  var main = MainWindow();
  var enabled = main.isShowPanelsEnable && main.isShowPanelsEnable();
  document.getElementById('hide-panels').style.display = enabled && PanelsShown() ? '' : 'none';
  document.getElementById('show-panels').style.display = enabled && !PanelsShown() ? '' : 'none';
}

function DoPanels(show) {
  var set = MainWindow().document.getElementById('vlPanelsDevider');
  if (set) set.setAttribute('cols', show ? '*,252px' : '100%,*');
  UpdatePanelButtons();
  var chart = ChartFrame();
  if (chart && chart.onWndResized) window.setTimeout(function () { chart.onWndResized(); }, 0);
}

function DoFitToWindow() { var chart = ChartFrame(); if (chart && chart.FitToWindow) chart.FitToWindow(); }
function DoZoom(bigger) { var chart = ChartFrame(); if (chart && chart.ZoomIn) bigger ? chart.ZoomIn() : chart.ZoomOut(); }

function DoWheelZoom() {
  var chart = ChartFrame();
  if (!chart || !chart.SetWheelZoom) return;
  chart.SetWheelZoom(!chart.IsWheelZoom());
  Press(document.getElementById('zoom-wheel'), chart.IsWheelZoom());
}

function DoOverview() { window.open('overviewWnd.html', 'vlOverview', 'width=320,height=260,resizable=yes'); }

function DoPrint() { var chart = ChartFrame(); if (chart) { chart.focus(); chart.print(); } }

function DoSave() {
  var main = MainWindow();
  var path = main.GetZtxPath ? main.GetZtxPath() : '';
  if (path) window.location.href = path;
}
