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
  ApplyZoom();
  var group = window.location.hash.substring(1);
  if (group) SelectGroup(group);
  WhenSettings(function (settings) { if (settings.autoFit) FitToWindow(); });
  // The hot-spot profiles fill from the data as the mouse moves: it is read beforehand.
  if (document.querySelector('[id^=prof]')) WhenPersonsLoaded(function () {});
  ListenToSite();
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
  SendMessage(FrameWindow('vlNavigate'), { command: 'showProfile', group: id });
}

function onClickGroup() {
  var group = window.event ? GroupOf(window.event.target) : null;
  if (group) SelectGroup(group.getAttribute('id'));
}
function onClickSubBox() { onClickGroup(); }

function onBoxMouseMove() { if (window.event && window.event.currentTarget) window.event.currentTarget.style.cursor = 'pointer'; }
function onBoxMouseOut() {}

// The hot-spot profile of the box under the mouse, filled from the site's data.
function ShowHSProfile(profile, show) {
  var panel = document.getElementById('prof' + profile);
  var e = window.event;
  if (!panel) return;
  if (!show) { panel.style.display = 'none'; return; }
  var group = e ? GroupOf(e.currentTarget || e.target) : null;
  var doc = PersonsDocument();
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

// A position of the index or the profile panel: on another page that page opens with its box marked.
function ShowPersonHere(src, id) {
  var hash = src.indexOf('#');
  var page = hash > 0 ? src.substring(0, hash) : '';
  var current = window.location.pathname.substring(window.location.pathname.lastIndexOf('/') + 1);
  if (page && page != current) window.location.href = src;
  else if (id) SelectGroup(id);
}

// The commands of the toolbar, the panels and the overview window.
function ListenToSite() {
  OnSiteMessage(function (source, command) {
    if (command == 'showPerson') return source === FrameWindow('vlNavigate');
    var toolbar = FrameWindow('vlToolbar');
    if (command == 'preview?' || command == 'scrollTo') {
      try { return !!toolbar && source.opener === toolbar; } catch (e) { return false; }
    }
    return !!toolbar && source === toolbar;
  }, {
    fit: function () { FitToWindow(); },
    zoom: function (data) { if (data.bigger === true) ZoomIn(); else if (data.bigger === false) ZoomOut(); },
    wheelZoom: function (data, source) {
      SetWheelZoom(!IsWheelZoom());
      SendMessage(source, { command: 'wheelZoomed', on: IsWheelZoom() });
    },
    print: function () { window.focus(); window.print(); },
    showPerson: function (data) {
      if (IsSitePage(data.src) && /^[\w-]*$/.test(data.id)) ShowPersonHere(data.src, data.id);
    },
    'preview?': function (data, source) {
      if (typeof strImageForPreview == 'string') SendMessage(source, { command: 'preview', picture: strImageForPreview });
    },
    scrollTo: function (data) {
      if (typeof data.x != 'number' || typeof data.y != 'number' || !isFinite(data.x) || !isFinite(data.y)) return;
      var page = document.documentElement;
      window.scrollTo(data.x * page.scrollWidth - page.clientWidth / 2, data.y * page.scrollHeight - page.clientHeight / 2);
    }
  });
}
