// Benchmark peer: reads a DWG file with the libredwg-web package (run under
// node in its own process, never linked) into its database and prints how
// many entities it found.
//   node libredwg_read.mjs PEER_FOLDER FILE.dwg
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [peers, file] = process.argv.slice(2);
const root = `${peers}/node_modules/@mlightcad/libredwg-web`;
const { Dwg_File_Type, LibreDwg } = await import(pathToFileURL(`${root}/dist/libredwg-web.js`).href);
const libredwg = await LibreDwg.create(`${root}/wasm/`);
const dwg = libredwg.dwg_read_data(readFileSync(file), Dwg_File_Type.DWG);
if (!dwg) {
  console.error('the file could not be read');
  process.exit(2);
}
const db = libredwg.convert(dwg);
console.log(db.entities.length);
libredwg.dwg_free(dwg);
