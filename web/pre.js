// Runs inside the module before the game starts.
//
// Stored settings: the game's data folder is an IndexedDB-backed folder,
// filled from the database before main() runs, so the game reads its
// progress as on the desktop. After a save the game asks for the folder to
// be written back (ashgroveSyncStorage); a sync asked for while one runs is
// done right after it, so the last save always reaches the database.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.ASHGROVE_DATA_DIR = '/persistent/ashgrove';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('ashgrove-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Stored progress could not be read from the browser: ' + err);
    removeRunDependency('ashgrove-storage');
  });
});

Module.ashgroveStorage = { syncs: 0, busy: false, again: false, lastError: null };
Module.ashgroveSyncStorage = function () {
  var s = Module.ashgroveStorage;
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  FS.syncfs(false, function (err) {
    s.busy = false;
    if (err) {
      s.lastError = String(err);
      console.warn('Progress could not be stored in the browser: ' + err);
    } else {
      s.syncs++;
    }
    if (s.again) {
      s.again = false;
      Module.ashgroveSyncStorage();
    }
  });
};
