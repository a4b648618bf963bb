// The index panel: every position of the chart by the primary field, sorted as the job asks;
// a click shows the position in the chart frame.
function IndexField(doc) {
  var wanted = typeof GetPrimaryFld == 'function' ? String(GetPrimaryFld()) : '-1';
  var names = FieldNames(doc);
  if (names[wanted] !== undefined) return wanted;
  for (var id in names) return id;
  return wanted;
}

function CompareBy(field, ascending) {
  return function (a, b) {
    var x = (a.values[field] || '').toLowerCase(), y = (b.values[field] || '').toLowerCase();
    var order = x < y ? -1 : x > y ? 1 : 0;
    return ascending ? order : -order;
  };
}

function RenderIndex(doc) {
  var primary = IndexField(doc);
  var sortBy = typeof SortBy == 'function' && SortBy() >= 0 ? String(SortBy()) : primary;
  var ascending = typeof IsAsc != 'function' || IsAsc() != 0;
  var persons = AllPersons(doc).filter(function (p) { return p.values[primary]; });
  persons.sort(CompareBy(sortBy, ascending));
  var list = document.createElement('div');
  list.id = 'indexList';
  list.style.fontSize = (typeof nFontSize == 'number' ? nFontSize : 12) + 'px';
  persons.forEach(function (person) {
    var row = document.createElement('div');
    row.className = 'treeRow';
    row.style.cursor = 'pointer';
    row.textContent = person.values[primary];
    row.onclick = function () { ShowPerson(person); };
    list.appendChild(row);
  });
  document.body.appendChild(list);
}

window.addEventListener('load', function () { WhenPersonsLoaded(RenderIndex); });
