// The program's side of the page, run before the program starts (linked in with --pre-js).
//
// - The content and the fonts come from eureka.data (packed at build time) under /content and
//   /assets/fonts; EUREKA_CONTENT points the program at the first.
// - The store lives in /libsdl, the platform's preference folder here. That folder is kept in the
//   browser's storage (IndexedDB): it is read back before the program starts, and written out after
//   every commit of the store and when the page is hidden or closed.
// - One tab writes the store: the tab that holds the "eureka-store" Web Lock. A second tab does not
//   start the program; it says the game is open elsewhere and offers to take over. Taking over
//   asks the first tab (over a broadcast channel) to write what it has, stop and let go; the lock
//   then passes and the new tab reads the store back from what the first one wrote.
// - The browser's back gesture becomes the back key, through a history entry of the page's own.

// Writes run one at a time; a change during a write is written by the next one. `changes` counts
// the commits the store reported, `written` those known to be in the browser's storage. `owner`
// is true while this tab holds the lock; `release` lets it go.
Module.eurekaStore = { changes: 0, written: 0, writing: false, pending: false, failed: null, owner: false,
                       release: null };

var eurekaChannel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('eureka-store') : null;

// The page's card over the game (web/index.html): a text and a "Play here" button.
function eurekaCard(text, onPlayHere) {
  var card = document.getElementById('tab');
  if (!card) return;
  document.getElementById('tab-text').textContent = text;
  document.getElementById('take-over').onclick = onPlayHere;
  var loading = document.getElementById('loading');
  if (loading) loading.hidden = true;
  card.hidden = false;
}

// Calls `then` once this tab holds the store's lock: at once when no other tab has it; else after
// the player chose to take over and the other tab let go.
function eurekaHoldStore(then) {
  var store = Module.eurekaStore;
  if (!navigator.locks) {  // no Web Locks (old browsers): one tab is all we can assume
    store.owner = true;
    then();
    return;
  }
  var held = function (lock) {
    if (!lock) return null;
    store.owner = true;
    then();
    return new Promise(function (resolve) { store.release = resolve; });
  };
  navigator.locks.request('eureka-store', { ifAvailable: true }, function (lock) {
    if (lock) return held(lock);
    console.log('eureka: the game is open in another tab');
    eurekaCard(pageText('OtherTab'), function () {
      document.getElementById('take-over').disabled = true;
      if (eurekaChannel) eurekaChannel.postMessage('take-over');
      navigator.locks.request('eureka-store', function (lock) {
        document.getElementById('tab').hidden = true;
        document.getElementById('loading').hidden = false;
        console.log('eureka: took the game over from the other tab');
        return held(lock);
      });
    });
    return null;
  });
}

// Another tab takes over: this one stops, writes what it has and lets the lock go.
if (eurekaChannel) {
  eurekaChannel.onmessage = function (event) {
    var store = Module.eurekaStore;
    if (event.data !== 'take-over' || !store.owner) return;
    console.log('eureka: another tab took the game over; this one stops');
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    eurekaCard(pageText('TakenOver'), function () { location.reload(); });  // and take it back
    eurekaWriteStore(function () {
      store.owner = false;
      if (store.release) store.release();
    });
  };
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.EUREKA_CONTENT = '/content';
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('eureka-store');
  eurekaHoldStore(function () {
    FS.syncfs(true, function (error) {
      if (error) console.error('eureka: the saved game could not be read from the browser: ' + error);
      removeRunDependency('eureka-store');
    });
  });
});

// `done` (optional) is called once every commit so far is written, or the write failed.
function eurekaWriteStore(done) {
  var store = Module.eurekaStore;
  if (typeof done === 'function') (store.waiting = store.waiting || []).push(done);
  if (!store.owner) {  // another tab writes the store now: never over it
    eurekaWritten(store);
    return;
  }
  if (store.writing) {
    store.pending = true;
    return;
  }
  store.writing = true;
  store.pending = false;
  var upTo = store.changes;
  FS.syncfs(false, function (error) {
    store.writing = false;
    if (error) {
      store.failed = String(error);
      console.error('eureka: the game could not be saved in the browser: ' + error);
    } else {
      store.written = upTo;
      store.failed = null;
    }
    if (store.pending) eurekaWriteStore();
    else eurekaWritten(store);
  });
}

function eurekaWritten(store) {
  var waiting = store.waiting || [];
  store.waiting = [];
  waiting.forEach(function (done) { done(); });
}

Module.eurekaStoreChanged = function () {
  Module.eurekaStore.changes++;
  eurekaWriteStore();
};

// True once every commit the store reported is in the browser's storage.
Module.eurekaStoreSaved = function () {
  return !Module.eurekaStore.writing && Module.eurekaStore.written >= Module.eurekaStore.changes;
};

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') eurekaWriteStore();
});
window.addEventListener('pagehide', function () { eurekaWriteStore(); });

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  history.pushState({ eureka: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ eureka: true }, '');
    Module._eureka_back();
  });
});
