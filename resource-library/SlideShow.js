// The slide show of the desktop's picture frame. The slide-show page fills
// myPics with DskImg entries (the photo boxes in desktop pixels), calls Init
// once from its head and SetDoc from the body's onLoad.
//
// Between two changes the script does nothing at all: one timer is set per
// change, never a polling loop, and the cross-fade is a CSS transition.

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
    DskShow.start();
}

var DskShow = {
    daynum: 0,
    interval: 0,
    transition: false,
    margin: 30,     // a box is this much larger than its scaled photo
    fadeSeconds: 1,
    pic: null,      // the page's PicShow image
    fade: null,     // holds the previous photo during a cross-fade
    loader: null,   // loads the next photo before it is shown
    origin: { left: 0, top: 0 }, // the frame's content corner in desktop pixels
    index: -1,      // the photo on show
    changed: 0,     // when it came on show, milliseconds since 1970
    timer: null,
    ticket: 0,      // tells a stale photo load from the current one
    started: false,

    init: function (daynum, interval, transition) {
        this.daynum = Number(daynum) || 0;
        this.interval = Number(interval) || 0;
        this.transition = Number(transition) != 0;
        // PicShow has no picture until the first photo has loaded; keep its
        // empty border out of sight until then.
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
        var n = myPics.length;
        if (!this.pic || n == 0)
            return; // the frame colour only
        this.origin = this.frameOrigin();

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
    //
    // One loader serves every change: an image element made per change
    // stays in memory, with its listeners, until the engine collects
    // garbage, and a slide show that allocates so little seldom makes it.
    showFrom: function (i, changedAt, animate) {
        var self = this;
        var n = myPics.length;
        var ticket = ++this.ticket;
        var tries = 0;
        var img = this.loader || (this.loader = new Image());
        function failed(k) {
            if (ticket != self.ticket)
                return;
            if (++tries >= n) {
                self.hide();
                self.index = k;
                self.changed = Date.now();
                self.schedule();
                return;
            }
            attempt((k + 1) % n);
        }
        function attempt(k) {
            var entry = myPics[k];
            if (!entry || !entry.url) {
                failed(k);
                return;
            }
            img.onload = function () {
                if (ticket != self.ticket)
                    return;
                if (!img.naturalWidth || !img.naturalHeight) {
                    failed(k);
                    return;
                }
                self.show(entry, img, animate);
                self.index = k;
                self.changed = k == i ? changedAt : Date.now();
                self.saveState();
                self.schedule();
            };
            img.onerror = function () { failed(k); };
            img.src = entry.url;
        }
        attempt(i);
    },

    // The photo scaled to its box less the margin, proportions kept, centred
    // in the box.
    show: function (entry, img, animate) {
        var pic = this.pic;
        var border = parseInt(pic.getAttribute('border'), 10) || 0;
        var room = { w: Math.max(entry.width - this.margin, 1), h: Math.max(entry.height - this.margin, 1) };
        var scale = Math.min(room.w / img.naturalWidth, room.h / img.naturalHeight);
        var w = Math.max(Math.floor(img.naturalWidth * scale), 1);
        var h = Math.max(Math.floor(img.naturalHeight * scale), 1);
        var left = entry.left - this.origin.left + Math.floor((entry.width - w) / 2) - border;
        var top = entry.top - this.origin.top + Math.floor((entry.height - h) / 2) - border;
        var fading = animate && this.keepPrevious();
        var samePlace = pic.style.left == left + 'px' && pic.style.top == top + 'px' &&
                        pic.style.width == w + 'px' && pic.style.height == h + 'px';
        pic.style.position = 'absolute';
        pic.style.left = left + 'px';
        pic.style.top = top + 'px';
        pic.style.width = w + 'px';
        pic.style.height = h + 'px';
        // The photo is in the page's list of available images now, so this
        // shows it at once, without a blank in between.
        pic.src = img.src;
        pic.style.visibility = 'visible';
        if (fading)
            this.crossFade(samePlace);
        else
            pic.style.opacity = '1';
    },

    // Puts a copy of the photo on show beneath PicShow; false when there is none.
    keepPrevious: function () {
        var pic = this.pic;
        if (pic.style.visibility != 'visible' || !pic.getAttribute('src'))
            return false;
        var old = this.fade;
        if (!old) {
            old = document.createElement('img');
            old.alt = '';
            old.border = pic.getAttribute('border') || '0';
            old.style.position = 'absolute';
            // The old photo goes once the new one is fully there.
            pic.addEventListener('transitionend', function () { old.style.visibility = 'hidden'; });
            pic.parentNode.insertBefore(old, pic);
            this.fade = old;
        }
        old.style.transition = 'none';
        old.style.opacity = '1';
        old.style.left = pic.style.left;
        old.style.top = pic.style.top;
        old.style.width = pic.style.width;
        old.style.height = pic.style.height;
        old.src = pic.src;
        old.style.visibility = 'visible';
        return true;
    },

    // A photo in the same place dissolves into the one before, which stays
    // opaque beneath it until the end. Photos of other sizes or places would
    // show through each other half-way, like a double exposure; there the
    // old one fades out first and the new one fades in after it.
    crossFade: function (samePlace) {
        var pic = this.pic;
        var old = this.fade;
        pic.style.transition = 'none';
        pic.style.opacity = '0';
        // Both start from the values above, not from where they were.
        window.getComputedStyle(pic).opacity;
        window.getComputedStyle(old).opacity;
        var seconds = this.fadeSeconds;
        if (samePlace) {
            pic.style.transition = 'opacity ' + seconds + 's linear';
        } else {
            old.style.transition = 'opacity ' + seconds / 2 + 's linear';
            old.style.opacity = '0';
            pic.style.transition = 'opacity ' + seconds / 2 + 's linear ' + seconds / 2 + 's';
        }
        pic.style.opacity = '1';
    },

    hide: function () {
        this.pic.style.visibility = 'hidden';
        if (this.fade)
            this.fade.style.visibility = 'hidden';
    },

    schedule: function () {
        if (this.timer !== null)
            clearTimeout(this.timer);
        this.timer = null;
        if (!(this.interval > 0))
            return;
        if (myPics.length < 2 && this.pic.style.visibility == 'visible')
            return; // nothing to change to
        var self = this;
        var due = this.changed + this.interval * 1000 - Date.now();
        // Browsers keep a timer's delay in 31 bits; a longer wait is split.
        var delay = Math.min(Math.max(due, 0), 0x7FFFFFFF);
        this.timer = setTimeout(function () {
            self.timer = null;
            if (due > delay)
                self.schedule();
            else
                self.showFrom((self.index + 1) % myPics.length, Date.now(), self.transition);
        }, delay);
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
