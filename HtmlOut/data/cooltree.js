// The sub-chart menu: a tree of links drawn from TREE1_NODES and TREE1_FORMAT.
// A node is [label, page, target, child nodes...]; the format gives the sign pictures
// (collapsed, expanded, leaf), the indent per level and the style class per level.
function COOLjsTree(name, nodes, format) {
  this.name = name;
  this.format = format || [];
  this.roots = [];
  this.container = document.createElement('div');
  this.container.id = name;
  document.body.appendChild(this.container);
  for (var i = 0; i < (nodes || []).length; i++) this.roots.push(this.makeNode(nodes[i], 0));
}

COOLjsTree.prototype.picture = function (kind) {
  var pictures = this.format[3] || ['c.gif', 'e.gif', 'b.gif'];
  return pictures[kind];
};

COOLjsTree.prototype.makeNode = function (data, level) {
  var node = { children: [], expanded: false, level: level };
  var row = document.createElement('div');
  row.className = 'treeRow';
  var indents = this.format[8] || [];
  row.style.paddingLeft = (indents[level] !== undefined ? indents[level] : level * 15) + 'px';
  var sign = document.createElement('img');
  sign.align = 'absmiddle';
  var link = document.createElement('a');
  var classes = this.format[11] || [];
  link.className = classes[Math.min(level, classes.length - 1)] || '';
  link.innerHTML = data[0];
  if (data[1]) { link.href = data[1]; link.target = data[2] || '_self'; }
  row.appendChild(sign);
  row.appendChild(link);
  this.container.appendChild(row);
  var box = document.createElement('div');
  this.container.appendChild(box);
  node.row = row; node.sign = sign; node.box = box;
  var saved = this.container;
  this.container = box;
  for (var i = 3; i < data.length; i++) if (data[i] instanceof Array) node.children.push(this.makeNode(data[i], level + 1));
  this.container = saved;
  var tree = this;
  sign.onclick = function () { tree.setExpanded(node, !node.expanded); };
  this.setExpanded(node, false);
  return node;
};

COOLjsTree.prototype.setExpanded = function (node, expanded) {
  node.expanded = expanded && node.children.length > 0;
  node.sign.src = this.picture(node.children.length == 0 ? 2 : expanded ? 1 : 0);
  node.box.style.display = node.expanded ? '' : 'none';
};

COOLjsTree.prototype.walk = function (call) {
  var stack = this.roots.slice();
  while (stack.length) {
    var node = stack.pop();
    call(node);
    stack = stack.concat(node.children);
  }
};

COOLjsTree.prototype.expandAll = function () { var tree = this; this.walk(function (n) { tree.setExpanded(n, true); }); };
COOLjsTree.prototype.collapseAll = function () { var tree = this; this.walk(function (n) { tree.setExpanded(n, false); }); };
