'use strict';
// The page downloads the game's three files itself (countersteer.js, .wasm and .data), so one
// progress figure counts every byte of them, a failed or cut-short download is tried again,
// and a failure is the page's to say. The build's list (build_files.js, a small file never
// cached for long) names each file's versioned address and size; without it (a build folder
// served as it is) the plain names and each answer's Content-Length stand in.
(function (root) {
  var names = ['countersteer.js', 'countersteer.wasm', 'countersteer.data'];
  var backOffMs = [1000, 3000];  // the waits before the second and the third try

  function buildFiles() {
    var build = root.countersteerBuild;
    return names.map(function (name) {
      var entry = build && build.files && build.files[name];
      return { name: name, url: (entry && entry.url) || name, bytes: (entry && entry.bytes) || 0, loaded: 0, done: false };
    });
  }

  // Content-Length counts the bytes on the wire, which are not the ones read when the answer
  // is compressed: then the size is unknown.
  function lengthOf(response) {
    if (response.headers.get('Content-Encoding')) return 0;
    var length = Number(response.headers.get('Content-Length'));
    return length > 0 ? length : 0;
  }

  function joined(chunks, file) {
    if (file.bytes && file.loaded !== file.bytes)
      throw new Error(file.url + ': ' + file.loaded + ' of ' + file.bytes + ' bytes came');
    var all = new Uint8Array(file.loaded);
    var at = 0;
    chunks.forEach(function (chunk) {
      all.set(chunk, at);
      at += chunk.length;
    });
    return all;
  }

  // Reads the answer a piece at a time, counting its bytes as they come.
  function readCounting(response, file, report) {
    var chunks = [];
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (buffer) {
        chunks.push(new Uint8Array(buffer));
        file.loaded = buffer.byteLength;
        report();
        return joined(chunks, file);
      });
    }
    var reader = response.body.getReader();
    function next() {
      return reader.read().then(function (step) {
        if (step.done) return joined(chunks, file);
        chunks.push(step.value);
        file.loaded += step.value.length;
        report();
        return next();
      });
    }
    return next();
  }

  function fetchOnce(file, report) {
    file.loaded = 0;
    report();
    return fetch(file.url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
      if (!file.bytes) file.bytes = lengthOf(response);
      return readCounting(response, file, report);
    });
  }

  function fetchWithRetries(file, state, report, attempt) {
    return fetchOnce(file, report).catch(function (error) {
      if (attempt >= backOffMs.length) throw error;
      state.retries++;
      console.warn('download: ' + error.message + '; trying again');
      return new Promise(function (resolve) { setTimeout(resolve, backOffMs[attempt]); }).then(function () {
        return fetchWithRetries(file, state, report, attempt + 1);
      });
    });
  }

  // The share of all three files' bytes that came, 0 to 100, or null while a size is unknown.
  function percentOf(files) {
    var loaded = 0, total = 0;
    for (var i = 0; i < files.length; i++) {
      if (!files[i].bytes) return null;
      loaded += Math.min(files[i].loaded, files[i].bytes);
      total += files[i].bytes;
    }
    return Math.floor((loaded * 100) / total);
  }

  // Downloads all three at once; onProgress(state) after every piece. Resolves with
  // { js, wasm, data } (Uint8Arrays), rejects with the first file that failed every try.
  function download(onProgress) {
    var state = { files: buildFiles(), retries: 0, percent: 0, loadedBytes: 0 };
    root.countersteerDownload = state;  // what the page counted, for a look after the fact
    var report = function () {
      state.percent = percentOf(state.files);
      state.loadedBytes = state.files.reduce(function (sum, f) { return sum + f.loaded; }, 0);
      onProgress(state);
    };
    return Promise.all(state.files.map(function (file) {
      return fetchWithRetries(file, state, report, 0).then(function (bytes) {
        file.done = true;
        report();
        return bytes;
      });
    })).then(function (got) {
      return { js: got[0], wasm: got[1], data: got[2] };
    });
  }

  // Hands the downloaded files to emscripten: the wasm compiled here (a failure is the page's
  // to say, through onCompileFailure), the data through the package loader's own hook, asked
  // with the package's remote name, and the JS run from its bytes.
  function start(module, got, onCompileFailure) {
    var wasm = got.wasm, data = got.data;
    module.instantiateWasm = function (imports, receiveInstance) {
      WebAssembly.instantiate(wasm, imports).then(function (result) {
        wasm = null;
        receiveInstance(result.instance, result.module);
      }, onCompileFailure);
      return {};
    };
    module.getPreloadedPackage = function (name) {
      if (!data || String(name).split('/').pop() !== 'countersteer.data') return null;
      var buffer = data.buffer;
      data = null;
      return buffer;
    };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([got.js], { type: 'text/javascript' }));
    script.onload = function () { URL.revokeObjectURL(script.src); };
    document.body.appendChild(script);
  }

  root.countersteerLoader = { download: download, start: start };
})(this);
