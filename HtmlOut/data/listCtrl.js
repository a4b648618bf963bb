// A list of rows under column headings, in the page's font; a click on a row calls its action.
function CListCtrl(container) {
  this.container = container;
  this.columns = [];
  this.rows = [];
  this.m_bgColor = '#eeeeee';
  this.m_highlightColor = '#c8d8f0';
  this.font = null;
}

CListCtrl.prototype.AddColumn = function (html) { this.columns.push(html); };

CListCtrl.prototype.setFont = function (face, size, color, style, weight, decoration) {
  this.font = { face: face, size: size, color: color, style: style, weight: weight, decoration: decoration };
};

// cells: texts or nodes; action: called when the row is clicked.
CListCtrl.prototype.AddRow = function (cells, action) { this.rows.push({ cells: cells, action: action }); };

CListCtrl.prototype.Clear = function () { this.rows = []; };

CListCtrl.prototype.Render = function () {
  var table = document.createElement('table');
  table.className = 'listTable';
  table.style.background = this.m_bgColor;
  if (this.font) {
    table.style.fontFamily = this.font.face;
    table.style.fontSize = this.font.size + 'pt';
    table.style.color = this.font.color;
    table.style.fontStyle = this.font.style;
    table.style.fontWeight = this.font.weight;
    table.style.textDecoration = this.font.decoration;
  }
  if (this.columns.length) {
    var head = table.insertRow(-1);
    for (var c = 0; c < this.columns.length; c++) {
      var th = document.createElement('th');
      th.innerHTML = this.columns[c];
      head.appendChild(th);
    }
  }
  var list = this;
  this.rows.forEach(function (row) {
    var tr = table.insertRow(-1);
    if (row.action) {
      tr.className = 'row';
      tr.onclick = function () {
        var rows = table.querySelectorAll('tr.selected');
        for (var i = 0; i < rows.length; i++) rows[i].classList.remove('selected');
        tr.classList.add('selected');
        row.action();
      };
    }
    row.cells.forEach(function (cell) {
      var td = tr.insertCell(-1);
      if (typeof cell == 'string') td.innerHTML = cell; else if (cell) td.appendChild(cell);
    });
  });
  this.container.innerHTML = '';
  this.container.appendChild(table);
};

// Kept for pages that place the column divider by script.
function RelocateDivider(element) { return element ? element.offsetLeft : 0; }
