// The chart page: zoom, fit to the window, the selected box and the hot-spot profiles.
var g_zoom = 1;
var g_fit = true;
var g_wheelZoom = false;
var g_selected = null;

function ChartSvg() { return document.getElementById('PageGroup'); }

function ChartSize(svg) {
  if (!svg.naturalWidth) {
    var box = svg.getBoundingClientRect();
    svg.naturalWidth = box.width;
    svg.naturalHeight = box.height;
  }
  return [svg.naturalWidth, svg.naturalHeight];
}

function ApplyZoom() {
  var svg = ChartSvg();
  if (!svg) return;
  var size = ChartSize(svg);
  svg.style.width = (size[0] * g_zoom) + 'px';
  svg.style.height = (size[1] * g_zoom) + 'px';
}

function FitToWindow() {
  var svg = ChartSvg();
  if (!svg) return;
  var size = ChartSize(svg);
  var w = document.documentElement.clientWidth - 16, h = document.documentElement.clientHeight - 16;
  if (size[0] > 0 && size[1] > 0) g_zoom = Math.min(w / size[0], h / size[1]);
  g_fit = true;
  ApplyZoom();
}

function ZoomBy(factor) {
  g_fit = false;
  g_zoom = Math.max(0.05, Math.min(20, g_zoom * factor));
  ApplyZoom();
}
function ZoomIn() { ZoomBy(1.25); }
function ZoomOut() { ZoomBy(0.8); }
function SetWheelZoom(on) { g_wheelZoom = on; }
function IsWheelZoom() { return g_wheelZoom; }

function onPageInit() {
  document.body.style.overflow = 'auto';
  var main = window.top;
  if (main && main.bAutoFitToWindow) FitToWindow(); else ApplyZoom();
  var group = window.location.hash.substring(1);
  if (group) SelectGroup(group);
}

function onWndResized() { if (g_fit) FitToWindow(); }

function onMouseWheeling() {
  var e = window.event;
  if (!e || !(g_wheelZoom || e.ctrlKey)) return;
  e.preventDefault();
  ZoomBy(e.deltaY < 0 ? 1.1 : 1 / 1.1);
}

function onBeforePrint() { FitToWindow(); }

function GroupOf(element) {
  for (var node = element; node && node.getAttribute; node = node.parentNode) {
    var id = node.getAttribute('id');
    if (id && id.indexOf('Group') == 0) return node;
  }
  return null;
}

function SelectGroup(id) {
  if (g_selected) g_selected.classList.remove('selectedBox');
  g_selected = document.getElementById(id);
  if (g_selected) g_selected.classList.add('selectedBox');
  var panel = window.top.frames['vlNavigate'];
  try { if (panel && panel.ShowProfile) panel.ShowProfile(id); } catch (e) {}
}

function onClickGroup() {
  var group = window.event ? GroupOf(window.event.target) : null;
  if (group) SelectGroup(group.getAttribute('id'));
}
function onClickSubBox() { onClickGroup(); }

function onBoxMouseMove() { if (window.event && window.event.currentTarget) window.event.currentTarget.style.cursor = 'pointer'; }
function onBoxMouseOut() {}

// The hot-spot profile of the box under the mouse, filled from the data page.
function ShowHSProfile(profile, show) {
  var panel = document.getElementById('prof' + profile);
  var e = window.event;
  if (!panel) return;
  if (!show) { panel.style.display = 'none'; return; }
  var group = e ? GroupOf(e.currentTarget || e.target) : null;
  var doc = window.top.frames['vlPersons'] ? window.top.frames['vlPersons'].document : null;
  var record = group && doc ? FindPerson(doc, group.getAttribute('id')) : null;
  if (record) {
    var cells = panel.getElementsByTagName('td');
    for (var i = 0; i < cells.length; i++) {
      var field = cells[i].getAttribute('id');
      if (!field || record.values[field] === undefined) continue;
      if (record.pictures[field]) {
        var img = cells[i].getElementsByTagName('img')[0];
        if (img) img.src = record.values[field];
      } else cells[i].textContent = record.values[field];
    }
  }
  panel.classList.add('hsProfile');
  if (e) { panel.style.left = (e.pageX + 12) + 'px'; panel.style.top = (e.pageY + 12) + 'px'; }
  panel.style.display = 'block';
}
