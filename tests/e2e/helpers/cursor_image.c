/* Prints the X cursor now shown as "WIDTHxHEIGHT HASH" (the hash of its pixels). Built with
   the host's compiler: it reads the X server, not Wine. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return 2;
  unsigned long hash = 5381;
  for (int i = 0; i < image->width * image->height; ++i) hash = hash * 33 + image->pixels[i];
  printf("%dx%d %lx\n", image->width, image->height, hash);
  return 0;
}
