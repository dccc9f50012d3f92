// The browser side of the web backend: the canvas, pointer and key listeners, WebAudio and
// localStorage. The C++ side (host/web/*.cpp) calls these through the names below; the page
// calls back into it through the exported upturn_* functions.

mergeInto(LibraryManager.library, {
  $UpturnPage: {
    canvas: null,
    ctx: null,
    sprites: [],       // id -> canvas holding the sprite's pixels
    tinted: null,      // "id|rgb" -> canvas of the sprite multiplied by that colour
    audio: null,       // the AudioContext, made on the first touch (browsers require it)
    audioUnlocked: false,  // a touch has started it (browsers let nothing else)
    hush: null,        // the timer that suspends it after a quiet while
    buffers: [],       // clip id -> AudioBuffer
    clips: [],         // clip id -> {rate, samples} until the AudioContext exists
    pointerId: null,   // the one pointer tracked
    frame: null,       // the animation frame asked for, if any
    wake: null,        // the timer that asks for a frame when something falls due
    idle: null,        // the timer before the idle callback that paints ahead
    idleAsked: 0,      // counts the idle times asked for: only the last one asked runs
    storePrefix: 'upturn:',
    lang: 'en',        // the game's language code, which orders the fonts
    owner: false,      // this tab owns the store
    played: false,     // the game has started in this tab
    releaseStore: null,  // gives the store's lock up
    tabId: '',         // this tab's name among the others
    beat: null,        // without Web Locks: the timer that says the owner is still there

    setup: function () {
      var page = UpturnPage;
      page.tinted = new Map();  // made here: the library's objects are written out as literals
      page.tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
      page.canvas = document.getElementById('board');
      page.ctx = page.canvas.getContext('2d', {alpha: false});
      page.fit();
      window.upturnTextFace = page.face;  // for the page's tests of the letters it can draw
      // A canvas whose pixels the browser dropped (its graphics memory lost) is drawn whole.
      page.canvas.addEventListener('contextrestored', function () { Module['_upturn_redraw_all'](); });
      var refit = function () {
        page.fit();
        Module['_upturn_resize']();
      };
      window.addEventListener('resize', refit);
      // The pixel ratio can change without the page's size (a window dragged to another
      // screen, a zoom): a query on the present ratio, asked again each time it changes.
      var watchRatio = function () {
        if (!window.matchMedia) return;
        matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
            .addEventListener('change', function () {
              refit();
              watchRatio();
            }, {once: true});
      };
      watchRatio();
      var c = page.canvas;
      var at = function (e) {
        var r = c.getBoundingClientRect();
        return [(e.clientX - r.left) * c.width / r.width, (e.clientY - r.top) * c.height / r.height];
      };
      var send = function (type, e) {
        var p = at(e);
        Module['_upturn_pointer'](type, p[0], p[1]);
      };
      c.addEventListener('pointerdown', function (e) {
        page.unlockAudio();
        if (page.pointerId !== null) return;  // one finger at a time
        page.pointerId = e.pointerId;
        if (c.setPointerCapture) c.setPointerCapture(e.pointerId);
        send(0, e);
        e.preventDefault();
      });
      c.addEventListener('pointermove', function (e) {
        if (e.pointerId !== page.pointerId) return;
        send(1, e);
        e.preventDefault();
      });
      var up = function (e) {
        if (e.pointerId !== page.pointerId) return;
        page.pointerId = null;
        send(2, e);
        e.preventDefault();
      };
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      document.addEventListener('keydown', function (e) {
        if (e.key === 'Escape' && !e.repeat) Module['_upturn_key'](0);
      });
      document.addEventListener('visibilitychange', function () {
        Module['_upturn_visibility'](document.hidden ? 1 : 0);
      });
      // The phone's back gesture walks the page's history: one entry of our own is kept on top
      // so that a back gesture closes the front panel instead of leaving the game.
      if (window.history && history.pushState) {
        history.pushState({upturn: true}, '');
        window.addEventListener('popstate', function () {
          history.pushState({upturn: true}, '');
          Module['_upturn_key'](0);
        });
      }
    },

    // The canvas backing store follows its CSS size times the device pixel ratio, so cards
    // are drawn at the screen's own resolution.
    fit: function () {
      var c = UpturnPage.canvas, dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(c.clientWidth * dpr));
      var h = Math.max(1, Math.round(c.clientHeight * dpr));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
      }
    },

    // Making the AudioContext opens the sound device, which takes the page's thread for tens
    // of milliseconds: it is made while the page is idle after its first frame, suspended
    // (browsers let only a touch start it), so that the first touch only resumes it.
    makeAudio: function () {
      var page = UpturnPage, Ctx = window.AudioContext || window.webkitAudioContext;
      if (!page.audio && Ctx) page.audio = new Ctx();
    },
    unlockAudio: function () {
      var page = UpturnPage;
      page.makeAudio();
      if (!page.audio) return;
      page.audioUnlocked = true;
      page.wakeAudio();
    },
    // A running AudioContext renders silence on the audio thread without end: it runs only
    // while sounds play, and is suspended two seconds after the last.
    wakeAudio: function () {
      var page = UpturnPage;
      if (page.audio.state === 'suspended') page.audio.resume().catch(function () {});
      if (page.hush !== null) clearTimeout(page.hush);
      page.hush = setTimeout(function () {
        page.hush = null;
        if (page.audio.state === 'running') page.audio.suspend();
      }, 2000);
    },

    // A canvas holding the picture drawn at w x h, smoothed.
    scaled: function (picture, w, h) {
      var t = document.createElement('canvas');
      t.width = w;
      t.height = h;
      var k = t.getContext('2d');
      k.imageSmoothingQuality = 'high';
      k.drawImage(picture, 0, 0, w, h);
      return t;
    },

    // Japanese takes its kana and kanji from a Japanese face, not a Korean one's.
    face: function (size, bold) {
      var cjk = UpturnPage.lang === 'jp' ? '"Noto Sans CJK JP", "NanumGothic", "Noto Sans CJK KR"'
                                         : '"NanumGothic", "Noto Sans CJK KR", "Noto Sans CJK JP"';
      return (bold ? 'bold ' : '') + size + 'px "DejaVu Sans", "Noto Sans", ' + cjk +
             ', "Droid Sans Fallback", sans-serif';
    },

    // One tab owns the store: with Web Locks, the one holding the lock "upturn-store"; without
    // them, the one whose name and recent heartbeat the entry "upturn-owner" holds. A tab asks
    // the owner to hand over by writing "upturn-handover", which the others hear as a storage
    // event. `wait`: queue for the store instead of being told that another tab has it.
    claimStore: function (wait) {
      var page = UpturnPage;
      if (navigator.locks) {
        navigator.locks.request('upturn-store', wait ? {} : {ifAvailable: true}, function (lock) {
          if (!lock) {
            Module['_upturn_store'](0);
            return;
          }
          page.becomeOwner();
          return new Promise(function (resolve) { page.releaseStore = resolve; });
        });
        return;
      }
      var o = page.storedOwner();
      if (!o || o.id === page.tabId || Date.now() - o.beat > 5000) {
        page.ownerBeat();
        page.beat = setInterval(page.ownerBeat, 2000);
        page.becomeOwner();
      } else if (wait) {
        page.waiting = true;
        setTimeout(function () { if (page.waiting) page.claimStore(true); }, 5500);  // an owner gone silent
      } else {
        Module['_upturn_store'](0);
      }
    },
    storedOwner: function () {
      try {
        return JSON.parse(localStorage.getItem('upturn-owner'));
      } catch (e) {
        return null;
      }
    },
    ownerBeat: function () {
      try {
        localStorage.setItem('upturn-owner', JSON.stringify({id: UpturnPage.tabId, beat: Date.now()}));
      } catch (e) {
      }
    },
    // A tab whose game ran before starts again from the store as it is now: it loads anew.
    becomeOwner: function () {
      var page = UpturnPage;
      page.waiting = false;
      if (page.played) {
        location.reload();
        return;
      }
      page.owner = page.played = true;
      page.hideNotice();
      Module['_upturn_store'](1);
    },
    handOver: function () {
      var page = UpturnPage;
      if (!page.owner) return;
      page.owner = false;
      Module['_upturn_store'](0);  // what the game has is stored first
      if (page.releaseStore) page.releaseStore();
      page.releaseStore = null;
      if (page.beat !== null) clearInterval(page.beat);
      page.beat = null;
      var o = page.storedOwner();
      if (o && o.id === page.tabId) localStorage.removeItem('upturn-owner');
    },
    askForStore: function () {
      var page = UpturnPage;
      try {
        localStorage.setItem('upturn-handover', page.tabId + ' ' + Date.now());
      } catch (e) {
      }
      page.claimStore(true);
    },
    watchOtherTabs: function () {
      var page = UpturnPage;
      window.addEventListener('storage', function (e) {
        if (e.key === 'upturn-handover') page.handOver();
        if (e.key !== 'upturn-owner' || navigator.locks) return;
        var o = page.storedOwner();
        if (page.owner && o && o.id !== page.tabId) page.handOver();  // taken from a silent owner
        if (page.waiting && !o) page.claimStore(true);
      });
      window.addEventListener('pagehide', function () {
        var o = page.storedOwner();
        if (o && o.id === page.tabId) localStorage.removeItem('upturn-owner');
      });
    },

    // The page's own progress indicator goes once the game has something to show.
    loaded: function () {
      var bar = document.getElementById('loading');
      if (bar) bar.remove();
    },

    // A box over the page with a text and one button.
    notice: function (kind, text, button) {
      var page = UpturnPage, box = document.getElementById('upturn-notice');
      page.loaded();
      if (!box) {
        box = document.createElement('div');
        box.id = 'upturn-notice';
        box.setAttribute('role', 'alertdialog');
        box.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
            'background:rgba(12,16,14,0.82);z-index:10;font:18px "DejaVu Sans","Noto Sans",sans-serif;';
        box.innerHTML = '<div style="max-width:80vw;padding:24px;border-radius:12px;background:#1d3a2b;' +
            'color:#f4f1e8;text-align:center"><p id="upturn-notice-text" style="margin:0 0 20px;line-height:1.4"></p>' +
            '<button id="upturn-notice-button" style="font:inherit;font-weight:bold;padding:10px 28px;border:0;' +
            'border-radius:22px;background:#f0b429;color:#1b1b1b"></button></div>';
        document.body.appendChild(box);
        box.querySelector('button').addEventListener('click', function () {
          var b = this;
          if (box.dataset.kind === '1') {
            b.disabled = true;
            page.askForStore();
          } else {
            page.hideNotice();
          }
        });
      }
      box.dataset.kind = String(kind);
      box.querySelector('p').textContent = text;
      var b = box.querySelector('button');
      b.textContent = button;
      b.disabled = false;
      box.style.display = 'flex';
    },
    hideNotice: function () {
      var box = document.getElementById('upturn-notice');
      if (box) box.style.display = 'none';
    },

    colour: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) +
             ',' + a + ')';
    },

    tint: function (id, r, g, b) {
      var page = UpturnPage, src = page.sprites[id];
      if (r > 0.996 && g > 0.996 && b > 0.996) return src;
      var key = id + '|' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
      var done = page.tinted.get(key);
      if (done) return done;
      var t = document.createElement('canvas');
      t.width = src.width;
      t.height = src.height;
      var x = t.getContext('2d');
      x.drawImage(src, 0, 0);
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = page.colour(r, g, b, 1);
      x.fillRect(0, 0, t.width, t.height);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(src, 0, 0);
      page.tinted.set(key, t);
      return t;
    },
  },

  // A frame of the browser's, now (delay 0) or once `delay` seconds have passed; a negative
  // delay only drops the timer. One frame and one timer at most are ever outstanding.
  upturn_js_request_frame__deps: ['$UpturnPage'],
  upturn_js_request_frame: function (delay) {
    var page = UpturnPage;
    if (page.wake !== null) clearTimeout(page.wake);
    page.wake = null;
    if (delay > 0) {
      page.wake = setTimeout(function () {
        page.wake = null;
        _upturn_js_request_frame(0);
      }, Math.ceil(delay * 1000));
    } else if (delay === 0 && page.frame === null) {
      page.frame = requestAnimationFrame(function () {
        page.frame = null;
        Module['_upturn_frame']();
      });
    }
  },
  upturn_js_stop_frames__deps: ['$UpturnPage'],
  upturn_js_stop_frames: function () {
    var page = UpturnPage;
    if (page.frame !== null) cancelAnimationFrame(page.frame);
    if (page.wake !== null) clearTimeout(page.wake);
    if (page.idle !== null) clearTimeout(page.idle);
    page.frame = page.wake = page.idle = null;
    page.idleAsked++;
  },
  // The page's idle time, `delay` seconds from now (a later call moves it).
  upturn_js_request_idle__deps: ['$UpturnPage'],
  upturn_js_request_idle: function (delay) {
    var page = UpturnPage, asked = ++page.idleAsked;
    if (page.idle !== null) clearTimeout(page.idle);
    page.idle = setTimeout(function () {
      page.idle = null;
      var run = function () {
        if (asked === page.idleAsked) Module['_upturn_idle']();
      };
      if (window.requestIdleCallback) requestIdleCallback(run, {timeout: 1000});
      else run();
    }, Math.ceil(delay * 1000));
  },

  upturn_js_claim_store__deps: ['$UpturnPage'],
  upturn_js_claim_store: function () {
    UpturnPage.watchOtherTabs();
    UpturnPage.claimStore(false);
  },
  upturn_js_notice__deps: ['$UpturnPage'],
  upturn_js_notice: function (kind, textPtr, buttonPtr) {
    UpturnPage.notice(kind, UTF8ToString(textPtr), UTF8ToString(buttonPtr));
  },
  // The page's language follows the game's: the document's, the canvas's label, the fonts.
  upturn_js_page_language__deps: ['$UpturnPage'],
  upturn_js_page_language: function (codePtr, labelPtr) {
    var page = UpturnPage, code = UTF8ToString(codePtr), label = UTF8ToString(labelPtr);
    page.lang = code;
    document.documentElement.lang = code === 'jp' ? 'ja' : code === 'kr' ? 'ko' : code;
    if (label) page.canvas.setAttribute('aria-label', label);
  },

  upturn_js_setup__deps: ['$UpturnPage'],
  upturn_js_setup: function () { UpturnPage.setup(); },

  upturn_js_canvas_width__deps: ['$UpturnPage'],
  upturn_js_canvas_width: function () { return UpturnPage.canvas.width; },
  upturn_js_canvas_height__deps: ['$UpturnPage'],
  upturn_js_canvas_height: function () { return UpturnPage.canvas.height; },
  upturn_js_css_scale__deps: ['$UpturnPage'],
  upturn_js_css_scale: function () {
    var c = UpturnPage.canvas;
    return c.clientWidth > 0 ? c.clientWidth / c.width : 1;
  },
  upturn_js_pixel_ratio: function () { return window.devicePixelRatio || 1; },
  upturn_js_css_width__deps: ['$UpturnPage'],
  upturn_js_css_width: function () { return UpturnPage.canvas.clientWidth; },
  upturn_js_css_height__deps: ['$UpturnPage'],
  upturn_js_css_height: function () { return UpturnPage.canvas.clientHeight; },

  // The page address's query, e.g. "?seed=7&lang=de", as a string the caller frees.
  upturn_js_query: function () {
    var q = window.location.search || '';
    var n = lengthBytesUTF8(q) + 1, p = _malloc(n);
    stringToUTF8(q, p, n);
    return p;
  },
  upturn_js_languages: function () {
    var l = (navigator.languages && navigator.languages.length ? navigator.languages
                                                              : [navigator.language || '']).join(',');
    var n = lengthBytesUTF8(l) + 1, p = _malloc(n);
    stringToUTF8(l, p, n);
    return p;
  },

  // The canvas keeps the last frame's pixels: a frame clears and draws again one rectangle
  // after another, each a clip of its own (a clip of several rectangles would blend the
  // pixels inside it through a mask, a shade off those a whole redraw paints).
  upturn_js_begin__deps: ['$UpturnPage'],
  upturn_js_begin: function (x, y, w, h, sx, sy, sw, sh) {
    var ctx = UpturnPage.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgb(12,16,14)';  // the bars beside the game's screen
    ctx.fillRect(x, y, w, h);
    var x0 = Math.max(x, sx), y0 = Math.max(y, sy);
    var x1 = Math.min(x + w, sx + sw), y1 = Math.min(y + h, sy + sh);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x0, y0, Math.max(0, x1 - x0), Math.max(0, y1 - y0));
    ctx.clip();
  },
  // How many frames were drawn whole or in part, and the share of the canvas drawn again,
  // for the page's tests and measurements.
  upturn_js_drawn: function (whole, share) {
    var d = window.upturnDraws || (window.upturnDraws = {whole: 0, part: 0, share: 0});
    if (whole) d.whole++;
    else d.part++;
    d.share += share;
  },
  upturn_js_end__deps: ['$UpturnPage'],
  upturn_js_end: function () { UpturnPage.ctx.restore(); },

  // When each stepped frame began and how long the game took over it (the last thousand),
  // for the page's measurements.
  upturn_js_frame_done__deps: ['$UpturnPage'],
  upturn_js_frame_done: function (began, ms) {
    var log = window.upturnFrames || (window.upturnFrames = []);
    if (!log.length) {
      UpturnPage.loaded();
      if (window.requestIdleCallback) requestIdleCallback(UpturnPage.makeAudio, {timeout: 3000});
      else setTimeout(UpturnPage.makeAudio, 1000);
    }
    if (log.length >= 1000) log.shift();
    log.push([began, ms]);
  },

  // RGBA bytes, row by row from the top, painted at w × h and kept at keepW × keepH: a picture
  // painted smaller than it is drawn is scaled up once here, not in every frame.
  upturn_js_sprite_upload__deps: ['$UpturnPage'],
  upturn_js_sprite_upload: function (id, ptr, w, h, keepW, keepH) {
    var t = document.createElement('canvas');
    t.width = w;
    t.height = h;
    var img = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + w * h * 4)), w, h);
    t.getContext('2d').putImageData(img, 0, 0);
    UpturnPage.sprites[id] = keepW !== w || keepH !== h ? UpturnPage.scaled(t, keepW, keepH) : t;
  },
  upturn_js_sprite_free__deps: ['$UpturnPage'],
  upturn_js_sprite_free: function (id) {
    var page = UpturnPage;
    page.sprites[id] = null;
    page.tinted.forEach(function (v, k) {
      if (k.split('|')[0] == id) page.tinted.delete(k);
    });
  },

  // id < 0 draws a plain rectangle of the colour.
  upturn_js_image__deps: ['$UpturnPage'],
  upturn_js_image: function (id, cx, cy, w, h, rot, squash, r, g, b, a) {
    var page = UpturnPage, ctx = page.ctx;
    ctx.setTransform(1, 0, 0, 1, cx, cy);
    if (rot) ctx.rotate(-rot * Math.PI / 180);  // world angles turn counter-clockwise, y up
    ctx.scale(squash, 1);
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    if (id < 0 || !page.sprites[id]) {
      ctx.fillStyle = page.colour(r, g, b, 1);
      ctx.fillRect(-w / 2, -h / 2, w, h);
    } else if (!rot && squash === 1) {
      // Upright and unsquashed: copied to whole pixels, one to one when painted at this size.
      var picture = page.tint(id, r, g, b);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(picture, Math.round(cx - w / 2), Math.round(cy - h / 2), Math.round(w), Math.round(h));
    } else {
      ctx.drawImage(page.tint(id, r, g, b), -w / 2, -h / 2, w, h);
    }
  },

  // Lines split at '\n', already broken and sized to fit the box (host/text_fit). Letters
  // the first faces lack come from the device's own fonts (a phone has its script's); the
  // Korean and Japanese faces are named for desktops that have them.
  upturn_js_text__deps: ['$UpturnPage'],
  upturn_js_text: function (textPtr, px, bold, align, cx, cy, boxW, boxH, r, g, b, a, rot) {
    var page = UpturnPage, ctx = page.ctx;
    var lines = UTF8ToString(textPtr).split('\n');
    ctx.setTransform(1, 0, 0, 1, cx, cy);
    if (rot) ctx.rotate(-rot * Math.PI / 180);
    ctx.font = page.face(px, bold);
    var lineHeight = Math.round(px * 1.17);
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    ctx.fillStyle = page.colour(r, g, b, 1);
    ctx.textBaseline = 'middle';
    ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    var x = align === 0 ? -boxW / 2 : align === 2 ? boxW / 2 : 0;
    var y = -lineHeight * (lines.length - 1) / 2;
    for (var j = 0; j < lines.length; j++) ctx.fillText(lines[j], x, y + j * lineHeight);
  },

  upturn_js_text_width__deps: ['$UpturnPage'],
  upturn_js_text_width: function (textPtr, px, bold) {
    var ctx = UpturnPage.ctx, lines = UTF8ToString(textPtr).split('\n'), widest = 0;
    ctx.font = UpturnPage.face(px, bold);
    for (var i = 0; i < lines.length; i++) widest = Math.max(widest, ctx.measureText(lines[i]).width);
    return widest;
  },

  upturn_js_clip_upload__deps: ['$UpturnPage'],
  upturn_js_clip_upload: function (id, ptr, count, rate) {
    var samples = new Float32Array(count);
    var src = HEAP16.subarray(ptr >> 1, (ptr >> 1) + count);
    for (var i = 0; i < count; i++) samples[i] = src[i] / 32768;
    UpturnPage.clips[id] = {rate: rate, samples: samples};
  },
  upturn_js_clip_play__deps: ['$UpturnPage'],
  upturn_js_clip_play: function (id, volume) {
    var page = UpturnPage, ctx = page.audio;
    if (!ctx || !page.audioUnlocked || ctx.state === 'closed') return 0;  // before the first touch: silence
    page.wakeAudio();  // a source started while the context resumes plays once it runs
    var buffer = page.buffers[id];
    if (!buffer) {
      var clip = page.clips[id];
      if (!clip) return 0;
      buffer = ctx.createBuffer(1, clip.samples.length, clip.rate);
      buffer.copyToChannel(clip.samples, 0);
      page.buffers[id] = buffer;
    }
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(ctx.destination);
    source.start();
    return 1;
  },

  upturn_js_fullscreen: function (on) {
    try {
      var d = document;
      if (on && !d.fullscreenElement && d.documentElement.requestFullscreen)
        d.documentElement.requestFullscreen().catch(function () {});
      if (!on && d.fullscreenElement && d.exitFullscreen) d.exitFullscreen().catch(function () {});
    } catch (e) {
    }
  },
  upturn_js_open_url: function (urlPtr) {
    var w = window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
    return w === null ? 0 : 1;
  },

  // The store: one localStorage entry per file of the data folder, its bytes kept one per
  // character so that any file (a damaged one set aside included) comes back byte for byte.
  upturn_js_store_names__deps: ['$UpturnPage'],
  upturn_js_store_names: function () {
    var names = [];
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k.indexOf(UpturnPage.storePrefix) === 0) names.push(k.substr(UpturnPage.storePrefix.length));
      }
    } catch (e) {
    }
    var s = names.join('\n'), n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  },
  // The bytes of one entry in a buffer the caller frees; its length in *lengthOut, -1 if none.
  upturn_js_store_get__deps: ['$UpturnPage'],
  upturn_js_store_get: function (namePtr, lengthOut) {
    var v = null;
    try {
      v = localStorage.getItem(UpturnPage.storePrefix + UTF8ToString(namePtr));
    } catch (e) {
    }
    if (v === null) {
      HEAP32[lengthOut >> 2] = -1;
      return 0;
    }
    var p = _malloc(v.length + 1);
    for (var i = 0; i < v.length; i++) HEAPU8[p + i] = v.charCodeAt(i) & 255;
    HEAP32[lengthOut >> 2] = v.length;
    return p;
  },
  upturn_js_store_set__deps: ['$UpturnPage'],
  upturn_js_store_set: function (namePtr, ptr, length) {
    var parts = [], bytes = HEAPU8.subarray(ptr, ptr + length);
    for (var i = 0; i < length; i += 8192)
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, Math.min(length, i + 8192))));
    try {
      localStorage.setItem(UpturnPage.storePrefix + UTF8ToString(namePtr), parts.join(''));
      return 1;
    } catch (e) {
      return 0;  // full, or storage refused (private mode)
    }
  },
  upturn_js_store_remove__deps: ['$UpturnPage'],
  upturn_js_store_remove: function (namePtr) {
    try {
      localStorage.removeItem(UpturnPage.storePrefix + UTF8ToString(namePtr));
    } catch (e) {
    }
  },
});
