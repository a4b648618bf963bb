// The profile panel: the site's profile of the box the chart frame selects, filled from the site's data.
var g_profileGroup = null;

function DefaultProfile(doc) {
  var info = doc.getElementById('ProfileInfo');
  if (!info) return null;
  var first = null;
  for (var span = info.firstElementChild; span; span = span.nextElementSibling) {
    if (span.getAttribute('isdefault') == 'true') return span;
    if (!first) first = span;
  }
  return first;
}

function ProfileValue(record, item) {
  if (item.hasAttribute('righttext')) return item.getAttribute('righttext');
  var field = item.getAttribute('fieldid');
  var value = record.values[field];
  if (value === undefined) return '&nbsp;';
  if (item.getAttribute('ispicture') == '1' || record.pictures[field]) {
    var size = typeof nImageSize == 'number' ? nImageSize : 200;
    return "<img src='" + EscapeText(value) + "' style='max-width:" + size + "px'>";
  }
  var link = record.links[field];
  return link ? "<a href='" + EscapeText(link) + "' target='_blank'>" + EscapeText(value) + '</a>' : EscapeText(value);
}

function RenderProfile(doc, record) {
  var profile = DefaultProfile(doc);
  var panel = document.getElementById('profilePanel');
  if (!profile || !record) { panel.innerHTML = ''; return; }
  if (profile.getAttribute('type') == '2') {
    panel.innerHTML = "<iframe style='width:100%; height:95vh; border:0' src='" + EscapeText(profile.getAttribute('url')) + "'></iframe>";
    return;
  }
  ListObject = new CListCtrl(panel);
  ListObject.AddColumn('<center><b>Field</b></center>');
  ListObject.AddColumn('<center><b>Value</b></center>');
  var items = profile.getElementsByTagName('param');
  for (var i = 0; i < items.length; i++) {
    var value = ProfileValue(record, items[i]);
    if (items[i].getAttribute('merged') == 'true') ListObject.AddRow([value]);
    else ListObject.AddRow([items[i].getAttribute('name'), value]);
  }
  ListObject.Render();
}

function ShowProfile(groupId) {
  g_profileGroup = groupId;
  WhenPersonsLoaded(function (doc) {
    var record = groupId ? FindPerson(doc, groupId) : AllPersons(doc)[0];
    RenderProfile(doc, record || null);
  });
}

window.addEventListener('load', function () {
  var panel = document.createElement('div');
  panel.id = 'profilePanel';
  panel.style.fontSize = (typeof nFontSize == 'number' ? nFontSize : 12) + 'px';
  document.body.appendChild(panel);
  ShowProfile(g_profileGroup);
  OnSiteMessage(function (source) { return source === FrameWindow('vlMain'); }, {
    showProfile: function (data) { if (typeof data.group == 'string') ShowProfile(data.group); }
  });
});
