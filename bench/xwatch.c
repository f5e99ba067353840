/* xwatch.c - a small X11 probe that measures a program from outside its
 * process: it reads the window's frames over shared memory and clicks through
 * XTEST, as a player's pointer would.
 *
 * Build: cc -O2 -o xwatch xwatch.c -lX11 -lXext -lXtst
 *
 *   xwatch serve    reads one command a line on stdin, answers one line each:
 *     geom                      -> "geom X Y W H" of the largest top-level window, or "geom none"
 *     click X Y TIMEOUT_MS      (window-relative) a left click; the time from the
 *                               press to the first changed frame:
 *                               -> "click MS" or "click none"
 *     still QUIET_MS MAX_MS     waits until no frame has changed for QUIET_MS:
 *                               -> "still MS" (when it last changed) or "busy MS"
 *     shot OUT.ppm              -> "shot WxH"
 *     close                     WM_DELETE_WINDOW, as a window manager's close button
 *                               -> "close"
 * There is no window manager under the bench's Xvfb: application windows are
 * the root's own children.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

static int x_error;
static int on_error(Display *d, XErrorEvent *e) { (void)d; (void)e; x_error = 1; return 0; }

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

typedef struct { Window id; int x, y, w, h; } Win;

/* the largest viewable InputOutput child of the root */
static int find_window(Display *d, Win *out) {
    Window root = DefaultRootWindow(d), r, p, *kids = NULL;
    unsigned int n = 0;
    long best = 0;
    if (!XQueryTree(d, root, &r, &p, &kids, &n)) return 0;
    for (unsigned int i = 0; i < n; i++) {
        XWindowAttributes a;
        x_error = 0;
        if (!XGetWindowAttributes(d, kids[i], &a) || x_error) continue;
        if (a.map_state != IsViewable || a.class != InputOutput) continue;
        long area = (long)a.width * a.height;
        if (area > best && a.width > 8 && a.height > 8) {
            best = area;
            out->id = kids[i]; out->x = a.x; out->y = a.y; out->w = a.width; out->h = a.height;
        }
    }
    if (kids) XFree(kids);
    return best > 0;
}

/* The window's area of the screen, over shared memory (a few ms for a full
 * HD frame on Xvfb, where XGetImage takes about 20), else by XGetImage. */
static XShmSegmentInfo shminfo;
static XImage *shm_im;
static int shm_w, shm_h, shm_ok = -1;

static void shm_drop(Display *d) {
    if (!shm_im) return;
    XShmDetach(d, &shminfo);
    XSync(d, False);
    shm_im->data = NULL;
    XDestroyImage(shm_im);
    shmdt(shminfo.shmaddr);
    shm_im = NULL;
}

