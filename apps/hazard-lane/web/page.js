// The page around the browser game: checks for WebGL 2, holds the save's one-writer lock,
// shows the loading bar and readable messages, turns the query string into the game's
// command line, loads the save from IndexedDB before the game starts, starts sound on the
// first touch and copies the save once more when the page goes away.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const barFill = document.getElementById('bar-fill');
  const loadingText = document.getElementById('loading-text');

  // One message in place of the game; the first one stays (it is the cause).
  let messageShown = false;
  function showMessage(title, text) {
    console.error('hazard-lane: ' + title + ': ' + text);
    if (messageShown) return;
    messageShown = true;
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
    loading.hidden = true;
    canvas.hidden = true;
    document.body.dataset.state = 'message';
  }

  // The command line from the query string, same names and meanings:
  // ?autoplay&levels=3&seed=1&ads=fill=0&report=jsonl -> --autoplay --levels 3 --seed 1 ...
  function commandLine() {
    // The assets come as the one asset pack, preloaded into the page's file system.
    const args = ['--assets', '/game/hazard-lane.pack'];
    for (const [name, value] of new URLSearchParams(location.search)) {
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // WebGL 2 is looked for without making a context of its own (that costs a noticeable moment
  // with a software renderer): the API must exist, and the game's own context request on the
  // canvas must succeed; either failing shows the message.
  function noWebGl2() {
    showMessage('This browser cannot show the game',
                'Hazard Lane draws with WebGL 2, which this browser does not offer or has switched off. ' +
                'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
  }
  function watchTheGamesContext() {
    const getContext = canvas.getContext;
    canvas.getContext = function (kind, ...rest) {
      const context = getContext.call(this, kind, ...rest);
      if (kind === 'webgl2' && !context) {
        noWebGl2();
        throw new Error('no WebGL 2');  // ends the game's start-up here, with the message up
      }
      return context;
    };
  }

  // One tab plays on the save, as one process does on the desktop. The Web Locks API holds the
  // lock for the page's lifetime; it exists only in a secure context (https, localhost), so a
  // phone opening the game over plain http from another machine uses a heartbeat in
  // localStorage instead: a holder that has not beaten for kStaleMs is gone (a closed or
  // crashed tab), and a tab that finds another holder fresher than itself stops playing.
  const kLockName = 'hazard-lane-save';
  const kBeatMs = 1000, kStaleMs = 10000;
  function refuse() {
    showMessage('Hazard Lane is already open',
                'The game is already running in another tab or window of this browser. ' +
                'Close it (or switch to it) to play here: two copies would overwrite each other\'s progress.');
  }
  // A tab of the game closed or reloaded a moment ago lets go of the lock shortly: a held lock
  // is asked for again for kRetryMs before the page gives up.
  const kRetryMs = 2000, kRetryEveryMs = 200;
  function holdSaveLock(start) {
    if (navigator.locks && navigator.locks.request) {
      const giveUpAt = Date.now() + kRetryMs;
      const ask = () => navigator.locks.request(kLockName, {ifAvailable: true}, (lock) => {
        if (!lock) {
          if (Date.now() < giveUpAt) setTimeout(ask, kRetryEveryMs);
          else refuse();
          return undefined;
        }
        start();
        return new Promise(() => {});  // held until the page goes
      });
      ask();
      return;
    }
    const me = Math.random().toString(36).slice(2) + Date.now().toString(36);
    const read = () => {
      try {
        return JSON.parse(localStorage.getItem(kLockName) || 'null');
      } catch (e) {
        return null;
      }
    };
    const held = read();
    if (held && held.id !== me && Date.now() - held.at < kStaleMs) {
      refuse();
      return;
    }
    const beat = () => {
      const now = read();
      if (now && now.id !== me && Date.now() - now.at < kStaleMs) {
        // Another tab took the save over (this one was asleep): stop writing to it.
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        refuse();
        return false;
      }
      localStorage.setItem(kLockName, JSON.stringify({id: me, at: Date.now()}));
      return true;
    };
    beat();
    // Two tabs opened at the same moment: the last to write wins, the other sees it here.
    setTimeout(() => {
      if (!beat()) return;
      const timer = setInterval(() => beat() || clearInterval(timer), kBeatMs);
      addEventListener('pagehide', () => {
        const now = read();
        if (now && now.id === me) localStorage.removeItem(kLockName);
      });
      start();
    }, 2 * kBeatMs / 5);
  }

  // Browsers let a page make sound only after a gesture: SDL's audio context starts suspended.
  // SDL resumes it on a touchstart, which phones do not count as a gesture; a touchend does.
  function resumeSoundOnFirstGesture() {
    const resume = () => {
      const sdl = Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    };
    for (const type of ['touchend', 'mousedown', 'keydown']) addEventListener(type, resume, {capture: true});
  }

  function copySaveNow() {
    if (Module.FS && Module.hlSaveMounted) Module.FS.syncfs(false, () => {});
  }

  const Module = {
    canvas: canvas,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // "Downloading data... (done/total)" while the packed assets come in.
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        const part = Number(m[1]) / Number(m[2]);
        barFill.style.width = Math.round(100 * part) + '%';
        loadingText.textContent = 'Loading… ' + Math.round(100 * part) + '%';
      } else if (text) {
        loadingText.textContent = 'Loading…';
      }
    },
    preRun: [() => {
      const ENV = Module.ENV, FS = Module.FS;
      // The data folder is /save/hazard-lane, an IndexedDB mount loaded before the game opens
      // its save.
      ENV.XDG_DATA_HOME = '/save';
      FS.mkdir('/save');
      FS.mount(Module.IDBFS, {}, '/save');
      Module.addRunDependency('load-save');
      FS.syncfs(true, (err) => {
        if (err) console.error('hazard-lane: the save could not be read from IndexedDB: ' + err);
        Module.hlSaveMounted = true;
        Module.removeRunDependency('load-save');
      });
    }],
    onRuntimeInitialized: () => {
      barFill.style.width = '100%';
      loading.hidden = true;
      document.body.dataset.state = 'running';
      const status = Module.callMain(commandLine());
      if (status !== 0 || !Module.hlLoopStarted) Module.onGameEnded(status || 0);
    },
    onGameEnded: (status) => {
      copySaveNow();
      document.body.dataset.state = 'ended';
      document.body.dataset.exitStatus = String(status);
      console.log('hazard-lane: the run ended with status ' + status);
    },
    onAbort: (what) => {
      showMessage('The game stopped', 'Something went wrong while loading or running the game (' + what +
                  '). Reload the page to try again.');
    },
  };
  window.Module = Module;
  // The running game's own view (web_probe.cpp) as JSON text, for tests and the figures script.
  window.hlProbe = () => (Module.hlLoopStarted && Module._hl_probe ? Module.UTF8ToString(Module._hl_probe()) : '');

  // A file that fails to download (the packed assets, the game's code) says so on the page.
  addEventListener('error', (event) => {
    const what = (event.message || (event.target && event.target.src) || 'a file').replace(/^Uncaught (Error: )?/, '');
    showMessage('The game could not be loaded', 'A file of the game failed to load: ' + what +
                '. Check the connection and reload the page.');
  }, true);
  addEventListener('pagehide', copySaveNow);

  if (typeof WebGL2RenderingContext === 'undefined') {
    noWebGl2();
    return;
  }
  watchTheGamesContext();
  holdSaveLock(() => {
    resumeSoundOnFirstGesture();
    const script = document.createElement('script');
    script.src = 'hazard-lane.js';
    script.onerror = () => showMessage('The game could not be loaded',
                                       'hazard-lane.js failed to load. Check the connection and reload the page.');
    document.body.appendChild(script);
  });
})();
