// Checks on what the page shows: screenshot pixels and the game's own
// interface rectangles.

// How varied a picture is: distinct colours (at 5 bits a channel) and the
// deviation of its brightness. A blank or single-colour canvas has few of both.
export function pixelSpread(image) {
  const seen = new Set();
  let sum = 0, sum2 = 0, n = 0;
  for (let y = 0; y < image.height; y += 3) {
    for (let x = 0; x < image.width; x += 3) {
      const o = (y * image.width + x) * 4;
      const r = image.pixels[o], g = image.pixels[o + 1], b = image.pixels[o + 2];
      seen.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
      const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      sum += l;
      sum2 += l * l;
      n++;
    }
  }
  const mean = sum / n;
  return { distinct: seen.size, deviation: Math.sqrt(Math.max(0, sum2 / n - mean * mean)) };
}

// The share of near-white pixels (the interface's light text) inside a
// rectangle of CSS pixels.
export function brightShare(image, rect) {
  const x0 = Math.max(0, Math.floor(rect.x)), y0 = Math.max(0, Math.floor(rect.y));
  const x1 = Math.min(image.width, Math.ceil(rect.x + rect.w)), y1 = Math.min(image.height, Math.ceil(rect.y + rect.h));
  let bright = 0, n = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const o = (y * image.width + x) * 4;
      if (Math.min(image.pixels[o], image.pixels[o + 1], image.pixels[o + 2]) > 205) bright++;
      n++;
    }
  }
  return n ? bright / n : 0;
}

// The widgets a player reads or presses: buttons and switches, and labels
// that are not part of one. Each must lie on the screen, and no two may
// cover each other by more than `slack` pixels either way (text boxes carry
// a little air above and below their letters).
export function bigOverlaps(screen, slack = 4) {
  const drawn = screen.graphics.filter((g) => g.w > 0.5 && g.h > 0.5 && g.alpha > 0.01);
  const controls = drawn.filter((g) => g.button !== undefined || g.toggle !== undefined);
  const inside = (g, owner) => g.path.startsWith(owner.path + '/');
  const labels = drawn.filter((g) => g.text && g.text.trim() && !controls.some((c) => inside(g, c)));
  const widgets = [...controls, ...labels];
  const problems = [];
  for (const g of widgets) {
    if (g.x < -1 || g.y < -1 || g.x + g.w > screen.width + 1 || g.y + g.h > screen.height + 1)
      problems.push(`${name(g)} reaches off the screen (${box(g)} on ${screen.width}x${screen.height})`);
  }
  for (let i = 0; i < widgets.length; i++) {
    for (let j = i + 1; j < widgets.length; j++) {
      const a = widgets[i], b = widgets[j];
      if (inside(a, b) || inside(b, a)) continue;
      const w = Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
      const h = Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y);
      if (w > slack && h > slack) problems.push(`${name(a)} (${box(a)}) overlaps ${name(b)} (${box(b)})`);
    }
  }
  return problems;
}

const name = (g) => (g.text ? JSON.stringify(g.text.split('\n')[0]) : g.path);
const box = (g) => `${Math.round(g.x)},${Math.round(g.y)} ${Math.round(g.w)}x${Math.round(g.h)}`;
