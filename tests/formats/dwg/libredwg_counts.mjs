// Test-only peer: reads a DWG file with the libredwg-web package (run under
// node in its own process) and prints what it found as JSON: the entities
// per kind and layer, the layer and block names, the texts of the texts,
// multi-line texts and attributes, each line's end points, each image
// with its definition's file, each layout's tab order, each hatch's
// pattern, fill and boundary paths (their flags and vertex or edge counts),
// each text's length, and each named block with its attribute definitions'
// tags and prompts.
//   node libredwg_counts.mjs PEER_FOLDER FILE.dwg
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [peers, file] = process.argv.slice(2);
const root = `${peers}/node_modules/@mlightcad/libredwg-web`;
const { Dwg_File_Type, LibreDwg } = await import(pathToFileURL(`${root}/dist/libredwg-web.js`).href);
const libredwg = await LibreDwg.create(`${root}/wasm/`);
const dwg = libredwg.dwg_read_data(readFileSync(file), Dwg_File_Type.DWG);
if (!dwg) {
  console.log(JSON.stringify({ error: 'the file could not be read' }));
  process.exit(2);
}
const db = libredwg.convert(dwg);
const counts = {};
const lines = [];
for (const entity of db.entities) {
  const key = `${entity.type}@${entity.layer}`;
  counts[key] = (counts[key] ?? 0) + 1;
  if (entity.type === 'LINE')
    lines.push([entity.startPoint.x, entity.startPoint.y, entity.endPoint.x, entity.endPoint.y]);
}
const layers = (db.tables?.LAYER?.entries ?? []).map((layer) => layer.name);
const blocks = (db.tables?.BLOCK_RECORD?.entries ?? []).map((block) => block.name);
// An attribute's text stands in its own record; it is listed among the entities too.
const texts = db.entities
  .filter((entity) => ['TEXT', 'MTEXT', 'ATTRIB'].includes(entity.type))
  .map((entity) => (typeof entity.text === 'string' ? entity.text : entity.text?.text ?? ''));
const definitions = new Map((db.objects?.IMAGEDEF ?? []).map((d) => [d.handle, d]));
const images = db.entities
  .filter((entity) => entity.type === 'IMAGE')
  .map((image) => {
    const definition = definitions.get(image.imageDefHandle);
    return {
      position: image.position,
      u: image.uPixel,
      v: image.vPixel,
      size: image.imageSize,
      fade: image.fade,
      file: definition?.fileName ?? null,
      pixels: definition?.size ?? null,
    };
  });
const hatches = db.entities
  .filter((entity) => entity.type === 'HATCH')
  .map((hatch) => ({
    pattern: hatch.patternName,
    solid: hatch.solidFill === 1,
    paths: (hatch.boundaryPaths ?? []).map((path) => ({
      flag: path.boundaryPathTypeFlag,
      vertices: path.vertices?.length ?? 0,
      edges: path.edges?.length ?? 0,
    })),
  }));
// Each text's length in UTF-16 units and its last characters, to tell a whole text from a cut one.
const textLengths = db.entities
  .filter((entity) => entity.type === 'TEXT' || entity.type === 'MTEXT')
  .map((text) => ({ type: text.type, length: text.text?.length ?? 0, end: (text.text ?? '').slice(-4) }));
const blockTags = Object.fromEntries(
  (db.tables?.BLOCK_RECORD?.entries ?? [])
    .filter((block) => block.name && !block.name.startsWith('*'))
    .map((block) => [
      block.name,
      (block.entities ?? []).filter((e) => e.type === 'ATTDEF').map((e) => [e.tag ?? '', e.prompt ?? '']),
    ]),
);
const layouts = Object.fromEntries((db.objects?.LAYOUT ?? []).map((layout) => [layout.layoutName, layout.tabOrder]));
console.log(
  JSON.stringify({ entities: db.entities.length, counts, layers, blocks, texts, lines, images, layouts, hatches, textLengths, blockTags }),
);
libredwg.dwg_free(dwg);
