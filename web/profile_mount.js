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
  // One copy at a time (IDBFS does not run two at once); commits made during a copy get one
  // more copy after it, so the last commit always reaches IndexedDB.
  Module['syncProfile'] = function () {
    if (Module['profileStorage'] !== 'indexeddb') return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      Module['profileSyncs'] = (Module['profileSyncs'] || 0) + 1;
      if (error) {
        Module['storageRefused'](error);
        return;
      }
      if (again) {
        again = false;
        Module['syncProfile']();
      }
    });
  };
})();
