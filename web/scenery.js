// The looping scenery that the game hands over (the menu's turning sun): a small layer of
// elements over the canvas, one per node of the game's subtree, nested as the nodes are,
// each turned and scaled by the Web Animations API from the keyframes of the game's own
// tweens. The browser plays such animations on its compositor, so the page's main thread
// and the canvas do nothing while the sun turns. The game tells the layer, frame by
// frame, where its loops stand, and the layer keeps to that; a hidden page holds it.
//
// The layer shows only what is drawn there and takes no touch: a touch falls through to
// the canvas (the sun's face is a button of the game's).

// Pictures of the moving pieces are drawn at twice the size they show at when handed
// over, as a pulse may swell them.
const PIECE_DETAIL = 2;

function rgba([r, g, b, a]) {
  return `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${a})`;
}

// The property's value in CSS, from a keyframe of the game's.
function cssValue(property, key) {
  return property === 'rotate' ? `${key[0]}deg` : `${key[0]} ${key[1]}`;
}

export class SceneryLayer {
  // painter: the canvas's Painter, whose pictures (tinted as the canvas tints them) the layer shows.
  constructor(painter) {
    this.painter = painter;
    this.element = null;
    this.animations = [];  // one per loop, in the game's order
    this.description = null;
    this.complete = true;  // every picture it shows had come when it was built
    this.builds = 0;
  }

  get shown() { return this.element !== null; }

  // Builds the layer from the game's JSON (platform/web/scenery_json.cpp), in place of any before.
  show(json) {
    this.remove();
    this.description = JSON.parse(json);
    this.build();
  }

  build() {
    const d = this.description;
    const ratio = window.devicePixelRatio || 1;
    const layer = document.createElement('div');
    layer.setAttribute('aria-hidden', 'true');
    layer.className = 'scenery';
    layer.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;pointer-events:none;';
    this.complete = true;
    // The subtree's parent's space, reference pixels with y down, to CSS pixels.
    const frame = this.positioned(layer);
    const [a, b, c, dd, e, f] = d.frame.map(v => v / ratio);
    frame.style.transform = `matrix(${a},${b},${c},${dd},${e},${f})`;
    const pieces = [];
    this.animations = [];
    for (const piece of d.pieces) {
      const element = this.positioned(piece.parent < 0 ? frame : pieces[piece.parent]);
      element.style.translate = `${piece.x}px ${piece.y}px`;
      if (!piece.loops.some(l => l.property === 'rotate')) element.style.rotate = `${piece.angle}deg`;
      if (!piece.loops.some(l => l.property === 'scale')) element.style.scale = `${piece.scale[0]} ${piece.scale[1]}`;
      for (const item of piece.items) element.appendChild(this.itemElement(item, PIECE_DETAIL));
      for (const loop of piece.loops) {
        const keyframes = loop.keys.map(key => ({ [loop.property]: cssValue(loop.property, key) }));
        const animation = element.animate(keyframes, { duration: loop.seconds * 1000, easing: 'linear', fill: 'forwards' });
        animation.pause();  // until the game says where it stands
        this.animations.push(animation);
      }
      pieces.push(element);
    }
    // What lies over the subtree, in window pixels.
    const over = this.positioned(layer);
    over.style.transform = `scale(${1 / ratio})`;
    for (const item of d.over) over.appendChild(this.itemElement(item, 1));
    document.body.appendChild(layer);
    this.element = layer;
    this.builds++;
  }

  // A box of no size at its parent's origin, whose own origin is its transforms' too.
  positioned(parent) {
    const element = document.createElement('div');
    element.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;transform-origin:0 0;';
    parent.appendChild(element);
    return element;
  }

  // A panel as a box with rounded corners, a picture as a small canvas drawn once.
  itemElement(item, detail) {
    const w = Math.abs(item.w), h = Math.abs(item.h);
    let element;
    if (item.picture === undefined) {
      element = document.createElement('div');
      element.style.background = rgba(item.colour);
      element.style.borderRadius = `${Math.max(0, Math.min(item.radius, w / 2, h / 2))}px`;
    } else {
      element = document.createElement('canvas');
      this.drawPicture(element, item, detail);
    }
    element.style.position = 'absolute';
    element.style.left = `${item.x - w / 2}px`;
    element.style.top = `${item.y - h / 2}px`;
    element.style.width = `${w}px`;
    element.style.height = `${h}px`;
    const mirror = `${item.w < 0 ? -1 : 1} ${item.h < 0 ? -1 : 1}`;
    if (item.angle) element.style.rotate = `${item.angle}deg`;
    if (mirror !== '1 1') element.style.scale = mirror;
    return element;
  }

  drawPicture(canvas, item, detail) {
    const [r, g, b, a] = item.colour;
    const image = this.painter.pictures.image(item.picture);
    canvas.width = Math.max(1, Math.round(item.shownW * detail));
    canvas.height = Math.max(1, Math.round(item.shownH * detail));
    if (!image) {
      this.complete = false;
      return;
    }
    let bw = canvas.width, bh = canvas.height;
    if (item.fit && image.height > 0) {
      const aspect = image.width / image.height;
      if (bw / bh > aspect) bw = bh * aspect; else bh = bw / aspect;
    }
    const ctx = canvas.getContext('2d');
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.globalAlpha = a;
    ctx.drawImage(this.painter.tint(item.picture, image, r, g, b), (canvas.width - bw) / 2, (canvas.height - bh) / 2, bw, bh);
  }

  // A picture that was on its way has come: the layer is built again with it.
  pictureArrived() {
    if (!this.shown || this.complete) return;
    const playing = this.animations.map(a => ({ startTime: a.startTime, iterations: a.effect.getTiming().iterations }));
    this.element.remove();
    this.build();
    this.animations.forEach((a, i) => {
      a.effect.updateTiming({ iterations: playing[i].iterations });
      if (playing[i].startTime !== null) a.startTime = playing[i].startTime;
    });
  }

  // phases: for each loop, the seconds into it at `frameAt` (ms on the page's clock, the
  // time the game's frame ran at) and the loops left, -1 for ever.
  sync(phases, frameAt) {
    this.animations.forEach((animation, i) => {
      const into = phases[2 * i], left = phases[2 * i + 1];
      animation.effect.updateTiming({ iterations: left < 0 ? Infinity : left });
      animation.startTime = frameAt - into * 1000;
    });
  }

  // The page goes away: the layer stands where it is until the game tells it again.
  pause() {
    for (const animation of this.animations) animation.pause();
  }

  remove() {
    if (this.element) this.element.remove();
    this.element = null;
    this.animations = [];
  }
}
