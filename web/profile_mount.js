// The profile's folder in the page (linked with --pre-js): an IndexedDB-backed folder (IDBFS)
// mounted at /profile and filled from IndexedDB before main starts, so the game opens the
// profile it left. The game asks for a copy back after every commit (syncProfile), and the
// page asks again when it is hidden or closed. When IndexedDB is refused (a private window,
// no quota) the folder stays in memory: the game plays on and the page says so once.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/profile';
  FS.mkdir(folder);
  ENV['COUNTERSTEER_PROFILE'] = folder + '/profile.db';
  // IDBFS aborts the whole runtime when the page has no IndexedDB at all: ask first.
  var hasIndexedDB = false;
  try {
    hasIndexedDB = typeof indexedDB !== 'undefined' && !!indexedDB;
  } catch (error) {
    hasIndexedDB = false;
  }
  if (!hasIndexedDB) {
    Module['storageRefused']('this page has no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency('profile');
  FS.syncfs(true, function (error) {
    if (error) Module['storageRefused'](error);
    else Module['profileStorage'] = 'indexeddb';
    removeRunDependency('profile');
  });
});

Module['profileStorage'] = 'pending';
Module['storageRefused'] = function (error) {
  if (Module['profileStorage'] === 'memory') return;
  Module['profileStorage'] = 'memory';
  console.warn('profile: IndexedDB refused, playing from memory:', error);
  if (Module['onStorageRefused']) Module['onStorageRefused'](error);
};

(function () {
  var copying = false;
  var again = false;
  var waiting = [];   // callbacks of saveProfile for the copy after the next one starts
  var since = null;   // when the oldest commit no copy has taken yet was made
  // One copy at a time (IDBFS does not run two at once); commits made during a copy get one
  // more copy after it, so the last commit always reaches IndexedDB.
  Module['syncProfile'] = function () {
    if (Module['profileStorage'] !== 'indexeddb') return;
    if (since === null) since = performance.now();
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    var started = since, done = waiting;
    since = null;
    waiting = [];
    FS.syncfs(false, function (error) {
      copying = false;
      Module['profileSyncs'] = (Module['profileSyncs'] || 0) + 1;
      // How long a commit sat in memory only: a tab killed meanwhile loses it.
      Module['saveWindows'].push(Math.round((performance.now() - started) * 10) / 10);
      if (error) {
        Module['storageRefused'](error);
        done = done.concat(waiting);  // no copy follows a refusal
        waiting = [];
      } else if (again) {
        again = false;
        Module['syncProfile']();
      }
      done.forEach(function (callback) { callback(error || null); });
    });
  };
  Module['saveWindows'] = [];

  // Calls back once everything committed so far is in IndexedDB (or at once when the profile
  // is not kept there): the tab may then give the profile to another.
  Module['saveProfile'] = function (callback) {
    if (Module['profileStorage'] !== 'indexeddb') {
      callback(null);
      return;
    }
    waiting.push(callback);
    if (copying) again = true;
    else Module['syncProfile']();
  };

  // Another tab plays the profile now: nothing of this tab's may reach IndexedDB again.
  Module['leaveProfile'] = function () {
    if (Module['profileStorage'] === 'indexeddb') Module['profileStorage'] = 'elsewhere';
  };
})();

// On the first purchase the page asks the browser to keep the profile under storage pressure;
// asked once per browser profile (a refusal stands until the player changes it), the answer
// logged once.
Module['askToKeepProfile'] = function () {
  var asked = 'countersteer.persistAsked';
  var storage = typeof navigator !== 'undefined' && navigator.storage;
  if (!storage || !storage.persist || Module['profileStorage'] !== 'indexeddb') return;
  try {
    if (localStorage.getItem(asked)) return;
    localStorage.setItem(asked, '1');
  } catch (error) {
    return;  // no localStorage: nowhere to remember asking, so never ask
  }
  storage.persist().then(function (kept) {
    console.log('profile: the browser ' + (kept ? 'keeps' : 'may evict') + ' the saved profile (persistent storage ' +
                (kept ? 'granted' : 'refused') + ')');
  }, function () {});
};
