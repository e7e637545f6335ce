// The slide show of the desktop's picture frame. The slide-show page fills
// myPics with DskImg entries (the photo boxes in desktop pixels), calls Init
// once from its head and SetDoc from the body's onLoad; the list of the
// page generator's own form is read as text instead (see DskList).
//
// Between two changes the script does nothing at all: one timer is set per
// change, never a polling loop, and the cross-fade is run by the engine.

var myPics = new Array();

function DskImg(url, top, left, height, width) {
    this.url = String(url);
    this.top = Number(top) || 0;
    this.left = Number(left) || 0;
    this.height = Number(height) || 0;
    this.width = Number(width) || 0;
}

// daynum: when the page was generated (seconds since 1970); interval: seconds
// between changes when positive, 0 for a change at each start, negative for a
// change at the first start of each day; transition: 1 for a cross-fade.
function Init(daynum, interval, transition) {
    DskShow.init(daynum, interval, transition);
}

function SetDoc() {
    DskList.finish();
    DskShow.start();
}

// The page's list of photos. Run as a script, a list of 100,000 photos took
// the engine seconds to compile and run and kept 75 MB of code and objects;
// the slide show needs one photo at a time. So the list's script, the one
// right after this, is kept from running, and its text is read instead: once
// through to find where each photo's line starts, and a line when its photo
// is due. A text in any other form than the page generator's runs as the
// script it is.
//
// Once read, the text is cut down to what differs from line to line (see
// compact), a third less for the generator's lines.
var DskList = {
    line: /\s*myPics\[(\d+)\] = new DskImg\('([^'\\]*)', (-?\d+), (-?\d+), (-?\d+), (-?\d+)\);/y,
    lines: /\s*myPics\[\d+\] = new DskImg\('([^'\\]*)', (-?\d+), (-?\d+), (-?\d+), (-?\d+)\);/g,
    // A compacted entry: the box, then the URL up to a quote, which no URL
    // of a line has, so that a URL keeps any comma or other character.
    entry: /(-?\d+),(-?\d+),(-?\d+),(-?\d+),([^']*)'/y,
    init: /\s*Init\((-?\d+), (-?\d+), (-?\d+)\);\s*$/y,
    ours: null,   // this script's element
    held: null,   // the list's script element, kept from running
    pieces: null, // its text as the parser wrote it
    text: '',     // all of it, once read; the compacted entries once compacted
    end: 0,       // where the lines end in the text read
    starts: null, // where each photo's line, or entry, starts in the text
    count: 0,
    compacted: false,
    observer: null,

    watch: function (ours) {
        this.ours = ours;
        if (!ours || !ours.parentNode || typeof MutationObserver == 'undefined')
            return;
        // The parser hands the observer an element before it runs it.
        this.observer = new MutationObserver(this.added.bind(this));
        this.observer.observe(ours.parentNode, { childList: true });
    },

    added: function () {
        if (this.held) {
            this.take();
            return;
        }
        var next = this.ours.nextElementSibling;
        if (!next)
            return;
        this.observer.disconnect();
        if (next.tagName == 'SCRIPT' && !next.hasAttribute('src') && !next.hasAttribute('type') &&
            !myPics.length) {
            next.type = 'text/x-glimmerbox-list';
            this.held = next;
            this.pieces = [];
            this.take();
            this.observer.observe(next, { childList: true });
            // Init now runs only once the list is read, after the page
            // has loaded; PicShow stays out of sight until then as well.
            DskShow.hidePicShow();
        }
    },

    // Moves the list's text out of its element as the parser writes it. The
    // parser adds each piece of the page it reads to the element's text,
    // copying all of that text every time: for 250,000 photos that took
    // seconds. Taken out, each piece is a text of its own.
    take: function () {
        var held = this.held;
        for (var node = held.firstChild; node; node = held.firstChild) {
            this.pieces.push(node.nodeValue);
            held.removeChild(node);
        }
    },

    // Reads the held list, or runs it where it is in another form; the page
    // has been parsed by then.
    finish: function () {
        var held = this.held;
        if (!held)
            return;
        this.observer.disconnect();
        this.take();
        this.held = null;
        var text = this.pieces.join('');
        this.pieces = null;
        if (this.index(text)) {
            this.compact();
            return;
        }
        var run = document.createElement('script');
        run.text = text;
        held.parentNode.insertBefore(run, held.nextSibling);
    },

    // Finds where each photo's line starts and runs the closing Init; false,
    // having run nothing, when the text is not the generator's. Nothing is
    // made per line: a string or an array for each of 100,000 lines grew the
    // script heap by more than the text itself.
    index: function (text) {
        var line = this.line;
        // No line is shorter than the one of an empty URL and naught boxes.
        var starts = new Int32Array(Math.floor(text.length / 39) + 1);
        var count = 0;
        line.lastIndex = 0;
        for (var at = 0; count < starts.length; at = line.lastIndex) {
            if (!line.test(text)) {
                line.lastIndex = at;
                break;
            }
            if (this.numberAfter(text, text.indexOf('[', at)) != count)
                return false;
            starts[count++] = at;
        }
        var end = line.lastIndex;
        var init = this.init;
        init.lastIndex = end;
        var call = init.exec(text);
        if (!call)
            return false;
        this.text = text;
        this.end = end;
        this.starts = starts.slice(0, count);
        this.count = count;
        Init(call[1], call[2], call[3]);
        return true;
    },

    // Replaces the text by one entry per photo: its box and URL, without the
    // call around them (`myPics[N] = new DskImg('...', ...);`, a third of
    // the benchmark's 104 characters a line). One replace in the engine makes
    // the new text without a string per line, and the starts are found
    // again in place; then the text read, megabytes for a long list, and the
    // pieces it was joined from are garbage, which the desktop host lets its
    // page collect.
    compact: function () {
        var text = this.text.slice(0, this.end).replace(this.lines, "$2,$3,$4,$5,$1'");
        var starts = this.starts;
        for (var k = 0, at = 0; k < this.count; ++k) {
            starts[k] = at;
            at = text.indexOf("'", at) + 1;
        }
        this.text = text;
        this.compacted = true;
        // The engine keeps the subject of the last match (RegExp.input):
        // left at the replace's, it would keep all of the text read.
        this.entry.lastIndex = 0;
        this.entry.test(text);
        if (typeof gc == 'function' && this.isLong())
            gc();
    },

    // The whole number after `at`, read without making strings.
    numberAfter: function (text, at) {
        var value = 0;
        for (var i = at + 1; i < text.length; ++i) {
            var digit = text.charCodeAt(i) - 48;
            if (digit < 0 || digit > 9)
                break;
            value = value * 10 + digit;
        }
        return value;
    },

    length: function () {
        return this.starts ? this.count : myPics.length;
    },

    // Long enough for its garbage to be worth a collection (see
    // DskShow.collect).
    isLong: function () {
        return this.length() > 20;
    },

    // Photo k; the entry is made afresh from its line each time.
    at: function (k) {
        if (!this.starts)
            return myPics[k];
        if (!(k >= 0 && k < this.count))
            return undefined;
        if (this.compacted) {
            var entry = this.entry;
            entry.lastIndex = this.starts[k];
            var e = entry.exec(this.text);
            return e ? new DskImg(e[5], e[1], e[2], e[3], e[4]) : undefined;
        }
        var line = this.line;
        line.lastIndex = this.starts[k];
        var m = line.exec(this.text);
        return m ? new DskImg(m[2], m[3], m[4], m[5], m[6]) : undefined;
    }
};

DskList.watch(document.currentScript);

// Where an element stands, in the page's pixels. Its style is written only
// when a value changes: every write makes new declarations for the engine.
function DskBox(element) {
    this.element = element;
    this.left = NaN;
    this.top = NaN;
    this.width = NaN;
    this.height = NaN;
    this.shown = false;
}

DskBox.prototype.sameAs = function (left, top, width, height) {
    return this.left == left && this.top == top && this.width == width && this.height == height;
};

DskBox.prototype.moveTo = function (left, top, width, height) {
    var style = this.element.style;
    if (this.left != left)
        style.left = (this.left = left) + 'px';
    if (this.top != top)
        style.top = (this.top = top) + 'px';
    if (this.width != width)
        style.width = (this.width = width) + 'px';
    if (this.height != height)
        style.height = (this.height = height) + 'px';
};

DskBox.prototype.show = function (shown) {
    if (this.shown != shown)
        this.element.style.visibility = (this.shown = shown) ? 'visible' : 'hidden';
};

// The cross-fade of PicShow over the photo before it, kept in a second
// element beneath. Each element's fades are made once and replayed at every
// change: a new transition per change, with the events it sent, left
// garbage that the engine collected only every thousand changes or so.
//
// The opacity moves in `steps` steps a second, not at every frame of the
// screen: without graphics hardware each frame drawn is a composition of the
// desktop in software, and a frame that changes nothing is not drawn. Each
// picture of the fade costs the host some 3 ms of CPU, and while the fade
// runs the engine wakes at every frame of the screen to run it, however few
// its steps, some 35 ms a second in all (see benchmarks/web/README.md).
//
// PicShow keeps a layer of its own from the first fade on: an element the
// engine lifts onto a layer only while it is animated is drawn afresh into
// the page when the animation ends, a redraw of the whole photo at the end
// of every fade that cost a sixth of a change.
function DskFade(pic, old, seconds, steps) {
    pic.style.willChange = 'opacity';
    var ms = seconds * 1000;
    var whole = 'steps(' + Math.max(Math.round(seconds * steps), 1) + ', jump-none)';
    var half = 'steps(' + Math.max(Math.round(seconds * steps / 2), 1) + ', jump-none)';
    var fadeIn = [{ opacity: 0 }, { opacity: 1 }];
    function make(element, keyframes, timing) {
        return new Animation(new KeyframeEffect(element, keyframes, timing), document.timeline);
    }
    // A photo in the same place dissolves into the one before, which stays
    // opaque beneath it until the end.
    this.dissolve = make(pic, fadeIn, { duration: ms, easing: whole });
    // Photos of other sizes or places would show through each other
    // half-way, like a double exposure: the old one fades out first and the
    // new one fades in after it.
    this.fadeOut = make(old, [{ opacity: 1 }, { opacity: 0 }],
                        { duration: ms / 2, easing: half, fill: 'forwards' });
    this.fadeIn = make(pic, fadeIn,
                       { duration: ms / 2, delay: ms / 2, easing: half, fill: 'backwards' });
    // Either way the old photo is hidden at the end, so that the engine
    // keeps no picture of it. This is an animation of its own: the engine
    // runs opacity alone off the page's thread, but an animation that
    // changed visibility too would be run on it, frame by frame.
    this.gone = make(old, [{ visibility: 'visible' }, { visibility: 'hidden' }],
                     { duration: 0, delay: ms, fill: 'forwards' });
    this.all = [this.dissolve, this.fadeOut, this.fadeIn, this.gone];
}

DskFade.prototype.play = function (samePlace) {
    this.stop();
    if (samePlace) {
        this.dissolve.play();
    } else {
        this.fadeOut.play();
        this.fadeIn.play();
    }
    this.gone.play();
};

// PicShow fully there, the photo before as its own style has it.
DskFade.prototype.stop = function () {
    for (var i = 0; i < this.all.length; ++i)
        this.all[i].cancel();
};

var DskShow = {
    daynum: 0,
    interval: 0,
    transition: false,
    margin: 30,     // a box is this much larger than its scaled photo
    fadeSeconds: 1,
    fadeSteps: 12,  // a second
    pic: null,      // the page's PicShow image
    box: null,      // where PicShow stands
    border: 0,      // PicShow's border
    shownUrl: '',   // the photo PicShow shows
    old: null,      // where the photo before stands during a cross-fade
    fade: null,     // the cross-fade from it to PicShow
    loader: null,   // loads the next photo before it is shown
    origin: { left: 0, top: 0 }, // the frame's content corner in desktop pixels
    index: -1,      // the photo on show
    changed: 0,     // when it came on show, milliseconds since 1970
    timer: null,
    timerEarly: false, // the timer ends a part of a longer wait
    // The load under way: the photo asked for, the one being tried, how
    // many were tried, when the photo asked for came due, and with a fade.
    wanted: 0,
    trying: 0,
    entry: null,    // the photo's entry in the list
    tries: 0,
    changedAt: 0,
    animate: false,
    collectEvery: 10, // changes between collections of a long list's garbage
    sinceCollected: 0,
    hiding: false,
    started: false,

    init: function (daynum, interval, transition) {
        this.daynum = Number(daynum) || 0;
        this.interval = Number(interval) || 0;
        this.transition = Number(transition) != 0;
        this.hidePicShow();
    },

    // PicShow has no picture until the first photo has loaded; keep its
    // empty border out of sight until then.
    hidePicShow: function () {
        if (this.hiding)
            return;
        this.hiding = true;
        var style = document.createElement('style');
        style.textContent = 'img[name="PicShow"] { position: absolute; visibility: hidden; }';
        (document.head || document.documentElement).appendChild(style);
    },

    start: function () {
        if (this.started)
            return;
        this.started = true;
        if (document.body)
            document.body.style.overflow = 'hidden';
        this.pic = document.getElementsByName('PicShow')[0] || null;
        var n = DskList.length();
        if (!this.pic || n == 0)
            return; // the frame colour only
        this.pic.style.position = 'absolute';
        this.box = new DskBox(this.pic);
        this.border = parseInt(this.pic.getAttribute('border'), 10) || 0;
        this.origin = this.frameOrigin();
        // Every change is made by methods that exist once: a closure made
        // per change stays in memory until the engine collects garbage.
        this.loaded = this.loaded.bind(this);
        this.loadFailed = this.loadFailed.bind(this);
        this.due = this.due.bind(this);

        var now = Date.now();
        var state = this.loadState();
        var firstOfSession = this.markSession();
        if (!state || state.daynum != this.daynum) {
            // A newly generated slide show starts from its first photo.
            this.showFrom(0, now, false);
            return;
        }
        var index = ((Math.floor(state.index) % n) + n) % n;
        var changed = Math.min(state.changed, now);
        var next;
        if (this.interval > 0)
            next = now - changed >= this.interval * 1000;
        else if (this.interval == 0)
            next = firstOfSession;
        else
            next = this.dayOf(now) != this.dayOf(changed);
        if (next)
            this.showFrom((index + 1) % n, now, false);
        else
            this.showFrom(index, changed, false);
    },

    // Loads photo i, or the first one after it that loads, and shows it. A
    // photo that cannot be loaded is skipped, never shown as a broken image.
    // Only one load is ever under way: the next is asked for once this one
    // has ended.
    //
    // One loader serves every change: an image element made per change
    // stays in memory, with its listeners, until the engine collects
    // garbage, and a slide show that allocates so little seldom makes it.
    showFrom: function (i, changedAt, animate) {
        if (!this.loader) {
            this.loader = new Image();
            this.loader.onload = this.loaded;
            this.loader.onerror = this.loadFailed;
        }
        this.wanted = i;
        this.tries = 0;
        this.changedAt = changedAt;
        this.animate = animate;
        this.attempt(i);
    },

    attempt: function (k) {
        this.trying = k;
        var entry = DskList.at(k);
        this.entry = entry;
        if (!entry || !entry.url)
            this.loadFailed();
        else
            this.loader.src = entry.url;
    },

    loaded: function () {
        var img = this.loader;
        if (!img.naturalWidth || !img.naturalHeight) {
            this.loadFailed();
            return;
        }
        var k = this.trying;
        this.show(this.entry, img, this.animate);
        this.index = k;
        this.changed = k == this.wanted ? this.changedAt : Date.now();
        this.saveState();
        this.schedule();
    },

    loadFailed: function () {
        var k = this.trying;
        var n = DskList.length();
        if (++this.tries >= n) {
            this.hide();
            this.index = k;
            this.changed = Date.now();
            this.schedule();
            return;
        }
        this.attempt((k + 1) % n);
    },

    // The photo scaled to its box less the margin, proportions kept, centred
    // in the box.
    show: function (entry, img, animate) {
        var roomWidth = Math.max(entry.width - this.margin, 1);
        var roomHeight = Math.max(entry.height - this.margin, 1);
        var scale = Math.min(roomWidth / img.naturalWidth, roomHeight / img.naturalHeight);
        var w = Math.max(Math.floor(img.naturalWidth * scale), 1);
        var h = Math.max(Math.floor(img.naturalHeight * scale), 1);
        var left = entry.left - this.origin.left + Math.floor((entry.width - w) / 2) - this.border;
        var top = entry.top - this.origin.top + Math.floor((entry.height - h) / 2) - this.border;
        var fading = animate && this.keepPrevious();
        var samePlace = this.box.sameAs(left, top, w, h);
        this.box.moveTo(left, top, w, h);
        // The photo is in the page's list of available images now, so this
        // shows it at once, without a blank in between.
        this.pic.src = this.shownUrl = entry.url;
        this.box.show(true);
        if (fading) {
            this.fade.play(samePlace);
        } else if (this.fade) {
            this.fade.stop();
            this.old.show(false);
        }
    },

    // Puts a copy of the photo on show beneath PicShow; false when there is none.
    keepPrevious: function () {
        var box = this.box;
        if (!box.shown || !this.shownUrl)
            return false;
        if (!this.old) {
            var old = document.createElement('img');
            old.alt = '';
            old.border = this.pic.getAttribute('border') || '0';
            old.style.position = 'absolute';
            this.pic.parentNode.insertBefore(old, this.pic);
            this.old = new DskBox(old);
            this.fade = new DskFade(this.pic, old, this.fadeSeconds, this.fadeSteps);
        }
        this.old.moveTo(box.left, box.top, box.width, box.height);
        this.old.element.src = this.shownUrl;
        this.old.show(true);
        return true;
    },

    hide: function () {
        this.box.show(false);
        if (this.old)
            this.old.show(false);
    },

    schedule: function () {
        if (this.timer !== null)
            clearTimeout(this.timer);
        this.timer = null;
        if (!(this.interval > 0))
            return;
        if (DskList.length() < 2 && this.box.shown)
            return; // nothing to change to
        var due = this.changed + this.interval * 1000 - Date.now();
        // Browsers keep a timer's delay in 31 bits; a longer wait is split.
        var delay = Math.min(Math.max(due, 0), 0x7FFFFFFF);
        this.timerEarly = due > delay;
        this.timer = setTimeout(this.due, delay);
    },

    due: function () {
        this.timer = null;
        if (this.timerEarly) {
            this.schedule();
            return;
        }
        this.collect();
        this.showFrom((this.index + 1) % DskList.length(), Date.now(), this.transition);
    },

    // Every photo shown leaves its file's bytes with the engine until it
    // collects garbage, which it seldom does for a page this quiet: with a
    // list of thousands of photos that grew by the size of a photo at every
    // change. The desktop host lets its page ask for a collection (gc). A
    // short list is left alone: its photos come round again and are kept
    // decoded, and a collection would only have them decoded afresh.
    collect: function () {
        if (typeof gc != 'function' || !DskList.isLong())
            return;
        if (++this.sinceCollected < this.collectEvery)
            return;
        this.sinceCollected = 0;
        gc();
    },

    // The corner of the frame's content in the desktop page, which fills the
    // desktop; a page seen on its own keeps desktop coordinates.
    frameOrigin: function () {
        var frame = null;
        try {
            frame = window.frameElement;
        } catch (e) {
            frame = null;
        }
        if (!frame)
            return { left: 0, top: 0 };
        var rect = frame.getBoundingClientRect();
        var outer = frame.ownerDocument.defaultView;
        return {
            left: Math.round(rect.left + outer.pageXOffset) + frame.clientLeft,
            top: Math.round(rect.top + outer.pageYOffset) + frame.clientTop
        };
    },

    // The place in the list is kept per slide-show page, so that it survives
    // restarts; daynum tells a newly generated page from the one before.
    key: function () {
        return 'Glimmerbox.SlideShow:' + window.location.pathname;
    },

    loadState: function () {
        try {
            var state = JSON.parse(window.localStorage.getItem(this.key()));
            if (state && typeof state.daynum == 'number' && typeof state.index == 'number' &&
                typeof state.changed == 'number' && isFinite(state.index) && isFinite(state.changed))
                return state;
        } catch (e) {
        }
        return null;
    },

    saveState: function () {
        try {
            window.localStorage.setItem(this.key(), JSON.stringify({
                daynum: this.daynum, index: this.index, changed: this.changed
            }));
        } catch (e) {
        }
    },

    // True for the first load of this page since the desktop was started;
    // a reload in the same desktop is not a new start.
    markSession: function () {
        try {
            var seen = window.sessionStorage.getItem(this.key()) != null;
            window.sessionStorage.setItem(this.key(), '1');
            return !seen;
        } catch (e) {
            return true;
        }
    },

    dayOf: function (ms) {
        return new Date(ms).toDateString();
    }
};
