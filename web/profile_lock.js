'use strict';
// One tab plays the profile at a time. Two tabs on one profile would each copy their own
// copy of it to IndexedDB and the later copy would undo the other's purchases, so a tab
// holds an exclusive Web Lock named for the profile while it plays; a second tab is refused
// and may ask the first, over a BroadcastChannel, to save and let go ("Play here"). Without
// Web Locks a lease over the channel stands in (a tab that plays answers a newcomer's
// question); with neither the tab plays, as a single tab always could.
(function (root) {
  var name = 'countersteer-profile:/profile';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
  var locks = typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request ? navigator.locks : null;
  var leaseAnswerMs = 300;   // how long a newcomer waits for a playing tab to answer
  var leaseLeaveMs = 10000;  // how long a tab waits for the lease's holder to let go
  var release = null;        // ends this tab's hold; null while it holds nothing
  var leaving = false;
  var lock = { onAskedToLeave: null, mechanism: locks ? 'web-locks' : channel ? 'lease' : 'none' };

  function post(type) {
    if (channel) channel.postMessage({ type: type });
  }

  // The holder asked to leave: the page saves and stops (onAskedToLeave's promise), then the
  // hold ends and the others hear so.
  function leave() {
    if (leaving || !release) return;
    leaving = true;
    Promise.resolve()
      .then(function () { return lock.onAskedToLeave ? lock.onAskedToLeave() : null; })
      .catch(function (error) { console.warn('profile: saving before another tab takes over failed:', error); })
      .then(function () {
        var end = release;
        release = null;
        leaving = false;
        end();
        post('left');
      });
  }

  if (channel) {
    channel.onmessage = function (event) {
      var type = event.data && event.data.type;
      if (type === 'leave') leave();
      else if (type === 'who' && release) post('here');
    };
  }

  function heldWith(end) {
    release = end;
    return true;
  }

  function takeWebLock(wait) {
    return new Promise(function (resolve) {
      locks.request(name, wait ? {} : { ifAvailable: true }, function (held) {
        if (!held) {
          resolve(false);
          return null;
        }
        return new Promise(function (end) { resolve(heldWith(end)); });
      }).catch(function (error) {
        // A page the browser gives no locks to (an opaque origin) plays as before.
        console.warn('profile: no Web Lock for the profile:', error);
        resolve(true);
      });
    });
  }

  // The lease: a tab that plays answers "here" to a newcomer's "who"; with no answer in time
  // the newcomer plays. After asking the holder to leave it waits for its "left".
  function takeLease(wait) {
    return new Promise(function (resolve) {
      var answered = false;
      var listen = function (event) {
        var type = event.data && event.data.type;
        if (type === 'here') answered = true;
        if (wait && type === 'left') finish();
      };
      var timer = setTimeout(function () { finish(); }, wait ? leaseLeaveMs : leaseAnswerMs);
      function finish() {
        clearTimeout(timer);
        channel.removeEventListener('message', listen);
        resolve(!wait && answered ? false : heldWith(function () {}));
      }
      channel.addEventListener('message', listen);
      if (!wait) post('who');
    });
  }

  function take(wait) {
    if (locks) return takeWebLock(wait);
    if (channel) return takeLease(wait);
    return Promise.resolve(true);
  }

  // Resolves true when this tab now holds the profile, false when another tab plays it.
  lock.take = function () { return take(false); };

  // Asks the tab that plays to save and let go, and resolves once this tab holds the profile.
  lock.takeOver = function () {
    if (!channel) return take(false);
    var taken = take(true);
    post('leave');
    return taken;
  };

  root.countersteerProfileLock = lock;
})(this);
