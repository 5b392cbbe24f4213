// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The page: the window program's choices and their enable rules, the job in
// a worker (the core in WebAssembly), its messages as the core gives them,
// and the files written offered as one ZIP named after the backup.
(function () {
  'use strict';

  const byId = (id) => document.getElementById(id);
  const form = byId('job');
  const backupInput = byId('backup');
  const memoBox = byId('mode-memo');
  const singleMemosBox = byId('single-memos');
  const tarvicBox = byId('tarvic-extensions');
  const utf8Box = byId('utf8');
  const exportButton = byId('export');
  const cancelButton = byId('cancel');
  const progress = byId('progress');
  const statusLine = byId('status');
  const messages = byId('messages');
  const download = byId('download');
  const modeBoxes = Array.from(document.querySelectorAll('input[name="mode"]'));

  // The core's option flags (varnex/jvbdec.h).
  const kPeltoraCsv = 1;
  const kExcelCsv = 2;
  const kTarvicExtensions = 4;
  const kSingleMemos = 8;
  const kUtf8 = 16;
  const kStandardFiles = 32;
  const kSpreadsheetCsv = 64;
  const kWorkbook = 128;
  const kFormFlags = {
    1: kPeltoraCsv, 2: kExcelCsv, 3: 0, 4: kStandardFiles, 5: kSpreadsheetCsv, 6: kWorkbook,
  };
  // What the worker answers when the job could not run to its end.
  const kJobFailed = -1;

  // The user's first language of the browser's settings, with its region.
  const regional = VarnexRegional.regionalSettingsFor(navigator.language || undefined);
  byId('regional-sample').textContent = VarnexRegional.sampleOf(regional);

  const state = {
    file: null,
    worker: null,
    running: false,
    broken: false,
    // The user's own check of the memo box while standard files show it
    // checked and greyed; null while the box is the user's.
    singleMemosChoice: null,
    downloadUrl: null,
    jobStart: 0,
  };
  // Timings for the page's tests and for anyone curious (milliseconds).
  window.varnexTimings = {workerReady: null, lastJob: null};

  // ---- The choices and their enable rules (as the window program's) ----

  function chosenForm() {
    return Number(form.querySelector('input[name="form"]:checked').value);
  }

  function showSingleMemosFixed(fixed) {
    if ((state.singleMemosChoice !== null) === fixed) return;
    if (fixed) {
      state.singleMemosChoice = singleMemosBox.checked;
      singleMemosBox.checked = true;
    } else {
      singleMemosBox.checked = state.singleMemosChoice;
      state.singleMemosChoice = null;
    }
  }

  function updateFormElements() {
    const memo = memoBox.checked;
    const chosen = chosenForm();
    // Standard files always hold every memo as a file of its own: the box
    // shows that, checked and greyed, and gets the user's check back with
    // another form. TXT and spreadsheet CSV write single memo files on
    // request; the other CSV forms do not, and the workbook holds every memo
    // register as a sheet.
    const standardFiles = chosen === 4;
    showSingleMemosFixed(standardFiles);
    singleMemosBox.disabled = !(memo && (chosen === 3 || chosen === 5));
    const singleMemoFiles =
      memo && singleMemosBox.checked && (!singleMemosBox.disabled || standardFiles);
    tarvicBox.disabled = !singleMemoFiles;
    const anyMode = modeBoxes.some((box) => box.checked);
    exportButton.disabled = !(state.file && anyMode && !state.running && !state.broken);
    cancelButton.disabled = !state.running;
  }

  function modeMask() {
    return modeBoxes.reduce((mask, box) => (box.checked ? mask | Number(box.value) : mask), 0);
  }

  function optionFlags() {
    let flags = kFormFlags[chosenForm()];
    // A disabled box does not apply to the chosen modes and form.
    if (!singleMemosBox.disabled && singleMemosBox.checked) flags += kSingleMemos;
    if (!tarvicBox.disabled && tarvicBox.checked) flags += kTarvicExtensions;
    if (utf8Box.checked) flags += kUtf8;
    return flags;
  }

  // ---- The backup file: chosen or dropped ----

  function chooseFile(file) {
    state.file = file || null;
    byId('backup-chosen').textContent = state.file
      ? 'Chosen: ' + state.file.name + ' (' + state.file.size.toLocaleString() + ' bytes)'
      : 'No file chosen yet.';
    updateFormElements();
  }

  backupInput.addEventListener('change', () => chooseFile(backupInput.files[0]));

  const overlay = byId('drop-overlay');
  const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    overlay.hidden = false;
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) overlay.hidden = true;
  });
  document.addEventListener('drop', (event) => {
    overlay.hidden = true;
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (state.running || event.dataTransfer.files.length === 0) return;
    backupInput.files = event.dataTransfer.files;
    chooseFile(event.dataTransfer.files[0]);
  });

  // ---- Messages: the core's bytes as text ----

  const utf8 = new TextDecoder('utf-8', {fatal: true});
  const windows1252 = new TextDecoder('windows-1252');

  function utf8SequenceLength(lead) {
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
  }

  // Messages carry file names (UTF-8) and the organizer's own texts
  // (Windows-1252) side by side: every valid UTF-8 sequence is read as
  // UTF-8, every other byte as its Windows-1252 character.
  function messageText(bytes) {
    try {
      return utf8.decode(bytes);
    } catch (notUtf8) {
      let text = '';
      for (let at = 0; at < bytes.length;) {
        const length = bytes[at] < 0x80 ? 1 : utf8SequenceLength(bytes[at]);
        if (length > 0 && at + length <= bytes.length) {
          try {
            text += utf8.decode(bytes.subarray(at, at + length));
            at += length;
            continue;
          } catch (invalid) {
            // Read as Windows-1252 below.
          }
        }
        text += windows1252.decode(bytes.subarray(at, at + 1));
        at += 1;
      }
      return text;
    }
  }

  function addMessage(text) {
    const line = document.createElement('div');
    line.textContent = text;
    messages.appendChild(line);
    messages.scrollTop = messages.scrollHeight;
  }

  // ---- The worker ----

  const workerUrl = URL.createObjectURL(new Blob([VARNEX_WORKER_SOURCE], {type: 'text/javascript'}));

  // A fresh worker for every job: it starts while the user chooses, and
  // ending it is how a job is cancelled and its memory given back.
  function startWorker() {
    const started = performance.now();
    const worker = new Worker(workerUrl);
    worker.onmessage = (event) => onWorkerMessage(worker, event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      if (worker === state.worker && state.running) finishJob('The conversion stopped: ' + event.message);
    };
    worker.postMessage({type: 'hello'});
    worker.readyStarted = started;
    state.worker = worker;
  }

  function onWorkerMessage(worker, data) {
    if (worker !== state.worker) return;
    switch (data.type) {
      case 'ready':
        if (window.varnexTimings.workerReady === null)
          window.varnexTimings.workerReady = performance.now() - worker.readyStarted;
        break;
      case 'message':
        addMessage(messageText(data.bytes));
        break;
      case 'progress':
        if (data.total > 0) {
          const percent = Math.min(100, Math.floor((data.done * 100) / data.total));
          progress.value = percent;
          progress.textContent = percent + '%';
        }
        break;
      case 'done':
        offerZip(data);
        break;
      case 'failed':
        if (state.running) {
          finishJob('The conversion stopped: ' + data.reason);
        } else {
          // The converter did not start: this browser lacks what it needs.
          state.broken = true;
          statusLine.textContent = 'The converter cannot run in this browser: ' + data.reason;
          updateFormElements();
        }
        break;
      default:
        break;
    }
  }

  // The backup's name without its extension: the folder the job writes and,
  // with ".zip", the download's name.
  function stemOf(backupName) {
    const dot = backupName.lastIndexOf('.');
    const stem = dot > 0 ? backupName.slice(0, dot) : backupName;
    // "." and ".." name no folder of their own.
    return stem === '.' || stem === '..' ? 'backup' : stem;
  }

  function offerZip(data) {
    window.varnexTimings.lastJob = performance.now() - state.jobStart;
    if (data.code === kJobFailed) {
      finishJob('The conversion stopped: the converter failed (out of memory?).');
      return;
    }
    if (!data.zip) {
      finishJob('No file was written.');
      return;
    }
    const name = stemOf(state.file.name) + '.zip';
    state.downloadUrl = URL.createObjectURL(new Blob([data.zip], {type: 'application/zip'}));
    download.href = state.downloadUrl;
    download.download = name;
    download.textContent = 'Download ' + name + ' (' + data.fileCount + ' file' +
      (data.fileCount === 1 ? '' : 's') + ', ' + data.zip.byteLength.toLocaleString() + ' bytes)';
    download.hidden = false;
    finishJob('Finished: ' + name + ' is ready to download.');
    download.focus();
  }

  function finishJob(status) {
    state.running = false;
    statusLine.textContent = status;
    progress.value = 100;
    state.worker.terminate();
    startWorker();
    updateFormElements();
  }

  function clearResult() {
    messages.textContent = '';
    download.hidden = true;
    download.removeAttribute('href');
    if (state.downloadUrl) URL.revokeObjectURL(state.downloadUrl);
    state.downloadUrl = null;
    progress.value = 0;
    progress.textContent = '0%';
  }

  async function startExport() {
    if (state.running || !state.file) return;
    clearResult();
    state.running = true;
    state.jobStart = performance.now();
    statusLine.textContent = 'Converting ' + state.file.name + '…';
    updateFormElements();
    const job = {
      type: 'export',
      name: state.file.name,
      outputName: stemOf(state.file.name),
      lastModified: state.file.lastModified,
      modeMask: modeMask(),
      optionFlags: optionFlags(),
      isoDates: byId('dates-iso').checked,
      regional: {
        shortDatePattern: regional.shortDatePattern,
        longTimePattern: regional.longTimePattern,
        decimalSeparator: regional.decimalSeparator,
      },
    };
    try {
      job.bytes = await state.file.arrayBuffer();
    } catch (error) {
      finishJob('The backup file could not be read: ' + error.message);
      return;
    }
    state.worker.postMessage(job, [job.bytes]);
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    startExport();
  });
  cancelButton.addEventListener('click', () => {
    if (state.running) finishJob('Cancelled.');
  });
  byId('modes-all').addEventListener('click', () => {
    modeBoxes.forEach((box) => { box.checked = true; });
    updateFormElements();
  });
  byId('modes-none').addEventListener('click', () => {
    modeBoxes.forEach((box) => { box.checked = false; });
    updateFormElements();
  });
  form.addEventListener('change', updateFormElements);

  startWorker();
  chooseFile(backupInput.files[0]);
})();
