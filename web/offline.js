'use strict';
// Offline play: registers the service worker (service_worker.js) once the game runs, and shows
// a notice when the worker has taken a newer release than the one this page runs; a tap on it
// reloads. A build tree served as it is (no build_files.js) has nothing to keep: nothing runs.
(function () {
  const release = self.countersteerBuild;
  if (!release || !release.key || !('serviceWorker' in navigator)) return;

  navigator.serviceWorker.addEventListener('message', (event) => {
    const data = event.data || {};
    if (data.type === 'countersteer-release' && data.key !== release.key) showReloadNotice();
  });

  // Not before the game runs: on a slow link the worker's downloads would compete with the
  // page's own for the first start.
  const registered = gameRunning().then(() => navigator.serviceWorker.register('service_worker.js'));
  registered.catch((error) => console.warn(`offline play is unavailable: ${error.message}`));
  self.countersteerOffline = { registered };
  // A phone keeps a tab for days: coming back to it asks whether a newer release is out.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registered.then((r) => r.update()).catch(() => {});
  });

  function gameRunning() {
    return new Promise((resolve) => {
      const look = () => (self.Module && self.Module.calledRun ? resolve() : setTimeout(look, 500));
      look();
    });
  }

  function showReloadNotice() {
    if (document.getElementById('new-release')) return;
    const notice = document.createElement('div');
    notice.id = 'new-release';
    notice.setAttribute('role', 'button');
    notice.innerHTML = 'Готова новая версия — перезагрузить<br>A new version is ready — reload';
    notice.style.cssText = 'position:fixed;left:50%;bottom:calc(12px + env(safe-area-inset-bottom));' +
      'transform:translateX(-50%);font:15px/1.35 sans-serif;color:#fff;background:rgba(20,40,80,0.9);' +
      'border-radius:8px;padding:10px 16px;text-align:center;cursor:pointer;z-index:10;pointer-events:auto';
    notice.addEventListener('click', () => location.reload());
    document.body.appendChild(notice);
  }
})();
