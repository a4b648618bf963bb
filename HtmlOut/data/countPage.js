// The count panel: how many positions the published chart shows.
window.addEventListener('load', function () {
  WhenPersonsLoaded(function (doc) {
    var line = document.createElement('div');
    line.id = 'countLine';
    line.textContent = AllPersons(doc).length + ' positions';
    document.body.appendChild(line);
  });
});