static XImage *grab(Display *d, Win *w) {
    int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    int x0 = w->x < 0 ? 0 : w->x, y0 = w->y < 0 ? 0 : w->y;
    int x1 = w->x + w->w > sw ? sw : w->x + w->w, y1 = w->y + w->h > sh ? sh : w->y + w->h;
    if (x1 <= x0 || y1 <= y0) return NULL;
    if (shm_ok < 0) shm_ok = XShmQueryExtension(d) ? 1 : 0;
    if (shm_ok) {
        if (!shm_im || shm_w != x1 - x0 || shm_h != y1 - y0) {
            shm_drop(d);
            int scr = DefaultScreen(d);
            shm_im = XShmCreateImage(d, DefaultVisual(d, scr), DefaultDepth(d, scr), ZPixmap, NULL, &shminfo,
                                     x1 - x0, y1 - y0);
            if (shm_im) {
                shminfo.shmid = shmget(IPC_PRIVATE, (size_t)shm_im->bytes_per_line * shm_im->height, IPC_CREAT | 0600);
                shminfo.shmaddr = shm_im->data = shmat(shminfo.shmid, NULL, 0);
                shminfo.readOnly = False;
                x_error = 0;
                XShmAttach(d, &shminfo);
                XSync(d, False);
                shmctl(shminfo.shmid, IPC_RMID, NULL);
                if (x_error) { shm_ok = 0; shm_im->data = NULL; XDestroyImage(shm_im); shm_im = NULL; }
                else { shm_w = x1 - x0; shm_h = y1 - y0; }
            } else shm_ok = 0;
        }
        if (shm_im) {
            x_error = 0;
            if (XShmGetImage(d, DefaultRootWindow(d), shm_im, x0, y0, AllPlanes) && !x_error) return shm_im;
            return NULL;
        }
    }
    x_error = 0;
    XImage *im = XGetImage(d, DefaultRootWindow(d), x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (x_error) { if (im) XDestroyImage(im); return NULL; }
    return im;
}

static void release(XImage *im) {
    if (im && im != shm_im) XDestroyImage(im);
}

static inline unsigned long px(XImage *im, int x, int y) {
    if (im->bits_per_pixel == 32)
        return ((unsigned int *)(im->data + (long)y * im->bytes_per_line))[x] & 0xffffff;
    return XGetPixel(im, x, y) & 0xffffff;
}

/* every pixel counts: a press may change only a small icon */
static int frame_hash(Display *d, Win *w, unsigned long long *out) {
    XImage *im = grab(d, w);
    if (!im) return 0;
    unsigned long long h = 1469598103934665603ULL ^ (unsigned)im->width;
    for (int y = 0; y < im->height; y++)
        for (int x = 0; x < im->width; x++) h = (h ^ px(im, x, y)) * 1099511628211ULL;
    release(im);
    *out = h;
    return 1;
}

static void do_click(Display *d, int x, int y, double timeout) {
    Win w;
    unsigned long long base, h;
    if (!find_window(d, &w)) { printf("click none\n"); return; }
    XTestFakeMotionEvent(d, DefaultScreen(d), w.x + x, w.y + y, CurrentTime);
    XSync(d, False);
    usleep(15000); /* the pointer has arrived before the press, as a hand's would */
    if (!frame_hash(d, &w, &base)) { printf("click none\n"); return; }
    double sent = now();
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    while (now() - sent < timeout) {
        if (frame_hash(d, &w, &h) && h != base) {
            printf("click %.2f\n", (now() - sent) * 1000.0);
            return;
        }
        usleep(500);
    }
    printf("click none\n");
}

static void do_still(Display *d, double quiet, double most) {
    Win w;
    unsigned long long last = 0, h;
    double start = now(), changed = start;
    if (!find_window(d, &w)) { printf("busy 0\n"); return; }
    frame_hash(d, &w, &last);
    for (;;) {
        usleep(2000);
        double t = now();
        if (frame_hash(d, &w, &h) && h != last) last = h, changed = t;
        if (t - changed >= quiet) { printf("still %.1f\n", (changed - start) * 1000.0); return; }
        if (t - start >= most) { printf("busy %.1f\n", (t - start) * 1000.0); return; }
    }
}

static void do_shot(Display *d, const char *path) {
    Win w;
    XImage *im = find_window(d, &w) ? grab(d, &w) : NULL;
    FILE *f = im ? fopen(path, "wb") : NULL;
    if (!f) { printf("shot none\n"); release(im); return; }
    fprintf(f, "P6\n%d %d\n255\n", im->width, im->height);
    for (int y = 0; y < im->height; y++)
        for (int x = 0; x < im->width; x++) {
            unsigned long p = px(im, x, y);
            unsigned char rgb[3] = { (p >> 16) & 255, (p >> 8) & 255, p & 255 };
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    printf("shot %dx%d\n", im->width, im->height);
    release(im);
}

static void do_close(Display *d) {
    Win w;
    if (!find_window(d, &w)) { printf("close none\n"); return; }
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w.id;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w.id, False, NoEventMask, &ev);
    XSync(d, False);
    printf("close\n");
}

int main(int argc, char **argv) {
    if (argc < 2 || strcmp(argv[1], "serve")) { fprintf(stderr, "usage: xwatch serve\n"); return 2; }
    Display *d = NULL;
    for (int i = 0; i < 200 && !(d = XOpenDisplay(NULL)); i++) usleep(10000);
    if (!d) { fprintf(stderr, "xwatch: cannot open the display\n"); return 2; }
    XSetErrorHandler(on_error);
    char line[4096], path[4000];
    int x, y;
    double a, b;
    while (fgets(line, sizeof line, stdin)) {
        Win w;
        if (!strncmp(line, "geom", 4)) {
            if (find_window(d, &w)) printf("geom %d %d %d %d\n", w.x, w.y, w.w, w.h);
            else printf("geom none\n");
        } else if (sscanf(line, "click %d %d %lf", &x, &y, &a) == 3) do_click(d, x, y, a / 1000.0);
        else if (sscanf(line, "still %lf %lf", &a, &b) == 2) do_still(d, a / 1000.0, b / 1000.0);
        else if (sscanf(line, "shot %3999s", path) == 1) do_shot(d, path);
        else if (!strncmp(line, "close", 5)) do_close(d);
        else printf("unknown\n");
        fflush(stdout);
    }
    shm_drop(d);
    XCloseDisplay(d);
    return 0;
}
