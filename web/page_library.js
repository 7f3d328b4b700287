// What the game's C++ calls on the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas by the device pixel ratio, read here: capped (Module.maxPixelRatio,
  // 2 unless the page says), so a 3x phone does not draw 2532x1170 pixels a frame.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1;
    return Math.min(ratio, Module['maxPixelRatio'] || 2);
  },

  // After each profile commit: the page copies the profile folder to IndexedDB
  // (web/profile_mount.js).
  // The two runtime functions SDL's audio calls from its own JavaScript, which names them in
  // no dependency list of its own, come in with this function.
  countersteer_page_sync_profile__deps: ['$autoResumeAudioContext', '$dynCall'],
  countersteer_page_sync_profile: function () {
    if (Module['syncProfile']) Module['syncProfile']();
  },

  // After a sale for money reached the profile: the page asks, once, that the browser keep the
  // profile under storage pressure (web/profile_mount.js).
  countersteer_page_purchased: function () {
    if (Module['askToKeepProfile']) Module['askToKeepProfile']();
  },

  // The free-money check: whether the address answers at all. A no-cors fetch reads another
  // site's answer as opaque, which needs no CORS leave, so a site that sends no CORS headers
  // (the desktop's check does not) is no refusal and logs nothing; a failure or the time
  // running out reads as offline. A phone that knows it is offline asks nothing. The answer
  // goes back through countersteer_page_reached(flight, answered), once.
  countersteer_page_reach: function (url, timeoutMs, flight) {
    var address = UTF8ToString(url);
    var answer = function (answered) {
      if (flight === 0) return;
      var to = flight;
      flight = 0;
      (Module['reachLog'] = Module['reachLog'] || []).push([address, answered ? 'answered' : 'no answer']);
      Module['_countersteer_page_reached'](to, answered ? 1 : 0);
    };
    var online = typeof navigator === 'undefined' || navigator.onLine !== false;
    if (!online || typeof fetch !== 'function' || !/^https?:\/\//.test(address)) {
      answer(false);
      return;
    }
    var stop = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = setTimeout(function () {
      if (stop) stop.abort();
      answer(false);
    }, timeoutMs);
    fetch(address, { mode: 'no-cors', cache: 'no-store', credentials: 'omit', signal: stop ? stop.signal : undefined })
      .then(function () { answer(true); }, function () { answer(false); })
      .then(function () { clearTimeout(timer); });
  },

  // Opens a link of the game (a web address, checked by the game) in a new tab that cannot
  // reach back to the game's page. noopener makes window.open return null even when the tab
  // opened, so only a page with no window to open one in answers 0.
  countersteer_page_open_url: function (url) {
    if (typeof window === 'undefined' || !window.open) return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  },

  // The screen as the page finds it (web/phone_layout.js): the safe-area insets in CSS pixels
  // (left, top, right, bottom), then 1 when fingers are the pointer, into the caller's five floats.
  countersteer_page_screen: function (out) {
    var screen = Module['pageScreen'] || {};
    var values = [screen.left, screen.top, screen.right, screen.bottom, screen.touch ? 1 : 0];
    for (var i = 0; i < 5; i++) HEAPF32[(out >> 2) + i] = Number(values[i]) || 0;
  },

  // The GPU's name for the quality table (SwiftShader draws on the CPU, a phone's GPU does
  // not): WebGL's own GL_RENDERER is "WebKit WebGL" everywhere. Written into the caller's
  // buffer of `size` bytes, cut to fit.
  countersteer_page_gpu_name__deps: ['$GL'],
  countersteer_page_gpu_name: function (buffer, size) {
    var gl = typeof GLctx !== 'undefined' ? GLctx : null;
    var name = '';
    if (gl) {
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    }
    stringToUTF8(String(name || ''), buffer, size);
  },
});
