// Shared by the site's pages: the frames of the main page and the data of "Persons.html".
// Opened as files, every page is an origin of its own: no page may look into another frame, so
// the frames ask and tell each other by messages, and each page reads the data from the data
// script "Persons.js" (the data page's text).
function MainWindow() { return window.top; }

function FrameWindow(name) {
  var main = MainWindow();
  try { return main.frames[name] || null; } catch (e) { return null; }
}

// Messages between the site's pages: an object with a command name.
function MessageTarget() { return window.location.protocol == 'file:' ? '*' : window.location.origin; }

function IsSiteOrigin(origin) {
  return window.location.protocol == 'file:' ? origin == 'null' || origin == 'file://' : origin == window.location.origin;
}

function SendMessage(target, message) {
  if (target && target !== window) target.postMessage(message, MessageTarget());
}

// Calls handlers[command](data, source) for a message whose sender sources(source) accepts.
function OnSiteMessage(sources, handlers) {
  window.addEventListener('message', function (event) {
    var data = event.data;
    if (!data || typeof data != 'object' || typeof data.command != 'string') return;
    if (!IsSiteOrigin(event.origin) || !event.source || !sources(event.source, data.command)) return;
    if (Object.prototype.hasOwnProperty.call(handlers, data.command)) handlers[data.command](data, event.source);
  });
}

// The main page's settings (the values of its script), asked for once; without a main page none come.
var g_settingsCalls = null;
function WhenSettings(call) {
  var main = MainWindow();
  if (main === window) return;
  if (g_settingsCalls) { g_settingsCalls.push(call); return; }
  g_settingsCalls = [call];
  OnSiteMessage(function (source) { return source === main; }, {
    settings: function (data) { for (var i = 0; i < g_settingsCalls.length; i++) g_settingsCalls[i](data); }
  });
  SendMessage(main, { command: 'settings?' });
}

// A page that a message may open in a frame: a page of the site folder and its mark, or a mark alone.
function IsSitePage(name) { return typeof name == 'string' && /^([\w.-]+\.html)?(#[\w-]*)?$/.test(name); }

var g_personsDocument = null;
var g_personsCalls = [];

function PersonsDocument() {
  if (!g_personsDocument && typeof g_personsPage == 'string')
    g_personsDocument = new DOMParser().parseFromString(g_personsPage, 'text/html');
  return g_personsDocument && g_personsDocument.getElementById('Index') ? g_personsDocument : null;
}

// Runs the call once the data script has loaded; a page without it waits for nothing.
function WhenPersonsLoaded(call) {
  var doc = PersonsDocument();
  if (doc) { call(doc); return; }
  g_personsCalls.push(call);
  if (document.getElementById('PersonsData')) return;
  var script = document.createElement('script');
  script.id = 'PersonsData';
  script.src = 'Persons.js';
  script.onload = function () {
    var loaded = PersonsDocument();
    var calls = g_personsCalls;
    g_personsCalls = [];
    if (loaded) for (var i = 0; i < calls.length; i++) calls[i](loaded);
  };
  (document.head || document.documentElement).appendChild(script);
}

function EscapeText(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
}

// The field names by id.
function FieldNames(doc) {
  var names = {};
  var fields = doc.getElementById('Fields');
  if (!fields) return names;
  var params = fields.getElementsByTagName('param');
  for (var i = 0; i < params.length; i++) names[params[i].getAttribute('id')] = params[i].getAttribute('name');
  return names;
}

// One position of the data page: its group id, its page and its field values by field id.
function PersonRecord(span) {
  var record = { id: span.getAttribute('id'), src: span.getAttribute('src'), values: {}, links: {}, pictures: {} };
  for (var child = span.firstElementChild; child; child = child.nextElementSibling) {
    if (child.tagName.toLowerCase() != 'param') continue;
    var field = child.getAttribute('id');
    record.values[field] = child.getAttribute('name');
    if (child.hasAttribute('value')) record.links[field] = child.getAttribute('value');
    if (child.hasAttribute('img')) record.pictures[field] = true;
  }
  return record;
}

function AllPersons(doc) {
  var root = doc.getElementById('Persons');
  var spans = root ? root.getElementsByTagName('span') : [];
  var list = [];
  for (var i = 0; i < spans.length; i++) list.push(PersonRecord(spans[i]));
  return list;
}

function FindPerson(doc, groupId) {
  var span = doc.getElementById(groupId);
  return span ? PersonRecord(span) : null;
}

// Shows a position's page in the chart frame and marks its box: the chart page does both.
function ShowPerson(record) {
  if (!record) return;
  SendMessage(FrameWindow('vlMain'), { command: 'showPerson', src: record.src || '', id: record.id || '' });
}
