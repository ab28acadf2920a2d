// Small turned panels (the sun's rays) drawn from bitmaps made once per shape, instead of
// filling their rounded outlines again on every frame: a turned copy of a bitmap costs
// the canvas far less than a turned path with smooth edges.

// Bitmaps kept at once; the least recently drawn goes first. The sun's twelve rays in
// two colours, pulsing, need a few dozen.
const MAX_SHAPES = 96;
// Panels larger than this (canvas pixels, either side) are filled as paths: few of them
// turn, and a bitmap of one would cost more memory than it saves time.
const MAX_SIDE = 160;
// Transparent pixels round the shape, so that its smoothed edge is inside the bitmap.
const PAD = 1;

export class ShapeBitmaps {
  constructor() {
    this.shapes = new Map();  // "colour|w|h|radius" -> canvas, in order of last use
  }

  // Whether a panel of this size, turn and corner is drawn from a bitmap.
  static suits(w, h, angle, radius) {
    const turned = Math.abs(angle % 90) > 1e-3;
    return turned && radius > 0.01 && w >= 1 && h >= 1 && w <= MAX_SIDE && h <= MAX_SIDE;
  }

  // Draws the panel, centred on the origin of ctx's transform, w by h, from the bitmap
  // of its shape at whole pixels, stretched by less than a pixel to the panel's own size.
  draw(ctx, fill, w, h, radius, outline) {
    const W = Math.max(1, Math.round(w)), H = Math.max(1, Math.round(h));
    const R = Math.round(radius * 4) / 4;
    const key = `${fill}|${W}|${H}|${R}`;
    let bitmap = this.shapes.get(key);
    if (bitmap) {
      this.shapes.delete(key);
    } else {
      bitmap = makeShape(fill, W, H, R, outline);
      if (this.shapes.size >= MAX_SHAPES) this.shapes.delete(this.shapes.keys().next().value);
    }
    this.shapes.set(key, bitmap);
    const sx = w / W, sy = h / H;
    // Stretched by less than a pixel: plain smoothing is all it needs.
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    ctx.drawImage(bitmap, (-W / 2 - PAD) * sx, (-H / 2 - PAD) * sy, (W + 2 * PAD) * sx, (H + 2 * PAD) * sy);
  }
}

// outline(ctx, w, h, radius): the rounded rectangle's path about the origin.
function makeShape(fill, W, H, R, outline) {
  const canvas = typeof OffscreenCanvas === 'function'
    ? new OffscreenCanvas(W + 2 * PAD, H + 2 * PAD)
    : Object.assign(document.createElement('canvas'), { width: W + 2 * PAD, height: H + 2 * PAD });
  const c = canvas.getContext('2d');
  c.translate(PAD + W / 2, PAD + H / 2);
  c.fillStyle = fill;
  outline(c, W, H, R);
  c.fill();
  return canvas;
}
