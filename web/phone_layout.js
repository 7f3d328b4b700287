'use strict';
// What the game needs to know of a phone's screen, and the one thing the page shows itself:
// - the safe-area insets (a notch, rounded corners, the home bar) in CSS pixels, read from a
//   probe element padded by env(safe-area-inset-*), and whether fingers are the pointer; the
//   game reads them each frame (Module.pageScreen, countersteer_page_screen in page_library.js)
//   and keeps its controls inside them;
// - held upright, a "turn your phone" screen covers the game, which pauses as it does when the
//   tab is put away; turned back, the pause menu waits for a tap.
(function () {
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
    'env(safe-area-inset-left,0px)';
  var touch = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;
  var covered = false;

  function px(value) {
    var n = parseFloat(value);
    return isFinite(n) && n > 0 ? n : 0;
  }

  function measure() {
    var style = getComputedStyle(probe);
    Module['pageScreen'] = {
      left: px(style.paddingLeft), top: px(style.paddingTop),
      right: px(style.paddingRight), bottom: px(style.paddingBottom),
      touch: !!(touch && touch.matches),
    };
    cover(Module['pageScreen'].touch && window.innerHeight > window.innerWidth);
  }

  // The prompt, and the game paused under it: told again each frame until the game runs and
  // takes it (the prompt may come before the game has started).
  var told = true;
  function cover(upright) {
    document.getElementById('turn').hidden = !upright;
    if (upright === covered) return;
    covered = upright;
    told = false;
    tell();
  }
  function tell() {
    if (told) return;
    var game = Module['_countersteer_page_covered'];
    told = !!(Module['calledRun'] && game && game(covered ? 1 : 0));
    if (!told) requestAnimationFrame(tell);
  }

  function start() {
    document.body.appendChild(probe);
    measure();
    window.addEventListener('resize', measure);
    window.addEventListener('orientationchange', measure);
    if (touch && touch.addEventListener) touch.addEventListener('change', measure);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
