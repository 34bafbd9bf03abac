// The page's side of the browser driver (src/platform/web/WebPage.h declares each function): what
// only a page's script can reach. Storage in the browser, the full screen and the landscape lock,
// motion permission, the graphics device's name, and the two notices over the game. Every call
// keeps the game running when the browser refuses it.

mergeInto(LibraryManager.library, {
  $WebPage: {
    storagePrefix: 'artillero:',
    lock: 'untried',  // 'untried', 'asking', 'held' or 'refused'
    motion: 'unknown',  // 'open', 'needs-tap', 'asking', 'granted', 'refused'

    // The "turn your phone" picture: over the game while the phone is upright and the browser
    // will not hold the picture in landscape.
    updateTurn: function() {
      var turn = document.getElementById('turn');
      if (!turn) return;
      var upright = window.innerHeight > window.innerWidth;
      var touch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
      var unlockable = !(screen.orientation && screen.orientation.lock);
      var refused = WebPage.lock === 'refused' || unlockable;
      turn.hidden = !(upright && touch && refused);
    },

    // The files of a folder of the in-memory file system.
    filesOf: function(dir) {
      var names = [];
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        if (FS.isFile(FS.stat(dir + '/' + name).mode)) names.push(name);
      });
      return names;
    },
  },

  web_page_init__deps: ['$WebPage'],
  web_page_init: function() {
    window.addEventListener('resize', WebPage.updateTurn);
    window.addEventListener('orientationchange', WebPage.updateTurn);
    WebPage.updateTurn();
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
      WebPage.motion = 'needs-tap';
    } else {
      WebPage.motion = 'open';
    }
  },

  // Copies what the browser keeps for the game into a folder, before the settings store reads it.
  // False when the browser keeps nothing for this page (storage switched off).
  web_storage_load__deps: ['$WebPage', '$FS'],
  web_storage_load: function(dirPtr) {
    var dir = UTF8ToString(dirPtr);
    FS.mkdirTree(dir);
    try {
      var store = window.localStorage;
      for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (key.indexOf(WebPage.storagePrefix) !== 0) continue;
        var name = key.substring(WebPage.storagePrefix.length);
        if (name.indexOf('/') >= 0 || name === '' || name === '.' || name === '..') continue;
        FS.writeFile(dir + '/' + name, store.getItem(key));
      }
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Makes the browser's copy the same as the folder: every file written, every file gone removed.
  // False when the browser refused (storage full or switched off).
  web_storage_save__deps: ['$WebPage', '$FS'],
  web_storage_save: function(dirPtr) {
    var dir = UTF8ToString(dirPtr);
    try {
      var store = window.localStorage;
      var names = WebPage.filesOf(dir);
      names.forEach(function(name) {
        var text = FS.readFile(dir + '/' + name, {encoding: 'utf8'});
        var key = WebPage.storagePrefix + name;
        if (store.getItem(key) !== text) store.setItem(key, text);
      });
      var stale = [];
      for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (key.indexOf(WebPage.storagePrefix) !== 0) continue;
        if (names.indexOf(key.substring(WebPage.storagePrefix.length)) < 0) stale.push(key);
      }
      stale.forEach(function(key) { store.removeItem(key); });
      return 1;
    } catch (e) {
      return 0;
    }
  },

  web_secure_context: function() {
    return window.isSecureContext ? 1 : 0;
  },

  // 0: motion readings flow when there is a sensor; 1: the browser asks the player first, from a
  // tap; 2: it is asking; 3: the player refused.
  web_motion_access__deps: ['$WebPage'],
  web_motion_access: function() {
    switch (WebPage.motion) {
      case 'needs-tap': return 1;
      case 'asking': return 2;
      case 'refused': return 3;
      default: return 0;
    }
  },

  // From a tap: asks for the motion readings where the browser wants the player's word first.
  web_ask_motion__deps: ['$WebPage'],
  web_ask_motion: function() {
    if (WebPage.motion !== 'needs-tap') return;
    WebPage.motion = 'asking';
    DeviceMotionEvent.requestPermission().then(function(answer) {
      WebPage.motion = answer === 'granted' ? 'granted' : 'refused';
    }, function() {
      WebPage.motion = 'refused';
    });
  },

  // Degrees the picture is turned from the device's natural upright.
  web_screen_angle: function() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    if (typeof window.orientation === 'number') return window.orientation;
    return 0;
  },

  // From a tap: the full screen, then the picture held in landscape. Either may be refused; a
  // refused lock shows the "turn your phone" picture while the phone is upright.
  web_request_landscape__deps: ['$WebPage'],
  web_request_landscape: function() {
    var refused = function() {
      WebPage.lock = 'refused';
      WebPage.updateTurn();
    };
    var lock = function() {
      if (!(screen.orientation && screen.orientation.lock)) return refused();
      WebPage.lock = 'asking';
      screen.orientation.lock('landscape').then(function() {
        WebPage.lock = 'held';
        WebPage.updateTurn();
      }, refused);
    };
    var page = document.documentElement;
    if (page.requestFullscreen && !document.fullscreenElement) {
      page.requestFullscreen({navigationUI: 'hide'}).then(lock, lock);
    } else {
      lock();
    }
  },

  // Why the tilt cannot follow the phone, over the game; an empty text takes the notice away.
  web_set_notice: function(textPtr) {
    var notice = document.getElementById('notice');
    if (!notice) return;
    var text = UTF8ToString(textPtr);
    if (notice.textContent !== text) notice.textContent = text;
    notice.hidden = text === '';
  },

  // The graphics device's own name, which WebGL's renderer string masks: it tells a software
  // rasteriser apart. Written into the buffer; empty where the browser does not say.
  web_gpu_name__deps: ['$GL'],
  web_gpu_name: function(buffer, size) {
    var name = '';
    try {
      var gl = GL.currentContext && GL.currentContext.GLctx;
      if (gl) name = String(gl.getParameter(gl.RENDERER) || '');
      // Some browsers give the device's name here already; the others mask it behind their own.
      var info = gl && /WebKit|Mozilla/.test(name) ? gl.getExtension('WEBGL_debug_renderer_info') : null;
      if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || name);
    } catch (e) {
      name = '';
    }
    stringToUTF8(name, buffer, size);
  },

  // A setting of the page's address ("?test-ads", "?samples=4"): its value, "1" when it has none,
  // empty when absent.
  web_page_option: function(namePtr, buffer, size) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    stringToUTF8(value === null ? '' : (value === '' ? '1' : value), buffer, size);
  },
});
