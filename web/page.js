// The page around the game: its arguments from the address, the loading bar with the bytes to go,
// the canvas's pixel ratio and the saves in the browser's storage. The game calls back through
// Module.onFirstFrame and Module.persistSaves; its own settings panel holds sound and vibration.
'use strict';
var Module = (function () {
  // Canvas pixels per CSS pixel, at most: a phone's 3x would fill 2.25 times the pixels of 2x for
  // little a player sees. The game's window asks the page for the ratio it draws at.
  const RATIO_CAP = 2;
  const deviceRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', { get: () => Math.min(deviceRatio, RATIO_CAP), configurable: true });

  // Raw sizes of the files the loader reads, written in by the build.
  const SIZES = { wasm: 0 /*@WASM_BYTES@*/, data: 0 /*@DATA_BYTES@*/ };

  const status = document.getElementById('status');
  const fill = document.getElementById('fill');
  let wasmLoaded = 0;
  let dataLoaded = 0;
  function showProgress() {
    const total = SIZES.wasm + SIZES.data;
    const done = Math.min(total, wasmLoaded + dataLoaded);
    fill.style.width = (total > 0 ? (100 * done) / total : 0).toFixed(1) + '%';
    const left = total - done;
    status.textContent = left > 0 ? 'Loading\u2026 ' + Math.ceil(left / 1024) + ' KB to go' : 'Starting\u2026';
  }

  // ?level=2&seed=5&autopilot gives --level 2 --seed 5 --autopilot.
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const [key, value] of query) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  if (!query.has('data-dir')) args.push('--data-dir', '/data');

  // Saves: the data folder lives on IndexedDB. Only one write to it runs at a time; a write asked
  // for meanwhile follows it, and a failed one is logged and tried again, leaving what the
  // browser already holds as it was. window.stairclashSaving stays true while anything is left
  // to write. Saves that could not be read are never written over: the copy would delete them.
  const RETRY_MILLISECONDS = 2000;
  let readable = false;
  let syncing = false;
  let again = false;
  let retry = null;
  function persistSaves() {
    if (!module.FS || !readable) return;
    window.stairclashSaving = true;
    if (syncing) {
      again = true;
      return;
    }
    clearTimeout(retry);
    retry = null;
    syncing = true;
    again = false;
    module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        console.warn('stairclash: could not save to the browser\'s storage (' + error + '); trying again');
        retry = setTimeout(persistSaves, RETRY_MILLISECONDS);
      } else if (again) {
        persistSaves();
      } else {
        window.stairclashSaves = (window.stairclashSaves || 0) + 1;
        window.stairclashSaving = false;
      }
    });
  }

  // The runtime's IndexedDB copy loses some failures: a write the browser aborts (a full quota, a
  // closed connection) never calls back, so no later save would run, and a transaction that cannot
  // start throws out of an IndexedDB callback. Each write's transaction reports here instead.
  function reportWriteFailures(idbfs) {
    const reconcile = idbfs.reconcile;
    idbfs.reconcile = (src, dst, callback) => {
      let called = false;
      const once = (error) => {
        if (called) return;
        called = true;
        callback(error);
      };
      const remote = src.type === 'remote' ? src : dst;
      const db = remote.db;
      remote.db = {
        transaction: (...args) => {
          const transaction = db.transaction(...args);
          const failed = (event) => once(transaction.error || event.target.error || new Error('the write was aborted'));
          transaction.addEventListener('error', failed);
          transaction.addEventListener('abort', failed);
          return transaction;
        },
      };
      try {
        reconcile(src, dst, once);
      } catch (error) {
        once(error);
      }
    };
  }
  window.addEventListener('pagehide', persistSaves);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) persistSaves();
  });

  const module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        dataLoaded = Number(m[1]);
        showProgress();
      }
    },
    // The wasm is read here rather than by the loader so the bar can count its bytes.
    instantiateWasm: (imports, done) => {
      fetch('stairclash.wasm', { credentials: 'same-origin' })
        .then(async (response) => {
          if (!response.ok) throw new Error('stairclash.wasm: ' + response.status);
          const reader = response.body.getReader();
          const chunks = [];
          for (;;) {
            const { done: end, value } = await reader.read();
            if (end) break;
            chunks.push(value);
            wasmLoaded += value.length;
            showProgress();
          }
          const bytes = new Uint8Array(wasmLoaded);
          let at = 0;
          for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
          }
          const result = await WebAssembly.instantiate(bytes, imports);
          done(result.instance, result.module);
        })
        .catch((error) => {
          status.textContent = 'The game could not load: ' + error.message;
          console.error(error);
        });
      return {};
    },
    preRun: [() => {
      reportWriteFailures(module.FS.filesystems.IDBFS);
      module.FS.mkdir('/data');
      module.FS.mount(module.FS.filesystems.IDBFS, {}, '/data');
      module.addRunDependency('saves');
      module.FS.syncfs(true, (error) => {
        readable = !error;
        if (error)
          console.warn('stairclash: could not read the saves in the browser\'s storage (' + error + '); ' +
                       'this visit plays from the start and leaves them as they are');
        module.removeRunDependency('saves');
      });
    }],
    onFirstFrame: () => {
      document.getElementById('loading').style.display = 'none';
      window.stairclashFirstFrame = performance.now();
    },
    persistSaves: persistSaves,
  };
  showProgress();
  return module;
})();
