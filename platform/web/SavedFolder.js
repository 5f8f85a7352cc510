// The page's saved data folder: /saves lives in the browser's IndexedDB (IDBFS). It is
// read in before the program starts, and written out after every frame in which a file
// under it changed (the store's commits), one write-out at a time; a change made during
// a write-out is written by the next one. Also written when the page is hidden or left.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saved-folder');
  FS.syncfs(true, function (error) {
    if (error) err('lanesweep: the saved games could not be read: ' + error);
    removeRunDependency('saved-folder');
  });
  var changed = false;
  var writing = false;
  var under = function (path) { return typeof path === 'string' && path.indexOf('/saves') === 0; };
  var watch = function (name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (under(pathOf.apply(null, arguments))) changed = true;
      return original.apply(FS, arguments);
    };
  };
  watch('write', function (stream) { return stream && stream.path; });
  watch('rename', function (from) { return from; });
  watch('unlink', function (path) { return path; });
  watch('rmdir', function (path) { return path; });
  watch('mkdir', function (path) { return path; });
  watch('truncate', function (path) { return path; });
  watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  Module['lanesweepWriteSaves'] = function () {
    if (!changed || writing) return;
    changed = false;
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) {
        err('lanesweep: the saved games could not be written: ' + error);
        changed = true;
      }
      Module['savesWritten'] = (Module['savesWritten'] || 0) + 1;
    });
  };
  var leave = function () { Module['lanesweepWriteSaves'](); };
  addEventListener('pagehide', leave);
  document.addEventListener('visibilitychange', function () { if (document.hidden) leave(); });
});
