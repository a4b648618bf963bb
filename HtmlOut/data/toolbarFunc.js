// The toolbar frame: each button sends its command to the chart frame or to the main page, which
// answers with its settings.
var g_settings = null;

function ChartFrame() { return FrameWindow('vlMain'); }

function Hover(button) {
  button.onmouseover = function () { if (!button.pressed) button.src = button.id + '-on.jpg'; };
  button.onmouseout = function () { if (!button.pressed) button.src = button.id + '-off.jpg'; };
}

function Press(button, pressed) {
  button.pressed = pressed;
  button.src = button.id + (pressed ? '-on.jpg' : '-off.jpg');
}

function ShowButton(id, shown) { document.getElementById(id).style.display = shown ? '' : 'none'; }

// The buttons the main page's settings allow; until they come only the chart's own show.
function ApplySettings(settings) {
  g_settings = settings;
  ShowButton('print', !!settings.print);
  ShowButton('save', !!settings.save);
  UpdatePanelButtons();
}

function InitToolbar() {
  var buttons = document.querySelectorAll('img[id]');
  for (var i = 0; i < buttons.length; i++) Hover(buttons[i]);
  ShowButton('print', false);
  ShowButton('save', false);
  UpdatePanelButtons();
  OnSiteMessage(function (source) { return source === MainWindow(); }, { settings: ApplySettings });
  OnSiteMessage(function (source) { return source === ChartFrame(); }, {
    wheelZoomed: function (data) { Press(document.getElementById('zoom-wheel'), data.on === true); }
  });
  SendMessage(MainWindow(), { command: 'settings?' });
}

function PanelsShown() { return !!g_settings && !!g_settings.panelsShown; }

function UpdatePanelButtons() {
  var enabled = !!g_settings && !!g_settings.panelsEnabled;
  ShowButton('hide-panels', enabled && PanelsShown());
  ShowButton('show-panels', enabled && !PanelsShown());
}

// The main page sets its frames and answers with its settings.
function DoPanels(show) { SendMessage(MainWindow(), { command: 'panels', show: show }); }

function DoFitToWindow() { SendMessage(ChartFrame(), { command: 'fit' }); }
function DoZoom(bigger) { SendMessage(ChartFrame(), { command: 'zoom', bigger: bigger }); }
function DoWheelZoom() { SendMessage(ChartFrame(), { command: 'wheelZoom' }); }

function DoOverview() { window.open('overviewWnd.html', 'vlOverview', 'width=320,height=260,resizable=yes'); }

function DoPrint() { SendMessage(ChartFrame(), { command: 'print' }); }

function DoSave() {
  var path = g_settings && typeof g_settings.ztxPath == 'string' ? g_settings.ztxPath : '';
  if (path) window.location.href = path;
}
