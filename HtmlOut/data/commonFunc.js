// Shared by the site's pages: the frames of the main page and the hidden data of "Persons.html".
function MainWindow() { return window.top; }

function FrameWindow(name) {
  var main = MainWindow();
  try { return main.frames[name] || null; } catch (e) { return null; }
}

function PersonsDocument() {
  var frame = FrameWindow('vlPersons');
  try { return frame && frame.document.getElementById('Index') ? frame.document : null; } catch (e) { return null; }
}

function EscapeText(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
}

// Runs the call once the data frame has loaded: the frames load in any order.
function WhenPersonsLoaded(call) {
  var doc = PersonsDocument();
  if (doc && doc.readyState == 'complete') { call(doc); return; }
  window.setTimeout(function () { WhenPersonsLoaded(call); }, 100);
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

// Shows a position's page in the chart frame and marks its box.
function ShowPerson(record) {
  var chart = FrameWindow('vlMain');
  if (!chart || !record) return;
  var hash = record.src.indexOf('#');
  var page = hash > 0 ? record.src.substring(0, hash) : '';
  var current = chart.location.pathname.substring(chart.location.pathname.lastIndexOf('/') + 1);
  if (page && page != current) chart.location.href = record.src;
  else if (chart.SelectGroup) chart.SelectGroup(record.id);
}
