// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Puts the page together as one file: index.html with the style, the page's
// scripts and the worker's script (ZIP writer and core) written into it.
//
//   node assemble.js --page-dir web --worker varnex_worker.js
//                    --zip-writer fflate/umd/index.js --version 1.01 --workbook ON|OFF
//                    [--notice TITLE=LICENCE-FILE ...] --output varnex.html
'use strict';
const fs = require('fs');
const path = require('path');

function options(argv) {
  const result = {notices: []};
  for (let at = 0; at + 1 < argv.length; at += 2) {
    const name = argv[at].replace(/^--/, '');
    if (name === 'notice') {
      result.notices.push(argv[at + 1]);
    } else {
      result[name] = argv[at + 1];
    }
  }
  for (const name of ['page-dir', 'worker', 'zip-writer', 'version', 'workbook', 'output']) {
    if (!result[name]) throw new Error('assemble.js: --' + name + ' is missing');
  }
  return result;
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The licence texts of what the page holds besides Varnex's own code, each
// given as "title=path".
function noticesHtml(notices) {
  return notices.map((notice) => {
    const equals = notice.indexOf('=');
    const title = notice.slice(0, equals);
    const text = fs.readFileSync(notice.slice(equals + 1), 'utf8');
    return '<h3>' + escapeHtml(title) + '</h3>\n<pre>' + escapeHtml(text) + '</pre>';
  }).join('\n');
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
  fill('<!--@NOTICES@-->', noticesHtml(args.notices));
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
