// Emscripten library functions that the page's build replaces (linked with --js-library).
mergeInto(LibraryManager.library, {
  // With ASYNCIFY, emscripten's fsync waits for a whole copy of the save folder into IndexedDB, pausing
  // whatever called it. The page copies the save itself after each commit (web_runtime.js), so an fsync
  // returns at once, as it does in a build without ASYNCIFY: the files in memory are already written.
  fd_sync__deps: ["$SYSCALLS"],
  fd_sync__sig: "ii",
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (stream.stream_ops && stream.stream_ops.fsync) {
      return -stream.stream_ops.fsync(stream);
    }
    return 0;
  },
});
