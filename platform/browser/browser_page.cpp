// The JavaScript of the page bridge. The page (web/page.js) defines the
// global TalvorPage before the program's script is loaded.
#include "platform/browser/browser_page.h"

#include <emscripten.h>

EM_JS(void, talvor_page_add_key, (const char* name, int ctrl, int code), {
  TalvorPage.addKey(UTF8ToString(name), ctrl != 0, code);
});

EM_JS(void, talvor_page_row, (int row, const char* html), {
  TalvorPage.setRow(row, UTF8ToString(html));
});

EM_JS(void, talvor_page_cursor, (int column, int row, int visible, int startLine, int endLine), {
  TalvorPage.setCursor(column, row, visible != 0, startLine, endLine);
});

EM_JS(void, talvor_page_mono, (int mono), { TalvorPage.setMono(mono != 0); });

EM_JS(void, talvor_page_frame, (void), { TalvorPage.frameDone(); });

EM_JS(void, talvor_page_sound, (int frequency, int milliseconds), {
  TalvorPage.sound(frequency, milliseconds);
});

EM_JS(void, talvor_page_print, (const char* text, int length), {
  TalvorPage.print(UTF8ToString(text, length));
});

EM_JS(int, talvor_page_mono_requested, (void), { return TalvorPage.monoRequested() ? 1 : 0; });

EM_JS(int, talvor_page_poll_key, (void), { return TalvorPage.pollKey(); });


// An asynchronous import is reached under a name of its own; the program
// calls it through talvor_page_wait_key.
EM_ASYNC_JS(int, talvor_page_wait_key_async, (void), { return await TalvorPage.waitKey(); });

int talvor_page_wait_key(void) { return talvor_page_wait_key_async(); }

EM_ASYNC_JS(int, talvor_page_wait_key_within_async, (int milliseconds), {
  return await TalvorPage.waitKeyWithin(milliseconds);
});

int talvor_page_wait_key_within(int milliseconds) {
  return talvor_page_wait_key_within_async(milliseconds);
}

EM_JS(void, talvor_page_ended, (int ended), { TalvorPage.setEnded(ended != 0); });

EM_JS(void, talvor_page_program, (int running), { TalvorPage.setProgramRunning(running != 0); });

EM_JS(void, talvor_page_reading, (const char* changes, const char* highlighted, const char* cursor), {
  if (window.TalvorReader)
    TalvorReader.reading(UTF8ToString(changes), UTF8ToString(highlighted), UTF8ToString(cursor));
});

EM_JS(void, talvor_page_items, (const int* places, int count, int highlighted, int across), {
  const items = [];
  for (let i = 0; i < count; ++i) {
    const at = (places >> 2) + 3 * i;
    items.push({ row: HEAP32[at], first: HEAP32[at + 1], last: HEAP32[at + 2] });
  }
  TalvorPage.setItems(items, highlighted, across != 0);
});
