'use strict';
// The game's options a page address may set: ?autopilot&quality=2 runs "--autopilot --quality 2".
// Only options that change how a run plays: a link someone sends must not move the profile, run
// a script or turn on the developer's money keys. A flag takes no value; a value belongs only to
// an option that takes one, must be of that option's kind, and never starts with "-" (it would
// be read as an option of its own). What is refused is left out and said on the console.
(function (root) {
  var flags = ['autopilot', 'headless', 'report', 'frame-stats'];
  var values = {
    scene: /^([0-9]{1,3}|[A-Za-z][A-Za-z0-9_]{0,63})$/,  // a build index or a scene's name
    seconds: /^[0-9]{1,5}(\.[0-9]{1,3})?$/,
    frames: /^[0-9]{1,7}$/,
    quality: /^[0-5]$/,
  };
  function optionsFromQuery(search) {
    var args = [], refused = [];
    new URLSearchParams(search).forEach(function (value, key) {
      if (flags.indexOf(key) >= 0) {
        args.push('--' + key);
        if (value !== '') refused.push(key + '=' + value + ': --' + key + ' takes no value');
      } else if (Object.prototype.hasOwnProperty.call(values, key)) {
        if (values[key].test(value)) args.push('--' + key, value);
        else refused.push(key + '=' + value + ': not a value --' + key + ' takes');
      } else {
        refused.push(key + ': the page address may not set --' + key);
      }
    });
    return { args: args, refused: refused };
  }
  if (typeof module !== 'undefined' && module.exports) module.exports = optionsFromQuery;
  else root.countersteerOptionsFromQuery = optionsFromQuery;
})(this);
