/* Polls one pixel of the X screen every 2 ms until it is within TOL of R G B,
 * then prints the seconds since START (a Unix time with fractions, as from
 * `date +%s.%N`) and exits 0; exits 1 after TIMEOUT seconds.
 *   first_frame START X Y R G B TOL TIMEOUT */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int near(int value, int wanted, int tolerance)
{
    return abs(value - wanted) <= tolerance;
}

int main(int argc, char** argv)
{
    if (argc != 9) {
        fprintf(stderr, "usage: first_frame START X Y R G B TOL TIMEOUT\n");
        return 2;
    }
    const double start = atof(argv[1]);
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    const int r = atoi(argv[4]), g = atoi(argv[5]), b = atoi(argv[6]), tolerance = atoi(argv[7]);
    const double deadline = now() + atof(argv[8]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_frame: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const struct timespec pause = {0, 2000000};
    while (now() < deadline) {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if (near((int)(pixel >> 16 & 0xff), r, tolerance) && near((int)(pixel >> 8 & 0xff), g, tolerance) &&
                near((int)(pixel & 0xff), b, tolerance)) {
                printf("%.3f\n", now() - start);
                XCloseDisplay(display);
                return 0;
            }
        }
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    return 1;
}
