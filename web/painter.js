// Draws the game's display lists on the page's canvas, in canvas pixels. The game
// lays every label out (web backend in C++); this draws what it was told, as the
// desktop's painter does: rounded panels, pictures tinted by their colour, lines of text.
// A frame may draw only some rectangles of the canvas (clipped to them): the canvas keeps
// the rest from the frames before.

import { ShapeBitmaps } from './shapes.js';

const FONT_FAMILY = 'Andika';
// Tinted copies of pictures kept at once; the least recently drawn goes first.
const MAX_TINTED = 96;

function css(r, g, b, a) {
  return `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${a})`;
}

// A rectangle with rounded corners around the origin, as a path.
function roundedRect(ctx, w, h, radius) {
  const r = Math.max(0, Math.min(radius, w / 2, h / 2));
  const x = -w / 2, y = -h / 2;
  ctx.beginPath();
  if (r <= 0.01) {
    ctx.rect(x, y, w, h);
    return;
  }
  ctx.moveTo(x + r, y);
  ctx.arcTo(x + w, y, x + w, y + h, r);
  ctx.arcTo(x + w, y + h, x, y + h, r);
  ctx.arcTo(x, y + h, x, y, r);
  ctx.arcTo(x, y, x + w, y, r);
  ctx.closePath();
}

export class Painter {
  // pictures: a Pictures (pictures.js) that fetches and decodes pictures by id.
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.pictures = pictures;
    this.tinted = new Map();  // "id|rgb" -> canvas, in order of last use
    this.metrics = new Map(); // pixel size -> { ascent, descent }
    this.shapes = new ShapeBitmaps();
  }

  // areas: x, y, w, h of each rectangle to draw in; none for the whole canvas. The
  // canvas keeps everything else as the last frame left it.
  beginFrame(r, g, b, areas) {
    const ctx = this.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = css(r, g, b, 1);
    if (areas.length === 0) {
      ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    } else {
      ctx.beginPath();
      for (let i = 0; i < areas.length; i += 4) ctx.rect(areas[i], areas[i + 1], areas[i + 2], areas[i + 3]);
      ctx.clip();
      ctx.fill();
    }
  }

  endFrame() {
    this.ctx.restore();
  }

  // Centre, turn (degrees clockwise on screen) and mirror of one item.
  place(cx, cy, angle, flipX, flipY) {
    const t = angle * Math.PI / 180, cs = Math.cos(t), sn = Math.sin(t);
    this.ctx.setTransform(cs * flipX, sn * flipX, -sn * flipY, cs * flipY, cx, cy);
  }

  drawPanel(cx, cy, w, h, angle, r, g, b, a, radius) {
    const ctx = this.ctx;
    this.place(cx, cy, angle, 1, 1);
    ctx.globalAlpha = 1;
    const fill = css(r, g, b, a);
    if (ShapeBitmaps.suits(Math.abs(w), Math.abs(h), angle, radius)) {
      this.shapes.draw(ctx, fill, Math.abs(w), Math.abs(h), radius, roundedRect);
      return;
    }
    ctx.fillStyle = fill;
    roundedRect(ctx, Math.abs(w), Math.abs(h), radius);
    ctx.fill();
  }

  namePicture(id, path) { this.pictures.name(id, path); }

  drawPicture(id, cx, cy, w, h, angle, r, g, b, a, preserveAspect) {
    const image = this.pictures.image(id);
    if (!image) return;
    let bw = Math.abs(w), bh = Math.abs(h);
    if (preserveAspect && image.height > 0 && bh > 0) {
      const aspect = image.width / image.height;
      if (bw / bh > aspect) bw = bh * aspect; else bh = bw / aspect;
    }
    const ctx = this.ctx;
    this.place(cx, cy, angle, w < 0 ? -1 : 1, h < 0 ? -1 : 1);
    ctx.globalAlpha = a;
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(this.tint(id, image, r, g, b), -bw / 2, -bh / 2, bw, bh);
  }

  // The picture with its colours multiplied by the item's colour, as the desktop's colour
  // modulation does; white leaves it as it is.
  tint(id, image, r, g, b) {
    const R = Math.round(r * 255), G = Math.round(g * 255), B = Math.round(b * 255);
    if (R === 255 && G === 255 && B === 255) return image;
    const key = `${id}|${R},${G},${B}`;
    let copy = this.tinted.get(key);
    if (copy) {
      this.tinted.delete(key);
      this.tinted.set(key, copy);
      return copy;
    }
    copy = document.createElement('canvas');
    copy.width = image.width;
    copy.height = image.height;
    const c = copy.getContext('2d');
    c.drawImage(image, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = `rgb(${R},${G},${B})`;
    c.fillRect(0, 0, copy.width, copy.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(image, 0, 0);
    this.tinted.set(key, copy);
    if (this.tinted.size > MAX_TINTED) this.tinted.delete(this.tinted.keys().next().value);
    return copy;
  }

  font(pixels) { return `${pixels}px ${FONT_FAMILY}`; }

  fontMetrics(pixels) {
    let m = this.metrics.get(pixels);
    if (m) return m;
    const ctx = this.ctx;
    ctx.font = this.font(pixels);
    const probe = ctx.measureText('Ж');
    // The font's own ascent and descent; where the browser does not tell them, Andika's (2500 and 800 of 2048).
    const ascent = probe.fontBoundingBoxAscent ?? pixels * 2500 / 2048;
    const descent = probe.fontBoundingBoxDescent ?? pixels * 800 / 2048;
    m = { ascent, descent, height: Math.ceil(ascent + descent) };
    this.metrics.set(pixels, m);
    return m;
  }

  measureLine(text, pixels) {
    this.ctx.font = this.font(pixels);
    return Math.ceil(this.ctx.measureText(text).width);
  }

  lineHeight(pixels) { return this.fontMetrics(pixels).height; }

  // align: 0 left, 1 centre, 2 right, within the block of width w. An outline of `outline`
  // pixels round every letter goes under the fill, as the desktop draws it.
  drawText(joined, pixels, cx, cy, w, h, angle, flipX, flipY, r, g, b, a, align, outline, or, og, ob, oa) {
    const ctx = this.ctx;
    const m = this.fontMetrics(pixels);
    this.place(cx, cy, angle, flipX, flipY);
    ctx.globalAlpha = 1;
    ctx.font = this.font(pixels);
    ctx.fillStyle = css(r, g, b, a);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    const x = align === 0 ? -w / 2 : align === 2 ? w / 2 : 0;
    const lines = joined.split('\n');
    const baseline = i => -h / 2 + m.ascent + i * m.height;
    if (outline > 0) {
      ctx.strokeStyle = css(or, og, ob, oa);
      ctx.lineWidth = 2 * outline;  // a stroke lies half inside the letter, half outside
      ctx.lineJoin = 'round';
      for (let i = 0; i < lines.length; i++) ctx.strokeText(lines[i], x, baseline(i));
    }
    for (let i = 0; i < lines.length; i++) ctx.fillText(lines[i], x, baseline(i));
  }
}
