// The page side of the platform seams, run before the game's main (linked with --pre-js).
// In a browser: the save folder /save is mounted from IndexedDB and loaded, the Web Lock on it is asked
// for, a script given with --script as a path beside the page is fetched into memory, and sound is
// resumed on the first gesture. Under Node the game sees the host's files and environment instead.
// What it found is left in Module.dronepatrolSave for the game (engine/platform/web_page.hpp) and for
// tests: storage "kept" or "refused", lock "held", "elsewhere" or "unknown", pending while a copy into
// IndexedDB is due.

// A scenario script shown in the page pauses at each animation frame (engine/platform/frame_loop.hpp):
// main then returns to the runtime with its stack set aside, which is not the game's end. The game
// ends when main returns for good, or at an exit() of its own.
const dronepatrolQuit = Module["quit"];
Module["quit"] = function (code, toThrow) {
  if (typeof Asyncify === "object" && Asyncify.currData) {
    Asyncify.whenDone().then(function (status) {
      try {
        exit(status);
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus)) {
          throw thrown;
        }
      }
    });
    throw toThrow;
  }
  if (dronepatrolQuit) {
    dronepatrolQuit(code, toThrow);
  }
  throw toThrow;
};

// First in the list: emscripten runs preRun from the last entry to the first, so the page's own steps
// (a script it fetched itself, say) are done before this one looks.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].unshift(function dronepatrolRuntime() {
  if (typeof process === "object" && typeof process.env === "object" && typeof window === "undefined") {
    Object.assign(ENV, process.env);
    return;
  }
  // SDL would sleep through ASYNCIFY in SDL_Delay, pausing stacks that are not built to pause.
  ENV["SDL_EMSCRIPTEN_ASYNCIFY"] = "0";
  const folder = "/save";
  const lockName = "dronepatrol-save";
  const save = { storage: "kept", lock: "unknown", pending: false, changed: function () {} };
  Module["dronepatrolSave"] = save;

  // Commits of one frame are copied together once the frame is over; a copy asked for while one runs
  // follows it, so two never overlap.
  let running = false;
  let again = false;
  function copyIntoStorage() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        console.warn("Drone Patrol: the browser did not store the save (" + error + ")");
      }
      if (again) {
        again = false;
        copyIntoStorage();
      } else {
        save.pending = false;
      }
    });
  }
  save.changed = function () {
    if (save.storage !== "kept" || save.pending) {
      return;
    }
    save.pending = true;
    setTimeout(copyIntoStorage, 0);
  };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("dronepatrol-save-loaded");
  FS.syncfs(true, function (error) {
    if (error) {
      save.storage = "refused";
      console.warn("Drone Patrol: the browser refuses to keep data for this page (" + error + ")");
    }
    removeRunDependency("dronepatrol-save-loaded");
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(function () {});
  }

  // The lock is held until the tab goes: its request's promise never settles.
  addRunDependency("dronepatrol-save-lock");
  const locked = function (state) {
    save.lock = state;
    removeRunDependency("dronepatrol-save-lock");
  };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks
      .request(lockName, { ifAvailable: true }, function (lock) {
        locked(lock ? "held" : "elsewhere");
        return lock ? new Promise(function () {}) : undefined;
      })
      .catch(function () {
        locked("unknown");
      });
  } else if (typeof BroadcastChannel === "function") {
    // Without Web Locks (a page not served securely) the games on the save answer a call.
    const channel = new BroadcastChannel(lockName);
    let answered = false;
    channel.onmessage = function (event) {
      if (event.data === "playing?") {
        if (save.lock === "held") {
          channel.postMessage("playing");
        }
      } else if (event.data === "playing") {
        answered = true;
      }
    };
    channel.postMessage("playing?");
    setTimeout(function () {
      locked(answered ? "elsewhere" : "held");
    }, 250);
  } else {
    locked("unknown");
  }

  // A script named by a path that is not in memory yet comes from beside the page.
  const args = Module["arguments"] || [];
  const scriptAt = args.indexOf("--script");
  const script = scriptAt >= 0 ? args[scriptAt + 1] : undefined;
  if (script && !FS.analyzePath(script).exists) {
    addRunDependency("dronepatrol-script");
    fetch(script)
      .then(function (response) {
        if (!response.ok) {
          throw new Error("HTTP " + response.status);
        }
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        const slash = script.lastIndexOf("/");
        if (slash > 0) {
          FS.mkdirTree(script.substring(0, slash));
        }
        FS.writeFile(script, new Uint8Array(bytes));
      })
      .catch(function (error) {
        console.error("Drone Patrol: the script " + script + " could not be fetched (" + error + ")");
      })
      .finally(function () {
        removeRunDependency("dronepatrol-script");
      });
  }

  // Browsers start sound suspended until a gesture; touchstart is not one of those, touchend is.
  const resumeSound = function () {
    if (typeof AL === "undefined" || !AL.contexts) {
      return;
    }
    for (const id in AL.contexts) {
      const context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === "suspended") {
        context.audioCtx.resume();
      }
    }
  };
  ["pointerup", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
});
