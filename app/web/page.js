// The page around the game's WebAssembly module (linked in as its --pre-js): the loading bar, the
// saved-progress storage (IDBFS on IndexedDB, mounted at /progress), the lock that lets one tab
// save, the first tap (fullscreen, sound), the browser's own gestures switched off, the service
// worker, and ?script= runs. engine/platform/BrowserPage.cpp calls Module.page.
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const query = new URLSearchParams(location.search);
  const notice = (text) => { const n = $('notice'); n.textContent = text; n.style.display = text ? 'block' : 'none'; };

  // --- loading bar -----------------------------------------------------------------------------
  const fill = document.querySelector('#loading .fill');
  const what = document.querySelector('#loading .what');
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
    if (text) what.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
  };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.canvas = canvas;
  // A walkthrough's last frame must stay on the canvas after the script ends (for screenshots);
  // playing, the browser may drop each frame once shown.
  if (query.has('script')) {
    const getContext = canvas.getContext.bind(canvas);
    canvas.getContext = (type, attrs) => getContext(type, Object.assign({}, attrs, { preserveDrawingBuffer: true }));
  }
  const fail = (why) => { const f = $('failed'); f.textContent = why; f.style.display = 'flex'; };
  Module.onAbort = (why) => fail('The game stopped: ' + why + '. Reload the page to start again.');

  // --- what the engine asks (BrowserPage.cpp) --------------------------------------------------
  let syncing = false, again = false;
  const page = {
    heldElsewhere: false,
    firstFrameAt: 0,
    get syncing() { return syncing || again; },
    flushStorage() {
      if (page.heldElsewhere) return;
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, (err) => {
        syncing = false;
        if (err) console.warn('Saving to the browser storage failed: ' + err);
        if (again) { again = false; page.flushStorage(); }
      });
    },
    frameShown() {
      page.firstFrameAt = performance.now();
      $('loading').style.display = 'none';
      console.log('first frame at ' + page.firstFrameAt.toFixed(0) + ' ms');
    },
    scenes: {},
    scene: '',
    frameTimes: {},  // scene → the times of its script frames, ms
    frameDone(ms) { (page.frameTimes[page.scene] = page.frameTimes[page.scene] || []).push(ms); },
    // The game's answer to a question (engine/platform/PageQuestions.h), between frames. Called
    // straight, not through ccall: this ccall takes the frame loop's pending wait for its own and
    // answers with a promise that never settles.
    ask(what, arg) {
      const top = stackSave();
      const put = (text) => { const n = lengthBytesUTF8(text) + 1, at = stackAlloc(n); stringToUTF8(text, at, n); return at; };
      try { return UTF8ToString(Module._scrubinPageAsk(put(String(what)), put(String(arg || '')))); } finally { stackRestore(top); }
    },
    sceneShown(name) {
      page.scene = name;
      if (!(name in page.scenes)) page.scenes[name] = performance.now();
      console.log('scene ' + name + ' shown at ' + performance.now().toFixed(0) + ' ms');
    },
  };
  Module.page = page;

  // --- ?script=tools/walkthroughs/NAME.script: a walkthrough from the packed files ---------------
  const script = query.get('script');
  let scriptFile = null;
  if (script !== null) {
    if (/^tools\/walkthroughs\/[A-Za-z0-9 _.-]+\.script$/.test(script) && !script.includes('..')) {
      scriptFile = '/' + script;
    } else {
      console.warn('error: not a packed walkthrough: ' + script);
      scriptFile = '/no-such-script';
    }
    Module.arguments = ['--script', scriptFile];
  }

  // --- saved progress: mount, read from IndexedDB, take the tab lock ----------------------------
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir('/progress');
    FS.mount(IDBFS, {}, '/progress');
    FS.mkdirTree('/build/screens');  // walkthroughs' `shot` lines write there
    addRunDependency('progress');
    let pending = 2;
    const done = () => { if (--pending === 0) removeRunDependency('progress'); };
    FS.syncfs(true, (err) => {
      if (err) console.warn('Reading the browser storage failed: ' + err);
      // A walkthrough with saved progress beside it starts from that progress on a fresh profile.
      if (scriptFile) {
        const seed = scriptFile.replace(/\.script$/, '.prefs.json');
        try {
          if (!FS.analyzePath('/progress/prefs.json').exists && FS.analyzePath(seed).exists)
            FS.writeFile('/progress/prefs.json', FS.readFile(seed));
        } catch (e) { console.warn('Cannot seed the progress: ' + e); }
      }
      done();
    });
    // One tab saves; the others play on without saving, and say so.
    if (navigator.locks) {
      navigator.locks.request('scrub-in-progress', { ifAvailable: true }, (lock) => {
        if (!lock) {
          page.heldElsewhere = true;
          notice('The game is open in another tab: this one plays without saving');
          done();
          return undefined;
        }
        done();
        return new Promise(() => {});  // held while this page lives
      });
    } else {
      done();
    }
  });

  // --- the first tap: fullscreen, sound --------------------------------------------------------
  let audioStarted = false;
  const firstTap = () => {
    audioStarted = true;
    window.removeEventListener('pointerdown', firstTap, true);
    window.removeEventListener('keydown', firstTap, true);
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement && !query.has('script'))
      root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => {});
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume().catch(() => {});
  };
  // A hidden tab runs no frames, so the game only hears of it on return (and pauses then); the
  // sound, played by the browser on its own, stops at once.
  document.addEventListener('visibilitychange', () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend().catch(() => {});
    else if (audioStarted) audio.resume().catch(() => {});
  });
  window.addEventListener('pointerdown', firstTap, true);
  window.addEventListener('keydown', firstTap, true);

  // --- the browser's gestures off over the game ------------------------------------------------
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'])
    canvas.addEventListener(type, stop, { passive: false });
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('contextmenu', stop);
  window.addEventListener('wheel', (e) => { if (e.ctrlKey) stop(e); }, { passive: false });

  // --- offline after the first visit --------------------------------------------------------------
  if ('serviceWorker' in navigator && !query.has('script') && !query.has('nosw'))
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
})();
