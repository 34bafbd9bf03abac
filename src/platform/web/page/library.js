// The page's side of the browser driver (src/platform/web/WebPage.cpp declares each function): what
// only a page's script can reach. Storage in the browser, the full screen and the landscape lock,
// motion permission, the graphics device's name, the game's sound on Web Audio, and the two notices
// over the game. Every call
// keeps the game running when the browser refuses it.

mergeInto(LibraryManager.library, {
  $WebPage: {
    lock: 'untried',  // 'untried', 'asking', 'held' or 'refused'
    motion: 'unknown',  // 'open', 'needs-tap', 'asking', 'granted', 'refused'
    // The page's own stylesheet shows the "turn your phone" picture over the game while this holds
    // (index.html), from the very first frame; the game pauses under it.
    upright: null,  // the media query, once the page runs

    // From a tap: the full screen, then the picture held in landscape. Either may be refused; the
    // picture then stays until the phone is turned.
    askLandscape: function() {
      var refused = function() {
        WebPage.lock = 'refused';
      };
      var lock = function() {
        if (!(screen.orientation && screen.orientation.lock)) return refused();
        WebPage.lock = 'asking';
        screen.orientation.lock('landscape').then(function() {
          WebPage.lock = 'held';
        }, refused);
      };
      var page = document.documentElement;
      if (page.requestFullscreen && !document.fullscreenElement) {
        page.requestFullscreen({navigationUI: 'hide'}).then(lock, lock);
      } else {
        lock();
      }
    },
  },

  web_page_init__deps: ['$WebPage'],
  web_page_init: function() {
    // A tap anywhere on the "turn your phone" picture asks for the landscape the picture asks for.
    var turn = document.getElementById('turn');
    if (turn) {
      turn.addEventListener('click', WebPage.askLandscape);
      turn.addEventListener('touchend', function(event) {
        event.preventDefault();  // no click after it: one request a tap
        WebPage.askLandscape();
      });
    }
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
      WebPage.motion = 'needs-tap';
    } else {
      WebPage.motion = 'open';
    }
  },

  // The page's localStorage, which the browser may keep switched off (a read then throws). A text
  // comes back as a fresh buffer the caller frees, its length in `length`.
  web_storage_get__deps: ['malloc'],
  web_storage_get: function(keyPtr, lengthPtr) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(keyPtr));
    } catch (e) {
      return -1;
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    HEAP32[lengthPtr >> 2] = size - 1;
    return buffer;
  },

  web_storage_set: function(keyPtr, textPtr, length) {
    try {
      // All of the bytes, nul characters too: a damaged text is kept aside whole.
      window.localStorage.setItem(UTF8ToString(keyPtr), new TextDecoder().decode(HEAPU8.subarray(textPtr, textPtr + length)));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  web_storage_remove: function(keyPtr) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPtr));
    } catch (e) {
    }
  },

  // Every key, one a line, as a fresh buffer the caller frees (0: none, or no storage).
  web_storage_keys__deps: ['malloc'],
  web_storage_keys: function() {
    var keys = [];
    try {
      for (var i = 0; i < window.localStorage.length; ++i) keys.push(window.localStorage.key(i));
    } catch (e) {
      return 0;
    }
    var text = keys.join('\n');
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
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

  // From a tap on the title scene away from its controls: as a tap on the "turn your phone"
  // picture asks.
  web_request_landscape__deps: ['$WebPage'],
  web_request_landscape: function() {
    WebPage.askLandscape();
  },

  // The page is taller than wide: the "turn your phone" picture covers it.
  web_upright__deps: ['$WebPage'],
  web_upright: function() {
    if (!WebPage.upright) WebPage.upright = window.matchMedia('(orientation: portrait)');
    return WebPage.upright.matches ? 1 : 0;
  },

  // What the landscape request got: 0 not asked, 1 asking, 2 held, 3 refused.
  web_landscape_lock__deps: ['$WebPage'],
  web_landscape_lock: function() {
    return {'untried': 0, 'asking': 1, 'held': 2, 'refused': 3}[WebPage.lock] || 0;
  },

  // The game's own fullscreen switch: 1 can, then whether the page fills the screen now.
  web_fullscreen_able: function() {
    return document.fullscreenEnabled && document.documentElement.requestFullscreen ? 1 : 0;
  },
  web_fullscreen_on: function() {
    return document.fullscreenElement ? 1 : 0;
  },
  web_set_fullscreen: function(on) {
    var refused = function() {};
    if (on && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(refused);
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(refused);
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

  // The font's bytes as pre.js fetched them, as a fresh buffer the caller frees (0: none, and
  // why in `error`).
  web_font__deps: ['malloc'],
  web_font: function(lengthPtr, error, errorSize) {
    var bytes = Module['fontBytes'];
    if (!bytes) {
      stringToUTF8(Module['fontError'] || 'no font.ttf', error, errorSize);
      return 0;
    }
    var buffer = _malloc(bytes.length);
    HEAPU8.set(bytes, buffer);
    HEAP32[lengthPtr >> 2] = bytes.length;
    delete Module['fontBytes'];
    return buffer;
  },

  // The recording pre.js found to play back (?replay), as a fresh buffer the caller frees, and its
  // length; 0 with none, and why in `error` when one was asked for and is not there.
  web_replay_text__deps: ['malloc'],
  web_replay_text: function(lengthPtr, error, errorSize) {
    var text = Module['replayText'];
    if (typeof text !== 'string') {
      stringToUTF8(Module['replayError'] || '', error, errorSize);
      return 0;
    }
    var length = lengthBytesUTF8(text);
    var buffer = _malloc(length + 1);
    stringToUTF8(text, buffer, length + 1);
    HEAP32[lengthPtr >> 2] = length;
    delete Module['replayText'];
    return buffer;
  },

  // A setting of the page's address ("?test-ads", "?samples=4"): its value, "1" when it has none,
  // empty when absent.
  web_page_option: function(namePtr, buffer, size) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    stringToUTF8(value === null ? '' : (value === '' ? '1' : value), buffer, size);
  },

  // The first picture is on the page (index.html fetches what it did not need).
  web_first_picture: function() {
    if (typeof window.artilleroFirstPicture === 'function') window.artilleroFirstPicture();
  },

  web_console_warn: function(textPtr) {
    console.warn(UTF8ToString(textPtr));
  },

  // A text as a file the browser downloads under that name, made in the page (a Blob): no
  // server is asked. The bytes are copied out first, so the program's memory may grow meanwhile.
  web_save_file: function(namePtr, textPtr, length) {
    var blob = new Blob([HEAPU8.slice(textPtr, textPtr + length)], {type: 'text/plain'});
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(namePtr);
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Long enough for the browser to have read it.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  },

  // The game's sound (WebAudio.cpp): one audio context, its listener gain (then the centre's, to
  // the speakers), the clips' buffers by handle, and the sounding voices by handle, each a buffer
  // source through its own gain. A voice lets go of itself when its sound ends.
  $WebSound: {
    context: null,
    listener: null,
    buffers: [null],  // 0 is no buffer
    voices: {},
  },

  // From a tap: a context made then runs at once. 0: the browser has no Web Audio for the page.
  web_sound_open__deps: ['$WebSound'],
  web_sound_open: function() {
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      WebSound.context = new Context();
      WebSound.listener = WebSound.context.createGain();
      // A mono sound in the middle, at equal power on both sides (as an OpenAL device places it):
      // each side at a half's square root, where a mono sound spread on two speakers is whole on each.
      var centre = WebSound.context.createGain();
      centre.gain.value = Math.SQRT1_2;
      WebSound.listener.connect(centre);
      centre.connect(WebSound.context.destination);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  web_sound_close__deps: ['$WebSound'],
  web_sound_close: function() {
    WebSound.context.close();
    WebSound.context = null;
    WebSound.buffers = [null];
    WebSound.voices = {};
  },

  // 16-bit mono samples, copied into a buffer of the context's own.
  web_sound_buffer__deps: ['$WebSound'],
  web_sound_buffer: function(samples, count, rate) {
    var buffer = WebSound.context.createBuffer(1, count, rate);
    var data = buffer.getChannelData(0);
    for (var i = 0, from = samples >> 1; i < count; ++i) data[i] = HEAP16[from + i] / 32768;
    WebSound.buffers.push(buffer);
    return WebSound.buffers.length - 1;
  },

  web_sound_play__deps: ['$WebSound'],
  web_sound_play: function(sound, buffer, gain, loop) {
    var source = WebSound.context.createBufferSource();
    source.buffer = WebSound.buffers[buffer];
    source.loop = loop !== 0;
    var voice = {source: source, gain: WebSound.context.createGain()};
    voice.gain.gain.value = gain;
    source.connect(voice.gain);
    voice.gain.connect(WebSound.listener);
    source.onended = function() {
      if (WebSound.voices[sound] === voice) delete WebSound.voices[sound];
      voice.gain.disconnect();
    };
    WebSound.voices[sound] = voice;
    source.start();
  },

  web_sound_stop__deps: ['$WebSound'],
  web_sound_stop: function(sound) {
    var voice = WebSound.voices[sound];
    if (!voice) return;
    delete WebSound.voices[sound];
    voice.source.stop();
  },

  web_sound_gain__deps: ['$WebSound'],
  web_sound_gain: function(sound, gain) {
    var voice = WebSound.voices[sound];
    if (voice) voice.gain.gain.value = gain;
  },

  web_sound_playing__deps: ['$WebSound'],
  web_sound_playing: function(sound) {
    return WebSound.voices[sound] ? 1 : 0;
  },

  web_sound_listener__deps: ['$WebSound'],
  web_sound_listener: function(gain) {
    WebSound.listener.gain.value = gain;
  },

  // Hidden or upright: every sound holds where it is until the context resumes.
  web_sound_pause__deps: ['$WebSound'],
  web_sound_pause: function(paused) {
    if (paused) {
      WebSound.context.suspend();
    } else {
      WebSound.context.resume();
    }
  },
});
