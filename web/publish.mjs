// Publishes the linked browser build as a static site (build-web/site/), what a host serves:
//
//   node web/publish.mjs SOURCE_DIR BUILD_DIR
//
// - eureka.js, eureka.wasm and eureka.data are copied under names that carry their content's
//   hash (eureka.<hash>.wasm), so a host may let phones keep them for good;
// - the page (web/index.html) learns those names, their sizes (for its one progress bar) and its
//   own texts from the text tables' "Web" blocks;
// - the service worker (web/sw.js) learns the file list and the build it caches;
// - the manifest and the icons go beside them;
// - every file that compresses gets a .br and a .gz beside it, for hosts that serve those.

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [source, build] = process.argv.slice(2);
if (!source || !build) {
  console.error('usage: node web/publish.mjs SOURCE_DIR BUILD_DIR');
  process.exit(2);
}
const web = path.join(source, 'web');
const site = path.join(build, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(path.join(site, 'icons'), { recursive: true });

const hashed = {};
const bytes = {};
for (const ext of ['js', 'wasm', 'data']) {
  const content = fs.readFileSync(path.join(build, `eureka.${ext}`));
  const name = `eureka.${crypto.createHash('sha256').update(content).digest('hex').slice(0, 12)}.${ext}`;
  fs.writeFileSync(path.join(site, name), content);
  hashed[ext] = name;
  bytes[ext] = content.length;
}

// The page's texts, by language: each table's "Web" block (English where a table has none).
const texts = {};
for (const file of fs.readdirSync(path.join(source, 'content', 'text')).filter((f) => f.endsWith('.json')).sort()) {
  const table = JSON.parse(fs.readFileSync(path.join(source, 'content', 'text', file), 'utf8'));
  if (table.Web) texts[path.basename(file, '.json')] = table.Web;
}
if (!texts.en) throw new Error('publish: content/text/en.json has no "Web" block');

const published = { files: hashed, bytes, texts };
const version = crypto.createHash('sha256').update(JSON.stringify(hashed)).digest('hex').slice(0, 12);
const fill = (template, values) =>
  template.replace(/%EUREKA_([A-Z]+)%/g, (whole, key) => {
    if (!(key in values)) throw new Error(`publish: nothing for ${whole}`);
    return values[key];
  });

const page = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
fs.writeFileSync(path.join(site, 'index.html'), fill(page, { BUILD: JSON.stringify(published) }));
const icons = fs.readdirSync(path.join(web, 'icons')).filter((f) => f.endsWith('.png')).sort();
for (const icon of icons) fs.copyFileSync(path.join(web, 'icons', icon), path.join(site, 'icons', icon));
fs.copyFileSync(path.join(web, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
const cached = ['./', 'manifest.webmanifest', ...icons.map((i) => 'icons/' + i), ...Object.values(hashed)];
const worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8');
fs.writeFileSync(path.join(site, 'sw.js'), fill(worker, { VERSION: JSON.stringify(version), FILES: JSON.stringify(cached) }));

// Brotli at its best and gzip at 9; a file that does not shrink by a twentieth is served as is.
let total = { raw: 0, br: 0, gzip: 0 };
for (const name of fs.readdirSync(site).sort()) {
  const file = path.join(site, name);
  if (!fs.statSync(file).isFile()) continue;
  const content = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(content, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
              [zlib.constants.BROTLI_PARAM_SIZE_HINT]: content.length },
  });
  const gz = zlib.gzipSync(content, { level: 9 });
  const worth = (packed) => packed.length < content.length * 0.95;
  if (worth(br)) fs.writeFileSync(file + '.br', br);
  if (worth(gz)) fs.writeFileSync(file + '.gz', gz);
  total.raw += content.length;
  total.br += worth(br) ? br.length : content.length;
  total.gzip += worth(gz) ? gz.length : content.length;
  console.log(`publish: ${name}: ${content.length} bytes, brotli ${br.length}, gzip ${gz.length}`);
}
console.log(`publish: ${site}: ${total.raw} bytes, brotli ${total.br}, gzip ${total.gzip} (icons included)`);
