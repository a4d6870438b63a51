// The page's side of the browser backend: functions written in JavaScript
// (browser_page.cpp, built for the browser only; they call the page's
// TalvorPage object in web/page.js) that draw the screen, take keys, sound
// the speaker and collect the printer's text.
#pragma once

extern "C" {
// Adds a named key to the page's key table: keydown events with this
// KeyboardEvent.key (and Ctrl held or not) give `code`.
void talvor_page_add_key(const char* name, int ctrl, int code);
// Replaces row `row` (1-based) of the screen with this HTML.
void talvor_page_row(int row, const char* html);
// The cursor: its cell (1-based), whether it shows, and its scan lines.
void talvor_page_cursor(int column, int row, int visible, int startLine, int endLine);
// The monochrome adapter's look (1) or the colours (0).
void talvor_page_mono(int mono);
// A frame has been drawn completely.
void talvor_page_frame(void);
// A tone of the speaker.
void talvor_page_sound(int frequency, int milliseconds);
// Text for the printer (UTF-8, `length` bytes).
void talvor_page_print(const char* text, int length);
// 1 when the page was asked for the monochrome display (?mono).
int talvor_page_mono_requested(void);
// The next key already typed, -1 when none is waiting.
int talvor_page_poll_key(void);
// Waits for the next key (the program sleeps until one comes).
int talvor_page_wait_key(void);
// Waits at most `milliseconds` for the next key; -1 when none came.
int talvor_page_wait_key_within(int milliseconds);
// What a screen reader is told when the program waits for a key: what
// changed (said in the page's live region when not empty), the highlighted
// item and the cursor's field (UTF-8 texts, each empty when there is none).
void talvor_page_reading(const char* changes, const char* highlighted, const char* cursor);
// The items the next key chooses among, for taps: `count` items of three
// ints each (row, first and last column), the highlighted one (0-based) and
// whether Right and Left (1) or Down and Up (0) move the bar. Told each time
// the program waits for a key (a count of 0: none).
void talvor_page_items(const int* places, int count, int highlighted, int across);
// The session has ended (1) or starts again (0): the page says so beside the screen.
void talvor_page_ended(int ended);
// A program other than the launcher runs (1) or has ended (0): leaving the
// page then asks first.
void talvor_page_program(int running);
}
