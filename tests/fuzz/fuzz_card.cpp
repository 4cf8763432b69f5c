// A card file: any bytes give a summary without harm (a file of another length
// is not a card), the checks and the editor's fields hold their round trips:
// reading the fields and writing them back changes nothing but the seal, and
// fields written (from the bytes after the card's 128) read back as the bits
// can hold them, in a card whose checks then hold.
#include "cards/card.h"
#include "fuzz_util.h"

static void summary(const card_view *v, int state)
{
    char small[7], text[400];
    int kind = card_view_text(v, state, text, sizeof text);
    FUZZ_CHECK(kind >= CARD_KIND_GOOD && kind <= CARD_KIND_BAD);
    FUZZ_CHECK(memchr(text, 0, sizeof text));
    card_view_text(v, state, small, sizeof small);
    FUZZ_CHECK(strlen(small) < sizeof small);
    int editable = ced_editable(v, state);
    FUZZ_CHECK(editable == 0 || editable == 1);
}

static int pick(const uint8_t *&p, const uint8_t *end)
{
    unsigned v = 0;
    for (int i = 0; i < 4; i++) v = v << 8 | (p < end ? *p++ : 0u);
    return (int)v;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    card_view v;
    SDL_zero(v);
    summary(&v, CARD_FILE_NONE);
    if (size != CARD_SIZE) summary(&v, CARD_FILE_BAD);
    if (size < CARD_SIZE) return 0;

    // Exactly its 128 bytes, so that a read past the card is caught.
    unsigned char *card = (unsigned char *)malloc(CARD_SIZE);
    memcpy(card, data, CARD_SIZE);
    card_view_of(card, &v);
    FUZZ_CHECK(memchr(v.ring_name, 0, sizeof v.ring_name));
    FUZZ_CHECK(v.games_left >= 0 && v.games_left <= 511 && v.items_owned >= 0 && v.items_owned <= 64);
    summary(&v, CARD_FILE_OK);
    for (size_t n = 0; n < 24; n++) {
        char *name = (char *)malloc(n ? n : 1);
        card_name_text(card + 8 + n % 16, name, n);
        if (n) FUZZ_CHECK(strlen(name) < n);
        free(name);
    }
    char rank[32];
    card_rank_text(v.rank, rank, sizeof rank);

    unsigned char sealed[CARD_SIZE];
    memcpy(sealed, card, CARD_SIZE);
    card_seal(sealed);
    card_fields f;
    card_fields_get(card, &f);
    card_fields_put(card, &f);
    FUZZ_CHECK(memcmp(card, sealed, CARD_SIZE) == 0);
    card_view_of(card, &v);
    FUZZ_CHECK(v.blank || (v.header_ok && v.body_ok));

    // Fields from the bytes after the card, any values at all.
    const uint8_t *p = data + CARD_SIZE, *end = data + size;
    card_fields in;
    for (int i = 0; i < CARD_NAME_LEN; i++) in.ring_name[i] = p < end ? *p++ : 0;
    in.character = pick(p, end);
    in.rank = pick(p, end);
    in.games_left = pick(p, end);
    in.items = (Uint64)(unsigned)pick(p, end) << 32 | (unsigned)pick(p, end);
    for (int c = 0; c < 2; c++) {
        in.hair[c] = pick(p, end);
        in.eyes[c] = pick(p, end);
        for (int k = 0; k < 4; k++) {
            in.color[c][k] = pick(p, end);
            in.slot[c][k] = pick(p, end);
        }
    }
    card_fields_put(card, &in);
    card_fields_get(card, &f);
    FUZZ_CHECK(memcmp(f.ring_name, in.ring_name, CARD_NAME_LEN) == 0);
    FUZZ_CHECK(f.character == (in.character & 15) && f.rank == (in.rank & 0xFF));
    FUZZ_CHECK(f.games_left == (in.games_left & 0x1FF) && f.items == in.items);
    for (int c = 0; c < 2; c++) {
        FUZZ_CHECK(f.hair[c] == (in.hair[c] & 3) && f.eyes[c] == (in.eyes[c] & 3));
        for (int k = 0; k < 4; k++)
            FUZZ_CHECK(f.color[c][k] == (in.color[c][k] & 31) && f.slot[c][k] == (in.slot[c][k] & 0xFF));
    }
    card_view_of(card, &v);
    FUZZ_CHECK(v.blank || (v.header_ok && v.body_ok));
    summary(&v, CARD_FILE_OK);
    free(card);
    return 0;
}
