#pragma once
// The page's side of the web backend (host/web/web_page.js), as the C++ side calls it.
// Coordinates are canvas backing-store pixels, origin top-left, y down.

#include <cstdint>

extern "C" {
void upturn_js_setup();
// The page's frames: one now (0), or after the delay in seconds (< 0: none), and the idle
// time for painting ahead after a delay; all dropped while the page is out of sight.
void upturn_js_request_frame(double delaySeconds);
void upturn_js_stop_frames();
void upturn_js_request_idle(double delaySeconds);
// Asks which tab owns the store; the page answers through upturn_store.
void upturn_js_claim_store();
// A notice over the page with one button: 0 the store refused (the button closes it), 1 the
// game open in another tab (the button asks for the store).
void upturn_js_notice(int kind, const char* text, const char* button);
// The game's language code ("jp", "de") and the canvas's label in it.
void upturn_js_page_language(const char* code, const char* canvasLabel);
int upturn_js_canvas_width();
int upturn_js_canvas_height();
double upturn_js_css_scale();  // CSS pixels per canvas pixel
double upturn_js_pixel_ratio();
int upturn_js_css_width();
int upturn_js_css_height();
char* upturn_js_query();      // malloc'd
char* upturn_js_languages();  // malloc'd, comma-separated BCP 47 tags

// One rectangle of a frame cleared and drawn again, clipped to it and to the virtual screen.
void upturn_js_begin(int x, int y, int w, int h, float screenX, float screenY, float screenW,
                     float screenH);
void upturn_js_end();
void upturn_js_drawn(int whole, double share);  // share: of the canvas drawn again
void upturn_js_frame_done(double beganMs, double tookMs);
void upturn_js_sprite_upload(int id, const uint8_t* rgba, int width, int height, int keepWidth,
                             int keepHeight);
void upturn_js_sprite_free(int id);
void upturn_js_image(int id, float cx, float cy, float w, float h, float rotation, float squash,
                     float r, float g, float b, float a);
void upturn_js_text(const char* text, float pixelSize, int bold, int align, float cx, float cy,
                    float boxWidth, float boxHeight, float r, float g, float b, float a,
                    float rotation);
double upturn_js_text_width(const char* text, float pixelSize, int bold);  // the widest line

void upturn_js_clip_upload(int id, const int16_t* samples, int count, int sampleRate);
int upturn_js_clip_play(int id, float volume);

void upturn_js_fullscreen(int on);
int upturn_js_open_url(const char* url);

char* upturn_js_store_names();                                   // malloc'd, one name a line
uint8_t* upturn_js_store_get(const char* name, int* lengthOut);  // malloc'd; -1: none
int upturn_js_store_set(const char* name, const uint8_t* bytes, int length);
void upturn_js_store_remove(const char* name);
}
