// The loading picture of web/index.html: its bar shows how much of what the first frame
// needs has come, each part weighed by about how long it takes; the first frame removes it.

export class Loading {
  constructor(element) {
    this.element = element;
    this.bar = element && element.querySelector('.bar div');
    this.parts = new Map();  // name -> { weight, done (0..1) }
  }

  // A part of the first frame's needs, its weight, and the promise that brings it.
  track(name, weight, promise) {
    this.parts.set(name, { weight, done: 0 });
    promise.then(() => this.progress(name, 1), () => {});
    return promise;
  }

  progress(name, done) {
    const part = this.parts.get(name);
    if (!part) return;
    part.done = Math.max(part.done, Math.min(1, done));
    let weight = 0, sum = 0;
    for (const p of this.parts.values()) { weight += p.weight; sum += p.weight * p.done; }
    const percent = Math.round(100 * sum / Math.max(weight, 1e-9));
    if (this.bar) this.bar.style.width = `${percent}%`;
    if (this.element) this.element.setAttribute('aria-valuenow', String(percent));
  }

  remove() {
    if (!this.element) return;
    this.element.remove();
    this.element = null;
  }
}
