// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Puts the page together as one file: index.html with the style, the page's
// scripts and the worker's script (ZIP writer and core) written into it.
//
//   node assemble.js --page-dir web --worker varnex_worker.js
//                    --zip-writer fflate/umd/index.js --version 1.01 --workbook ON|OFF
//                    --output varnex.html
'use strict';
const fs = require('fs');
const path = require('path');

function options(argv) {
  const result = {};
  for (let at = 0; at + 1 < argv.length; at += 2) result[argv[at].replace(/^--/, '')] = argv[at + 1];
  for (const name of ['page-dir', 'worker', 'zip-writer', 'version', 'workbook', 'output']) {
    if (!result[name]) throw new Error('assemble.js: --' + name + ' is missing');
  }
  return result;
}

// A script's text inside <script>: it must not close the element early.
function inlineScript(text) {
  if (/<\/script|<!--/i.test(text)) throw new Error('assemble.js: a script holds "</script" or "<!--"');
  return text;
}

function main() {
  const args = options(process.argv.slice(2));
  const read = (file) => fs.readFileSync(file, 'utf8');
  const pageDir = args['page-dir'];
  const workerSource = read(args['zip-writer']) + '\n' + read(args.worker);
  // As a string literal with every "<" escaped, the worker's script can hold
  // any text.
  const workerLiteral = JSON.stringify(workerSource).replace(/</g, '\\u003c');
  const scripts = [
    read(path.join(pageDir, 'regional.js')),
    'const VARNEX_WORKER_SOURCE = ' + workerLiteral + ';\n',
    read(path.join(pageDir, 'page.js')),
  ].map(inlineScript).join('\n');
  let page = read(path.join(pageDir, 'index.html'));
  const fill = (marker, text) => {
    if (!page.includes(marker)) throw new Error('assemble.js: ' + marker + ' is missing');
    page = page.split(marker).join(text);
  };
  fill('/*@STYLE@*/', read(path.join(pageDir, 'style.css')));
  fill('/*@SCRIPTS@*/', scripts);
  fill('@VERSION@', args.version);
  // The workbook form only where the core was built with libxlsxwriter.
  const workbook = /<!--@WORKBOOK@-->([\s\S]*?)<!--@\/WORKBOOK@-->/;
  if (!workbook.test(page)) throw new Error('assemble.js: the workbook choice is missing');
  page = page.replace(workbook, args.workbook === 'ON' ? '$1' : '');
  fs.writeFileSync(args.output, page);
}

main();
