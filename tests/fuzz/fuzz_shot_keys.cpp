// The --shot-keys script: any bytes split into words without harm. Each word
// is non-empty and holds no space; typed text has its "_" made spaces; a
// click carries the two numbers its word names, finite and within
// SHOT_CLICK_MAX (other numbers make a refused click); every word is handed
// on once.
#include "fuzz_util.h"
#include "launcher/shot.h"

static int words;

static void check_word(const shot_word *w, void *)
{
    words++;
    FUZZ_CHECK(memchr(w->text, 0, sizeof w->text));
    FUZZ_CHECK(!strchr(w->text, ' ') || w->kind == WORD_TEXT);
    switch (w->kind) {
    case WORD_TEXT: FUZZ_CHECK(!strchr(w->text, '_')); break;
    case WORD_CLICK:
        FUZZ_CHECK(strncmp(w->text, "click:", 6) == 0);
        // finite and within reach, so that the pages may cast them
        FUZZ_CHECK(w->x >= -SHOT_CLICK_MAX && w->x <= SHOT_CLICK_MAX && w->y >= -SHOT_CLICK_MAX &&
                   w->y <= SHOT_CLICK_MAX);
        break;
    case WORD_BAD_CLICK: FUZZ_CHECK(strncmp(w->text, "click:", 6) == 0); break;
    case WORD_PAD: FUZZ_CHECK(w->button == shot_pad_button(w->text)); break;
    case WORD_KEY: FUZZ_CHECK(w->text[0] && (w->key == SDLK_UNKNOWN) == (SDL_GetKeyFromName(w->text) == SDLK_UNKNOWN)); break;
    default: FUZZ_CHECK(!"a word of no kind");
    }
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Exactly its size, not zero-ended: the reader stops at its length.
    char *script = (char *)malloc(size ? size : 1);
    memcpy(script, data, size);
    words = 0;
    int count = shot_keys_parse(script, size, check_word, nullptr);
    FUZZ_CHECK(count == words && count >= 0 && (size_t)count <= size);
    free(script);
    return 0;
}
