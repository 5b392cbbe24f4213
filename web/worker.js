// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The page's worker, after the core's module in one script: takes one export
// job from the page, writes the backup into the worker's own memory file
// system, runs the core on it, and sends back the core's messages as they
// come, the progress of the read, and the files written as one ZIP.
// Nothing here reaches the network; the backup stays in this worker's memory.

var varnexJob = {
  ready: false,
  queued: null,
  backupPath: '',
  backupSize: 0,
  highestRead: 0,
  lastProgress: 0,
};

// The part of the backup read so far, told to the page now and then: the
// core reads the backup front to back in windows, so the furthest byte read
// is how far the job has come.
function varnexNoteRead(stream, position, count) {
  if (stream.path !== varnexJob.backupPath) return;
  varnexJob.highestRead = Math.max(varnexJob.highestRead, position + count);
  const now = Date.now();
  if (now - varnexJob.lastProgress < 50) return;
  varnexJob.lastProgress = now;
  postMessage({type: 'progress', done: varnexJob.highestRead, total: varnexJob.backupSize});
}

(function watchBackupReads() {
  const plainRead = FS.read;
  FS.read = function (stream, buffer, offset, length, position) {
    const before = typeof position === 'number' ? position : stream.position;
    const count = plainRead.call(FS, stream, buffer, offset, length, position);
    varnexNoteRead(stream, before, count);
    return count;
  };
})();

Module['onJobMessage'] = function (bytes) {
  postMessage({type: 'message', bytes: bytes}, [bytes.buffer]);
};

// Every file below directory, by its path relative to it, for the ZIP writer;
// folders as nested objects, so that an empty one is kept too.
function varnexCollectFiles(directory) {
  const tree = {};
  for (const name of FS.readdir(directory)) {
    if (name === '.' || name === '..') continue;
    const path = directory + '/' + name;
    const mode = FS.stat(path).mode;
    if (FS.isDir(mode)) {
      tree[name] = varnexCollectFiles(path);
    } else {
      tree[name] = FS.readFile(path);
    }
  }
  return tree;
}

function varnexCountFiles(tree) {
  let count = 0;
  for (const entry of Object.values(tree)) {
    count += entry instanceof Uint8Array ? 1 : varnexCountFiles(entry);
  }
  return count;
}

// The job runs as the console program would in a folder of its own:
// "varnexcl ... sample.jvb sample" writes the folder "sample", which the ZIP
// holds as it is, so that paths the files name (pictures) are the same.
function varnexRunJob(job) {
  const root = '/job';
  FS.mkdir(root);
  FS.mkdir(root + '/in');
  FS.mkdir(root + '/work');
  FS.chdir(root + '/work');
  FS.mkdir(job.outputName);
  varnexJob.backupPath = root + '/in/' + job.name;
  varnexJob.backupSize = job.bytes.byteLength;
  FS.writeFile(varnexJob.backupPath, new Uint8Array(job.bytes));
  job.bytes = null;
  // The backup's own time, which the standard files give as their revision.
  FS.utime(varnexJob.backupPath, job.lastModified, job.lastModified);
  Module['varnexRegional'] = job.regional;
  postMessage({type: 'progress', done: 0, total: varnexJob.backupSize});
  const code = Module.ccall('varnex_web_export', 'number',
                            ['string', 'string', 'number', 'number', 'number'],
                            [varnexJob.backupPath, job.outputName, job.modeMask,
                             job.optionFlags, job.isoDates ? 1 : 0]);
  // The backup's memory is given back before the ZIP is made.
  FS.unlink(varnexJob.backupPath);
  postMessage({type: 'progress', done: varnexJob.backupSize, total: varnexJob.backupSize});
  const folder = varnexCollectFiles(job.outputName);
  const fileCount = varnexCountFiles(folder);
  const zip = fileCount > 0 ? fflate.zipSync({[job.outputName]: folder}, {level: 6}) : null;
  postMessage({type: 'done', code: code, fileCount: fileCount, zip: zip},
              zip ? [zip.buffer] : []);
}

function varnexStartJob(job) {
  try {
    varnexRunJob(job);
  } catch (error) {
    postMessage({type: 'failed', reason: String(error && error.message || error)});
  }
}

// The converter stopped for good (no WebAssembly feature it needs, no
// memory left): the page hears why.
Module['onAbort'] = function (what) {
  postMessage({type: 'failed', reason: String(what)});
};

Module['onRuntimeInitialized'] = function () {
  varnexJob.ready = true;
  if (varnexJob.helloWaiting) postMessage({type: 'ready'});
  if (varnexJob.queued) varnexStartJob(varnexJob.queued);
};

self.onmessage = function (event) {
  if (event.data.type === 'hello') {
    if (varnexJob.ready) postMessage({type: 'ready'});
    else varnexJob.helloWaiting = true;
    return;
  }
  if (event.data.type !== 'export') return;
  if (varnexJob.ready) {
    varnexStartJob(event.data);
  } else {
    varnexJob.queued = event.data;
  }
};

// The runtime may already be up when this script's last lines run.
if (typeof runtimeInitialized !== 'undefined' && runtimeInitialized) varnexJob.ready = true;
