// The program's side of the page, run before the program starts (linked in with --pre-js).
//
// - The content and the fonts come from eureka.data (packed at build time) under /content and
//   /assets/fonts; EUREKA_CONTENT points the program at the first.
// - The store lives in /libsdl, the platform's preference folder here. That folder is kept in the
//   browser's storage (IndexedDB): it is read back before the program starts, and written out after
//   every commit of the store and when the page is hidden or closed.
// - The browser's back gesture becomes the back key, through a history entry of the page's own.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.EUREKA_CONTENT = '/content';
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('eureka-store');
  FS.syncfs(true, function (error) {
    if (error) console.error('eureka: the saved game could not be read from the browser: ' + error);
    removeRunDependency('eureka-store');
  });
});

// Writes run one at a time; a change during a write is written by the next one. `changes` counts
// the commits the store reported, `written` those known to be in the browser's storage.
Module.eurekaStore = { changes: 0, written: 0, writing: false, pending: false, failed: null };

function eurekaWriteStore() {
  var store = Module.eurekaStore;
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
  });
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
window.addEventListener('pagehide', eurekaWriteStore);

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  history.pushState({ eureka: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ eureka: true }, '');
    Module._eureka_back();
  });
});
