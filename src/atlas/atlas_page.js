(function () {
"use strict";
var root = document.documentElement;
function fail(message) {
  root.setAttribute("data-atlas", "error");
  if (!root.hasAttribute("data-error")) root.setAttribute("data-error", String(message));
}
window.addEventListener("error", function (e) { fail(e.message || "error"); });
window.addEventListener("unhandledrejection", function (e) { fail(e.reason); });

var D = JSON.parse(document.getElementById("atlas-data").textContent);
var G = D.geometry, CW = G.cellWidth, CH = G.cellHeight;
// A board's canvas, at the board's real size (60 x 25 tiles, 96 x 80 for Super ZZT).
var W = G.cardWidth - 2 * G.border, H = G.cardHeight - G.caption - 2 * G.border, COLUMNS = W / CW, ROWS = H / CH;
var NS = "http://www.w3.org/2000/svg";
var DIRS = ["north", "south", "west", "east"];
// The sixteen VGA colours as the program writes them into the data, "#rrggbb".
var VGA = D.palette;
var PAL = new Uint32Array(16);
VGA.forEach(function (hex, i) {
  var v = parseInt(hex.slice(1), 16);
  PAL[i] = (0xff000000 | (v & 0xff) << 16 | (v & 0xff00) | (v >> 16 & 0xff)) >>> 0;
});

// One byte per pixel of each of the 256 cells' 9 x 16 glyphs, from the
// console font the program writes into the data (16 rows of a byte each,
// the leftmost pixel in bit 7): the glyph's 8 columns, then a ninth that is
// blank except for the line-drawing codes (the data's lineCodes, first and
// last), which repeat their eighth column into it so that their lines join,
// as VGA text mode does.
var MASK = new Uint8Array(256 * CW * CH);
function buildGlyphs() {
  var rows = atob(D.font), width = CW - 1;
  for (var code = 0; code < 256; code++)
    for (var y = 0; y < CH; y++) {
      var bits = rows.charCodeAt(code * CH + y), at = (code * CH + y) * CW;
      for (var x = 0; x < width; x++) MASK[at + x] = bits >> (width - 1 - x) & 1;
      MASK[at + width] = code >= D.lineCodes[0] && code <= D.lineCodes[1] ? bits & 1 : 0;
    }
}

// Draws board b's picture into its card's canvas: the one place that turns
// a board's tiles into pixels. The glyphs' pixels are built before the first
// picture is drawn.
var glyphsBuilt = false;
function drawBoard(b, card) {
  var canvas = card.querySelector("canvas");
  if (!canvas || !b.picture) return;
  if (!glyphsBuilt) { buildGlyphs(); glyphsBuilt = true; }
  var bytes = atob(b.picture);
  var ctx = canvas.getContext("2d");
  var image = ctx.createImageData(W, H), px = new Uint32Array(image.data.buffer);
  var blinkImage = null, bx = null;
  for (var ty = 0; ty < ROWS; ty++) {
    for (var tx = 0; tx < COLUMNS; tx++) {
      var i = (ty * COLUMNS + tx) * 2, code = bytes.charCodeAt(i), attr = bytes.charCodeAt(i + 1);
      var fg = PAL[attr & 15], bg = PAL[attr >> 4 & 7], mask = code * CW * CH;
      var at = ty * CH * W + tx * CW;
      if (attr & 0x80) {
        if (!blinkImage) { blinkImage = ctx.createImageData(W, H); bx = new Uint32Array(blinkImage.data.buffer); }
        for (var y = 0; y < CH; y++)
          for (var x = 0; x < CW; x++) {
            px[at + y * W + x] = bg;
            if (MASK[mask + y * CW + x]) bx[at + y * W + x] = fg;
          }
      } else {
        for (var y2 = 0; y2 < CH; y2++)
          for (var x2 = 0; x2 < CW; x2++) px[at + y2 * W + x2] = MASK[mask + y2 * CW + x2] ? fg : bg;
      }
    }
  }
  ctx.putImageData(image, 0, 0);
  if (blinkImage) {
    var layer = document.createElement("canvas");
    layer.width = W; layer.height = H; layer.className = "blink";
    layer.getContext("2d").putImageData(blinkImage, 0, 0);
    card.appendChild(layer);
  }
}

var cards = {}, boards = {};
D.boards.forEach(function (b) { boards[b.n] = b; });
D.ghosts.forEach(function (g) { boards[g.n] = { n: g.n, ghost: true, map: g.map, x: g.x, y: g.y }; });
Array.prototype.forEach.call(document.querySelectorAll(".board"), function (el) { cards[el.getAttribute("data-b")] = el; });
function onMap(n) { return boards[n] && boards[n].map >= 0 ? boards[n] : null; }
function nameOf(n) {
  var b = boards[n];
  if (!b || b.ghost) return "board " + n + " (not in the world)";
  return "#" + n + " " + b.name;
}

// ---- links -------------------------------------------------------------
var svg = document.createElementNS(NS, "svg");
svg.id = "links";
svg.setAttribute("width", G.width); svg.setAttribute("height", G.height);
document.getElementById("stage").appendChild(svg);
var defs = document.createElementNS(NS, "defs");
svg.appendChild(defs);
function marker(id, colour) {
  var m = document.createElementNS(NS, "marker");
  m.setAttribute("id", id); m.setAttribute("viewBox", "0 0 10 10"); m.setAttribute("refX", "8"); m.setAttribute("refY", "5");
  m.setAttribute("markerWidth", "4"); m.setAttribute("markerHeight", "4"); m.setAttribute("orient", "auto-start-reverse");
  var p = document.createElementNS(NS, "path");
  p.setAttribute("d", "M0,0 L10,5 L0,10 z"); p.setAttribute("fill", colour);
  m.appendChild(p); defs.appendChild(m);
}
marker("m-one", VGA[14]); marker("m-apart", VGA[13]); marker("m-bad", VGA[12]); marker("m-pass", VGA[11]);
marker("m-wrap", VGA[10]);
var linksOf = {};
function remember(n, el) { (linksOf[n] = linksOf[n] || []).push(el); }
function element(name, attrs, cls) {
  var e = document.createElementNS(NS, name);
  for (var k in attrs) e.setAttribute(k, attrs[k]);
  if (cls) e.setAttribute("class", cls);
  svg.appendChild(e);
  return e;
}
var CARD_W = G.cardWidth, CARD_H = G.cardHeight;
// The middle of a card's edge in direction d, and a step outward from it.
function edgePoint(b, d) {
  var top = b.y + G.border + G.caption;
  switch (d) {
    case 0: return [b.x + CARD_W / 2, b.y, 0, -1];
    case 1: return [b.x + CARD_W / 2, b.y + CARD_H, 0, 1];
    case 2: return [b.x, top + H / 2, -1, 0];
    default: return [b.x + CARD_W, top + H / 2, 1, 0];
  }
}
var OPPOSITE = [1, 0, 3, 2];
var VIA = { north: 0, south: 1, west: 2, east: 3 };
function isWrap(kind) { return kind === "wrap"; }
// Whether the player can walk to a link, as the page's data gives it: a
// link no walk reaches is faded and dashed; one behind something gets a small
// mark at (x, y), in its door's colour when a door stands in the way.
function walkLook(e, state, door, x, y, reasons, from) {
  if (state === "walled-off") { e.classList.add("walled"); return; }
  if (state !== "behind") return;
  var mark = element("rect", { x: x - 4, y: y - 4, width: 8, height: 8 }, "behind");
  if (door >= 0) mark.setAttribute("style", "fill:" + VGA[door]);
  var tip = document.createElementNS(NS, "title");
  tip.textContent = "behind " + (reasons || []).join(", ") + " (by walking: objects may open or close ways)";
  mark.appendChild(tip);
  remember(from, mark);
}
// Each exit as the page's data gives its kind: a line to the neighbouring
// card (two-way, or one-way with a head), else a short arrow with the target's
// number: out of the card into the gap for a board placed elsewhere or
// missing, inside the card for an exit to the board itself (the board wraps
// around). Facing labels stand on opposite sides of their arrows: north
// labels left of the arrow, south ones right of it, east ones above, west
// ones below.
// A north wrap points up from inside its card, below the caption, which
// grows as the atlas shrinks: placed again whenever it does.
var northWraps = [];
function placeNorthWraps(grow) {
  northWraps.forEach(function (w) {
    // The arrow's head reaches a fifth of its length (4 strokes) past the line's start.
    var start = w.board.y + G.border + G.caption * grow + 0.8 * 4 * grow + 2;
    w.line.setAttribute("y1", start);
    w.line.setAttribute("y2", start + 22);
    w.label.setAttribute("data-y", start + 42);
  });
}
D.links.forEach(function (l) {
  var d = VIA[l.via], b = onMap(l.from);
  if (d === undefined || !b) return;
  var p = edgePoint(b, d), e;
  if (l.kind === "two-way" || l.kind === "one-way") {
    if (l.kind === "two-way" && l.to < l.from) return;  // drawn from the other side
    var q = edgePoint(boards[l.to], OPPOSITE[d]);
    e = element("line", { x1: p[0], y1: p[1], x2: q[0], y2: q[1] }, l.kind === "two-way" ? "two" : "one");
    if (l.kind === "one-way") e.setAttribute("marker-end", "url(#m-one)");
    remember(l.from, e); remember(l.to, e);
    if (l.kind === "two-way") walkLook(e, l.pairState, l.pairDoor, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2, l.reasons, l.from);
    else walkLook(e, l.state, l.door, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2, l.reasons, l.from);
    return;
  }
  var wrap = isWrap(l.kind), cls = wrap ? "wrap" : l.kind === "placed-apart" ? "apart" : "bad", len = 26;
  var out = wrap ? -1 : 1, tip0 = wrap ? 4 : 0;
  var ox = p[2] * out, oy = p[3] * out;
  e = element("line", { x1: p[0] + ox * tip0, y1: p[1] + oy * tip0, x2: p[0] + ox * len, y2: p[1] + oy * len }, cls);
  e.setAttribute(wrap ? "marker-start" : "marker-end", "url(#m-" + cls + ")");
  walkLook(e, l.state, l.door, p[0] + ox * len / 2, p[1] + oy * len / 2, l.reasons, l.from);
  var endX = p[0] + ox * (len + 6), endY = p[1] + oy * (len + 6), lx, ly, anchor;
  if (p[2] === 0) {  // north or south: beside the arrow's end
    var leftSide = d === 0;
    lx = p[0] + (leftSide ? -6 : 6); anchor = leftSide ? "end" : "start";
    ly = oy < 0 ? endY : endY + 14;
  } else {  // west or east: past the arrow's end, above it or below it
    lx = endX; anchor = ox < 0 ? "end" : "start";
    ly = d === 3 ? p[1] - 6 : p[1] + 18;
  }
  var label = element("text", { x: lx, y: ly }, cls);
  label.setAttribute("text-anchor", anchor);
  if (wrap && d === 0) northWraps.push({ line: e, label: label, board: b });
  // North labels step up past a map's title; south ones sideways, out of the
  // next map's title; a wrap's label steps further into its card.
  label.setAttribute("data-axis", d === 1 && !wrap ? "x" : "y");
  // The way it steps out of another label's way: away from its arrow.
  label.setAttribute("data-step", wrap ? (d === 1 || d === 3 ? -1 : 1) : (d === 0 || d === 3 ? -1 : 1));
  label.setAttribute("data-from", l.from);
  label.textContent = wrap ? "wrap" : "#" + l.to;
  (function (target) { label.addEventListener("click", function (ev) { ev.stopPropagation(); focusBoard(target); }); })(l.to);
  var tip = document.createElementNS(NS, "title");
  tip.textContent = wrap ? l.via + " exit of " + nameOf(l.from) + " to the board itself: the board wraps around"
                         : l.via + " exit of " + nameOf(l.from) + " to " + nameOf(l.to);
  label.appendChild(tip);
  remember(l.from, e); remember(l.from, label);
});
function tilePoint(b, x, y) {
  return [b.x + G.border + (x - 0.5) * CW, b.y + G.border + G.caption + (y - 0.5) * CH];
}
D.links.forEach(function (l) {
  var from = l.via === "passage" ? onMap(l.from) : null;
  if (!from) return;
  var a = tilePoint(from, l.x, l.y);
  var ring = element("circle", { cx: a[0], cy: a[1], r: 9 }, "pass-at" + (l.kind === "missing-board" ? " bad" : ""));
  remember(l.from, ring);
  walkLook(ring, l.state, l.door, a[0] + 9, a[1] - 9, l.reasons, l.from);
});
// One line for every pair of boards that passages join, along the route the
// layout found between the cards, with a head at each end a passage leads to.
D.routes.forEach(function (r) {
  var pts = r.points, d = "M" + pts[0][0] + "," + pts[0][1];
  for (var i = 1; i + 2 < pts.length; i += 3)
    d += " C" + pts[i][0] + "," + pts[i][1] + " " + pts[i + 1][0] + "," + pts[i + 1][1] + " " + pts[i + 2][0] + "," + pts[i + 2][1];
  var path = element("path", { d: d }, "pass");
  if (r.ab) path.setAttribute("marker-end", "url(#m-pass)");
  if (r.ba) path.setAttribute("marker-start", "url(#m-pass)");
  var tip = document.createElementNS(NS, "title");
  tip.textContent = "passage " + (r.ab && r.ba ? "both ways between " : "from ") + nameOf(r.ab ? r.a : r.b) +
    (r.ab && r.ba ? " and " : " to ") + nameOf(r.ab ? r.b : r.a);
  path.appendChild(tip);
  remember(r.a, path); remember(r.b, path);
});
// Labels of exits that lead off the map: none may print over another, so a
// label that meets an earlier one moves down out of its way.
var labels = Array.prototype.slice.call(svg.querySelectorAll("text"));
var mapLabels = Array.prototype.slice.call(document.querySelectorAll(".maplabel"));
labels.forEach(function (t) { t.setAttribute("data-x", t.getAttribute("x")); t.setAttribute("data-y", t.getAttribute("y")); });
// Labels of exits above or below a card step sideways, those beside it step
// down, until they meet neither a map's label nor an earlier exit label.
var PAD = 6;
// Each map's box: from its label's corner to its cards' far edges.
var mapBoxes = mapLabels.map(function (m) { return { left: m.offsetLeft, top: m.offsetTop, right: m.offsetLeft, bottom: m.offsetTop }; });
Object.keys(boards).forEach(function (n) {
  var b = boards[n], box = b.map >= 0 ? mapBoxes[b.map] : null;
  if (!box) return;
  box.right = Math.max(box.right, b.x + CARD_W);
  box.bottom = Math.max(box.bottom, b.y + CARD_H);
});
mapLabels.forEach(function (m) { m.title = m.textContent; });
// A map's label may run on past its own map over the empty stage, up to the
// first card or other map's label to its right on its line: it is cut only
// when it does not fit that room at the current size.
var cardBoxes = Array.prototype.map.call(document.querySelectorAll(".board"), function (c) {
  return { left: c.offsetLeft, top: c.offsetTop, bottom: c.offsetTop + c.offsetHeight };
});
function roomForMapLabels() {
  var labelBoxes = mapLabels.map(function (m) {
    return { left: m.offsetLeft, top: m.offsetTop, bottom: m.offsetTop + m.offsetHeight };
  });
  labelBoxes.forEach(function (own, i) {
    var right = G.width;
    function stopAt(o) {
      if (o !== own && o.left > own.left && o.top < own.bottom && own.top < o.bottom) right = Math.min(right, o.left - G.gap);
    }
    labelBoxes.forEach(stopAt);
    cardBoxes.forEach(stopAt);
    mapLabels[i].style.maxWidth = Math.max(mapBoxes[i].right - own.left, right - own.left) + "px";
  });
}
// A card's tag ("start", "unreachable") shows only while the caption holds
// it whole: the card's colours tell the same, and a tag cut short reads as
// nothing but takes room from the name.
var taggedCaps = Array.prototype.filter.call(document.querySelectorAll(".board .cap"), function (c) {
  return c.querySelector(".tag");
});
function fitTags() {
  taggedCaps.forEach(function (c) { c.classList.remove("tagless"); });
  taggedCaps.filter(function (c) { return c.scrollWidth > c.clientWidth; })
    .forEach(function (c) { c.classList.add("tagless"); });
}
function spreadLabels() {
  fitTags();
  roomForMapLabels();
  placeNorthWraps(+stage.style.getPropertyValue("--grow") || 1);
  var placed = mapLabels.map(function (m) {
    return { x: m.offsetLeft, y: m.offsetTop, width: m.offsetWidth, height: m.offsetHeight };
  });
  labels.forEach(function (t) {
    t.setAttribute("x", t.getAttribute("data-x"));
    t.setAttribute("y", t.getAttribute("data-y"));
    var box = t.getBBox(), sideways = t.getAttribute("data-axis") === "x", step = +t.getAttribute("data-step") || 1;
    var dx = 0, dy = 0;
    for (var tries = 0; tries < 60; tries++) {
      // Labels keep a space between them, so that "#1" and "#12" never read as "#1#12".
      var hit = placed.some(function (o) {
        return box.x + dx - PAD < o.x + o.width && o.x < box.x + dx + box.width + PAD &&
               box.y + dy < o.y + o.height && o.y < box.y + dy + box.height;
      });
      if (!hit) break;
      if (sideways) dx += step * (box.width + PAD); else dy += step * (box.height + 2);
    }
    if (dx) t.setAttribute("x", +t.getAttribute("data-x") + dx);
    if (dy) t.setAttribute("y", +t.getAttribute("data-y") + dy);
    placed.push({ x: box.x + dx, y: box.y + dy, width: box.width, height: box.height });
  });
}

// ---- board info --------------------------------------------------------
var info = document.getElementById("info-body"), pinned = null, shown = null;
var hint = info.firstElementChild;
function row(dl, term, text) {
  var dt = document.createElement("dt"), dd = document.createElement("dd");
  dt.textContent = term; dd.textContent = text;
  dl.appendChild(dt); dl.appendChild(dd);
}
function showInfo(n) {
  if (shown === n) return;
  if (shown !== null && linksOf[shown]) linksOf[shown].forEach(function (e) { e.classList.remove("hot"); });
  shown = n;
  info.textContent = "";
  if (n === null) { info.appendChild(hint); return; }
  if (linksOf[n]) linksOf[n].forEach(function (e) { e.classList.add("hot"); });
  var b = boards[n], title = document.createElement("div");
  title.className = "title";
  title.textContent = nameOf(n);
  info.appendChild(title);
  var dl = document.createElement("dl");
  // The links as the page's data gives them: out of the board, then into it
  // from every other board, as the terminal's board info lists them.
  var out = D.links.filter(function (l) { return l.from === n; });
  var into = D.links.filter(function (l) { return l.to === n && l.from !== n; });
  function way(l) { return l.via === "passage" ? "passage (" + l.x + ", " + l.y + ")" : l.via + " exit"; }
  // A board's exit to itself wraps around; a passage to itself moves the player within it.
  function selfWords(l) { return l.via === "passage" ? "moves within it" : "wraps around"; }
  function kind(l) { return (l.kind === "two-way" || l.kind === "passage" ? "" : " (" + (isWrap(l.kind) ? selfWords(l) : l.kind) + ")") + walked(l); }
  // The walk's state: ": open", ": behind blue door, push", ": walled off".
  function walked(l) {
    if (!l.state) return "";
    return ": " + (l.state === "behind" ? "behind " + l.reasons.join(", ") : l.state === "walled-off" ? "walled off" : "open");
  }
  if (b && !b.ghost) {
    row(dl, "size", b.size + " bytes");
    row(dl, "objects", String(b.objects));
    row(dl, "dark", b.dark ? "yes" : "no");
    row(dl, "reachable", b.reachable ? "yes" : "no");
    row(dl, "map", b.map >= 0 ? "map " + (b.map + 1) : "none");
    DIRS.forEach(function (dir) {
      var exit = out.filter(function (l) { return l.via === dir; })[0];
      row(dl, dir, exit ? (isWrap(exit.kind) ? "the board itself" : nameOf(exit.to)) + kind(exit) : "\u2014");
    });
    var passages = out.filter(function (l) { return l.via === "passage"; });
    row(dl, "passages", passages.length ? passages.map(function (l) {
      return "(" + l.x + ", " + l.y + ") \u2192 " + (isWrap(l.kind) ? "the board itself" : nameOf(l.to)) + kind(l);
    }).join("\n") : "none");
    var faults = D.faults.filter(function (f) { return f.board === n; });
    if (faults.length) row(dl, "faults", faults.map(function (f) {
      return f.kind + ": " + f.via + (f.via === "passage" ? " (" + f.x + ", " + f.y + ")" : "") + " \u2192 " + nameOf(f.to);
    }).join("\n"));
  }
  row(dl, "leads here", into.length ? into.map(function (l) { return nameOf(l.from) + ": " + way(l) + kind(l); }).join("\n") : "nothing");
  // How the walk gets here from the start board, then what it cannot see.
  var reached = !b || b.ghost ? "" : b.reached === "walkable" ? "walkable from the start board; "
    : b.reached === "behind" ? "reached only behind " + b.reachedReasons.join(", ") + "; "
    : b.reached === "walled-off" ? "walled off: no walk gets here; " : "";
  row(dl, "walking", reached + "link states by walking: objects may open or close ways");
  if (!b || b.ghost) { info.appendChild(dl); return; }
  row(dl, "damage", b.damage ? "at offset " + b.damage.offset + ": " + b.damage.reason : "none");
  info.appendChild(dl);
}
function select(n) {
  if (pinned !== null && cards[pinned]) cards[pinned].classList.remove("selected");
  pinned = n;
  if (n !== null && cards[n]) cards[n].classList.add("selected");
  showInfo(n);
}

// ---- zoom and pan ------------------------------------------------------
var view = document.getElementById("view"), stage = document.getElementById("stage");
var scale = 1, panX = 0, panY = 0, labelsAsked = false;
function apply() {
  stage.style.transform = "translate(" + panX + "px," + panY + "px) scale(" + scale + ")";
  // Captions, marks and lines grow as the atlas shrinks, so that they stay
  // readable when the whole atlas is shown.
  var grow = Math.min(5, Math.max(1, 0.7 / scale)).toFixed(2);
  if (grow !== stage.style.getPropertyValue("--grow")) {
    stage.style.setProperty("--grow", grow);
    // Once a frame however many wheel steps came: zooming stays smooth.
    if (!labelsAsked) {
      labelsAsked = true;
      requestAnimationFrame(function () { labelsAsked = false; spreadLabels(); markReady(); });
    }
  }
}
function zoomAt(factor, x, y) {
  var next = Math.min(8, Math.max(0.02, scale * factor));
  panX = x - (x - panX) * next / scale;
  panY = y - (y - panY) * next / scale;
  scale = next;
  apply();
}
function fitAll() {
  var vw = view.clientWidth, vh = view.clientHeight;
  scale = Math.min(1, Math.min(vw / G.width, vh / G.height));
  panX = (vw - G.width * scale) / 2;
  panY = (vh - G.height * scale) / 2;
  apply();
}
function focusBoard(n, zoom) {
  var b = onMap(n);
  if (!b) return;
  var vw = view.clientWidth, vh = view.clientHeight;
  scale = zoom || Math.max(scale, Math.min(1, 0.9 * Math.min(vw / CARD_W, vh / CARD_H)));
  panX = vw / 2 - (b.x + CARD_W / 2) * scale;
  panY = vh / 2 - (b.y + CARD_H / 2) * scale;
  apply();
  select(n);
  var card = cards[n];
  if (card) { card.classList.remove("flash"); void card.offsetWidth; card.classList.add("flash"); }
}
view.addEventListener("wheel", function (e) {
  e.preventDefault();
  var r = view.getBoundingClientRect();
  zoomAt(Math.exp(-e.deltaY * (e.deltaMode === 1 ? 0.05 : 0.0015)), e.clientX - r.left, e.clientY - r.top);
}, { passive: false });
var drag = null;
view.addEventListener("pointerdown", function (e) {
  if (e.button !== 0) return;
  drag = { x: e.clientX, y: e.clientY, panX: panX, panY: panY, moved: false };
  view.setPointerCapture(e.pointerId);
});
view.addEventListener("pointermove", function (e) {
  if (drag) {
    var dx = e.clientX - drag.x, dy = e.clientY - drag.y;
    if (Math.abs(dx) + Math.abs(dy) > 4) { drag.moved = true; view.classList.add("dragging"); }
    if (drag.moved) { panX = drag.panX + dx; panY = drag.panY + dy; apply(); }
    return;
  }
  if (pinned !== null) return;
  var card = e.target.closest ? e.target.closest(".board") : null;
  showInfo(card ? +card.getAttribute("data-b") : null);
});
view.addEventListener("pointerup", function (e) {
  if (!drag) return;
  var moved = drag.moved;
  drag = null;
  view.classList.remove("dragging");
  if (moved) return;
  var hit = document.elementFromPoint(e.clientX, e.clientY);
  var go = hit && hit.closest ? hit.closest("[data-go]") : null;
  if (go) { focusBoard(+go.getAttribute("data-go")); return; }
  var card = hit && hit.closest ? hit.closest(".board") : null;
  select(card ? +card.getAttribute("data-b") : null);
});
document.getElementById("side").addEventListener("click", function (e) {
  var go = e.target.closest ? e.target.closest("[data-go]") : null;
  if (go) { e.preventDefault(); focusBoard(+go.getAttribute("data-go")); }
});
document.addEventListener("keydown", function (e) {
  if (e.ctrlKey || e.metaKey || e.altKey) return;
  var vw = view.clientWidth, vh = view.clientHeight, step = 120;
  switch (e.key) {
    case "+": case "=": zoomAt(1.25, vw / 2, vh / 2); break;
    case "-": case "_": zoomAt(0.8, vw / 2, vh / 2); break;
    case "0": fitAll(); break;
    case "ArrowLeft": panX += step; apply(); break;
    case "ArrowRight": panX -= step; apply(); break;
    case "ArrowUp": panY += step; apply(); break;
    case "ArrowDown": panY -= step; apply(); break;
    case "Escape": select(null); break;
    default: return;
  }
  e.preventDefault();
});
// A resized window keeps what was in the middle of the view in the middle.
var lastWidth = view.clientWidth, lastHeight = view.clientHeight;
window.addEventListener("resize", function () {
  panX += (view.clientWidth - lastWidth) / 2;
  panY += (view.clientHeight - lastHeight) / 2;
  lastWidth = view.clientWidth; lastHeight = view.clientHeight;
  apply();
});

// ---- pictures -----------------------------------------------------------
// The frame, the maps' labels, the cards and the links come first; the
// boards' pictures follow, those in view (or nearly) first, a few at a time
// so that no frame waits long for them, the rest when the browser is idle.
// The page is marked "shown" with the frame in place and "ready" when every
// picture is drawn.
var waiting = [], soon = [], drawn = {};
D.boards.forEach(function (b) { if (cards[b.n] && b.picture) waiting.push(b.n); });
function drawOne(n) {
  if (drawn[n]) return;
  drawn[n] = true;
  drawBoard(boards[n], cards[n]);
}
function finished() {
  return soon.length === 0 && waiting.every(function (n) { return drawn[n]; });
}
function markReady() {
  if (root.getAttribute("data-atlas") !== "shown" || !finished() || labelsAsked) return;
  root.setAttribute("data-atlas", "ready");
  if (performance.mark) performance.mark("atlas-ready");
}
var FRAME_BUDGET = 8;  // milliseconds of picture drawing in one frame
var frameAsked = false;
function drawSoon() {
  frameAsked = false;
  var until = performance.now() + FRAME_BUDGET;
  while (soon.length && performance.now() < until) drawOne(soon.shift());
  if (soon.length) askFrame();
  markReady();
}
function askFrame() {
  if (frameAsked) return;
  frameAsked = true;
  requestAnimationFrame(drawSoon);
}
var observer = "IntersectionObserver" in window ? new IntersectionObserver(function (entries) {
  entries.forEach(function (e) {
    var n = +e.target.getAttribute("data-b");
    if (e.isIntersecting && !drawn[n]) { soon.push(n); observer.unobserve(e.target); }
  });
  if (soon.length) askFrame();
}, { root: view, rootMargin: "50%" }) : null;
// Idle time, or a tenth of a second at the latest, so that the pictures come
// even while the user keeps the browser busy.
function idle(f) {
  if (window.requestIdleCallback) return requestIdleCallback(f, { timeout: 100 });
  return setTimeout(function () { f({ timeRemaining: function () { return FRAME_BUDGET; }, didTimeout: true }); }, 1);
}
var next = 0;
function drawIdle(deadline) {
  var until = performance.now() + FRAME_BUDGET;
  while (next < waiting.length && (drawn[waiting[next]] || deadline.timeRemaining() > 2 ||
                                   (deadline.didTimeout && performance.now() < until))) drawOne(waiting[next++]);
  if (next < waiting.length) idle(drawIdle);
  markReady();
}

// ---- start -------------------------------------------------------------
var wanted = /board=(\d+)/.exec(location.hash);
if (wanted && onMap(+wanted[1])) focusBoard(+wanted[1], 1); else fitAll();
if (root.getAttribute("data-atlas") === "loading") {
  root.setAttribute("data-atlas", "shown");
  if (performance.mark) performance.mark("atlas-shown");
  if (observer) waiting.forEach(function (n) { observer.observe(cards[n]); });
  idle(drawIdle);
  markReady();
}
})();
