// The card file format: checks, summary, fields, sealing, ready cards.
// Offsets and bit places are the game's; the bytes named "kept" in the format
// are never interpreted and survive every read-modify-write.
#include "cards/card.h"

#include <SDL3/SDL.h>

// Offsets into the 128 bytes.
enum {
    OFF_HEAD_CRC = 20,   // header check, covers 22..43
    OFF_FORMAT = 22,
    OFF_CHARA = 23,
    OFF_RANK = 24,
    OFF_WINS = 25,
    OFF_LOSSES = 27,
    OFF_ITEMS = 29,
    OFF_GAMES = 37,
    OFF_GAMES_HI = 38,   // bit 0 games left bit 8, bits 1-2 format's second part
    OFF_BODY_CRC = 44,   // body check, covers 46..103
    OFF_RANDOM = 46,
    OFF_PROGRESS = 48,
    OFF_COLOR1 = 50,
    OFF_COLOR2 = 52,
    OFF_SLOT1 = 54,
    OFF_SLOT2 = 58,
    OFF_COLOR1_HI = 62,  // bits 4..7: fifth bits of costume 1 parts 1..4
    OFF_NAME = 64,
    OFF_HAIR_EYES = 84,
    OFF_MARKS = 97,      // edited marks, costume 2 parts 1..3 fifth bits
    OFF_COLOR2_HI = 98,  // bit 2: fifth bit of costume 2 part 4
    OFF_HEAD_COPY = 104, // copy of 20..43
};

// HEAD_LEN and BODY_LEN are the byte counts each check covers, 22..43 and 46..103. HEAD_BLOCK is
// those 22 header bytes plus their 2-byte check, the block copied to 104, and it ends exactly at
// byte 127.
enum { HEAD_FROM = 22, HEAD_LEN = 22, BODY_FROM = 46, BODY_LEN = 58, HEAD_BLOCK = 24 };

// Indexed by the low nibble of byte 23, so all 16 values have a name; index 13 is the one the
// editor steps over.
const char *const card_chara_names[CARD_CHARAS] = {
    "Aiko Tenma",  "Brann Holt",  "Corin Vale",  "Dasha Mirov",
    "Elgar Stone", "Fenna Ryle",  "Goro Takeda", "Hale Ashby",
    "Isolde Crane", "Jarek Volt", "Kiri Nanase", "Lorne Quill",
    "Mira Sol",    "The Warden",  "Orrin Pike",  "Petra Lund",
};

// The table of polynomial 0x8005, most significant bit first.
struct crc_table {
    Uint16 t[256];
    // Each entry is the byte i run through eight shift-and-xor steps of the polynomial, so the
    // check can fold in a whole byte with one lookup instead of eight shifts.
    constexpr crc_table() : t()
    {
        for (int i = 0; i < 256; i++) {
            Uint16 c = (Uint16)(i << 8);
            for (int b = 0; b < 8; b++) c = (Uint16)((c & 0x8000) ? (c << 1) ^ 0x8005 : c << 1);
            t[i] = c;
        }
    }
};
static constexpr crc_table crc16_table;

// The register starts at 0 and gets no final xor, so an empty range gives 0.
Uint16 card_crc16(const void *bytes, size_t len)
{
    const unsigned char *p = (const unsigned char *)bytes;
    Uint16 crc = 0;
    // The register's top byte xored with the next input picks the table entry, which is xored into
    // the register shifted left by one byte.
    for (size_t i = 0; i < len; i++) crc = (Uint16)((crc << 8) ^ crc16_table.t[((crc >> 8) ^ p[i]) & 0xFF]);
    return crc;
}

// Two-byte values in the card are little-endian: bytes 0x34 then 0x12 read as 0x1234.
static unsigned get16(const unsigned char *c, int at) { return c[at] | (unsigned)c[at + 1] << 8; }

static void put16(unsigned char *c, int at, unsigned v)
{
    c[at] = (unsigned char)(v & 0xFF);
    c[at + 1] = (unsigned char)((v >> 8) & 0xFF);
}

// Only the card number is big-endian, unlike the words read by get16.
Uint32 card_number(const unsigned char *card)
{
    return (Uint32)card[4] << 24 | (Uint32)card[5] << 16 | (Uint32)card[6] << 8 | card[7];
}

void card_set_number(unsigned char *card, Uint32 number)
{
    card[4] = (unsigned char)(number >> 24);
    card[5] = (unsigned char)(number >> 16);
    card[6] = (unsigned char)(number >> 8);
    card[7] = (unsigned char)number;
}

// A blank card has 0xFF in its last byte and zero in every byte from 20 to 126. Bytes 0 to 19, the
// number among them, are not looked at.
static bool is_blank(const unsigned char *card)
{
    if (card[127] != 0xFF) return false;
    for (int i = 20; i < 127; i++)
        if (card[i]) return false;
    return true;
}

// Bits 4-5 of byte 22 give formats 0 to 2 directly. The value 3 is extended by bits 1-2 of byte
// 38, giving 3 to 6: with byte 22 at 0x33 and byte 38 at 0x03 the format is 3 + 1 = 4.
static int format_of(const unsigned char *card)
{
    int f = (card[OFF_FORMAT] >> 4) & 3;
    return f == 3 ? 3 + ((card[OFF_GAMES_HI] >> 1) & 3) : f;
}

// Nine bits: byte 37 holds the low eight and bit 0 of byte 38 the ninth, so bytes 0xF4 and 0x03
// read as 500.
static int games_left_of(const unsigned char *card)
{
    return card[OFF_GAMES] | (card[OFF_GAMES_HI] & 1) << 8;
}

static Uint64 items_of(const unsigned char *card)
{
    Uint64 v = 0;
    // Byte 29 holds item bits 0 to 7, and each later byte holds the next eight.
    for (int i = 0; i < 8; i++) v |= (Uint64)card[OFF_ITEMS + i] << (8 * i);
    return v;
}

static int bit_count(Uint64 v)
{
    int n = 0;
    // Each step clears the lowest set bit, so the loop runs once per owned item.
    for (; v; v &= v - 1) n++;
    return n;
}

void card_view_of(const unsigned char *card, card_view *v)
{
    // Zeroed first, so a blank card's view has only number set and every other field at 0.
    SDL_zerop(v);
    v->number = card_number(card);
    if (is_blank(card)) {
        v->blank = 1;
        return;
    }
    v->format = format_of(card);
    // The header holds when either the main check at 20 or the copy at 104 matches its own 22
    // bytes, so a card whose main copy is damaged still counts; the body has no copy.
    v->header_ok = card_crc16(card + HEAD_FROM, HEAD_LEN) == get16(card, OFF_HEAD_CRC) ||
                   card_crc16(card + OFF_HEAD_COPY + 2, HEAD_LEN) == get16(card, OFF_HEAD_COPY);
    v->body_ok = card_crc16(card + BODY_FROM, BODY_LEN) == get16(card, OFF_BODY_CRC);
    v->character = card[OFF_CHARA] & 0x0F;
    v->rank = card[OFF_RANK];
    v->wins = (int)get16(card, OFF_WINS);
    v->losses = (int)get16(card, OFF_LOSSES);
    v->games_left = games_left_of(card);
    v->items_owned = bit_count(items_of(card));
    card_name_text(card + OFF_NAME, v->ring_name, sizeof v->ring_name);
}

void card_name_text(const unsigned char *name, char *out, size_t out_size)
{
    // With no room at all, not even the terminator is written.
    if (!out_size) return;
    size_t n = 0;
    // Stops at the first zero byte, after 20 bytes, or when only room for the terminator is left.
    for (int i = 0; i < CARD_NAME_LEN && n + 1 < out_size; i++) {
        unsigned char b = name[i];
        if (!b) break;
        // Anything outside printable ASCII shows as "?": bytes 0x82 0xA0 0x41 give "?A".
        out[n++] = (b >= 0x20 && b <= 0x7E) ? (char)b : '?';
        // A lead byte of the game's two-byte characters shows as one "?"
        // together with the byte after it.
        if (b >= 0x80 && i + 1 < CARD_NAME_LEN && name[i + 1] >= 0x80) i++;
    }
    out[n] = 0;
}

static const char *ordinal(int n)
{
    // Suffixes only as the rank texts need them, for 1 to 10; 11 to 13 get "th" through the
    // default.
    switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

char *card_rank_text(int rank, char *out, size_t out_size)
{
    // Rank 0 is 10th kyu and 9 is 1st kyu, 10 is 1st dan and 19 is 10th dan. From 20 on the rank
    // is a title counted from 1, so 21 gives "title rank 2".
    if (rank <= 9) {
        int n = 10 - rank;
        SDL_snprintf(out, out_size, "%d%s kyu", n, ordinal(n));
    } else if (rank <= 19) {
        int n = rank - 9;
        SDL_snprintf(out, out_size, "%d%s dan", n, ordinal(n));
    } else {
        SDL_snprintf(out, out_size, "title rank %d", rank - 19);
    }
    return out;
}

int card_view_text(const card_view *v, int file_state, char *out, size_t out_size)
{
    // The cases are tried in order, so a missing, bad, blank or old card is described before any
    // check is looked at; only a current-format card has its checks judged.
    if (file_state == CARD_FILE_NONE) {
        SDL_strlcpy(out, "Not made yet: the game makes it at the player's first game, for the character chosen then.", out_size);
        return CARD_KIND_MADE_LATER;
    }
    if (file_state != CARD_FILE_OK) {
        SDL_strlcpy(out, "This file is not a card (a card is 128 bytes): the player would have none.", out_size);
        return CARD_KIND_BAD;
    }
    if (v->blank) {
        SDL_strlcpy(out, "A new card, never used: at its first game the game makes it the player's, for the character chosen then.", out_size);
        return CARD_KIND_MADE_LATER;
    }
    if (v->format != CARD_FORMAT) {
        SDL_snprintf(out, out_size, "A card from an older version of the game (its format %d). The game brings it up to date.", v->format);
        return CARD_KIND_OLD;
    }
    if (v->header_ok && v->body_ok) {
        char rank[32];
        card_rank_text(v->rank, rank, sizeof rank);
        // items_owned is a bit count, so 64 means every one of the 64 items.
        const char *items = v->items_owned >= 64 ? "all" : v->items_owned == 0 ? "none" : "some";
        SDL_snprintf(out, out_size, "%s, %s\nRing name: %s\nVersus record: %d %s, %d %s\n%d %s left\nItems: %s",
                     card_chara_names[v->character & 15], rank, v->ring_name[0] ? v->ring_name : "none",
                     v->wins, v->wins == 1 ? "win" : "wins", v->losses, v->losses == 1 ? "loss" : "losses",
                     v->games_left, v->games_left == 1 ? "game" : "games", items);
        return CARD_KIND_GOOD;
    }
    SDL_strlcpy(out, "Its checks do not hold, so the game would not read it.", out_size);
    return CARD_KIND_BAD;
}

int ced_editable(const card_view *v, int file_state)
{
    // A missing file or a blank card is editable outright. An existing card must be the current
    // format, pass both checks, and not be the skipped character.
    if (file_state == CARD_FILE_NONE) return 1;
    if (file_state != CARD_FILE_OK) return 0;
    if (v->blank) return 1;
    return v->format == CARD_FORMAT && v->header_ok && v->body_ok && v->character != CARD_CHARA_SKIPPED;
}

void card_fields_get(const unsigned char *card, card_fields *f)
{
    // Only the fields the editor shows are read; the bytes around them are left for
    // card_fields_put to keep.
    SDL_zerop(f);
    SDL_memcpy(f->ring_name, card + OFF_NAME, CARD_NAME_LEN);
    f->character = card[OFF_CHARA] & 0x0F;
    f->rank = card[OFF_RANK];
    f->games_left = games_left_of(card);
    f->items = items_of(card);
    unsigned w1 = get16(card, OFF_COLOR1), w2 = get16(card, OFF_COLOR2);
    for (int p = 0; p < 4; p++) {
        // Each color has five bits: the low four from a nibble of the 16-bit word, the fifth from
        // another byte. With word 0x4321 and bit 4 of byte 62 set, part 1 is 1 + 16 = 17 and part
        // 2 is 2.
        f->color[0][p] = (int)((w1 >> (4 * p)) & 15) + ((card[OFF_COLOR1_HI] >> (4 + p)) & 1) * 16;
        // Costume 2 keeps the fifth bits of parts 1 to 3 in bits 5-7 of byte 97, and that of part
        // 4 in bit 2 of byte 98.
        int hi2 = p < 3 ? (card[OFF_MARKS] >> (5 + p)) & 1 : (card[OFF_COLOR2_HI] >> 2) & 1;
        f->color[1][p] = (int)((w2 >> (4 * p)) & 15) + hi2 * 16;
        f->slot[0][p] = card[OFF_SLOT1 + p];
        f->slot[1][p] = card[OFF_SLOT2 + p];
    }
    // Byte 84 packs four 2-bit values, from the top down: costume 1 hair, costume 1 eyes, costume
    // 2 hair, costume 2 eyes.
    unsigned char he = card[OFF_HAIR_EYES];
    f->hair[0] = he >> 6 & 3;
    f->eyes[0] = he >> 4 & 3;
    f->hair[1] = he >> 2 & 3;
    f->eyes[1] = he & 3;
}

// The fields as the card's bits can hold them, so that a value out of range
// compares and writes as what the card would keep of it.
static void fields_masked(const card_fields *in, card_fields *f)
{
    *f = *in;
    f->character &= 15;
    f->rank &= 0xFF;
    // A games_left of 512 becomes 0, the nine bits the card would store.
    f->games_left &= 0x1FF;
    for (int c = 0; c < 2; c++) {
        f->hair[c] &= 3;
        f->eyes[c] &= 3;
        for (int p = 0; p < 4; p++) {
            f->color[c][p] &= 31;
            f->slot[c][p] &= 0xFF;
        }
    }
}

static bool parts_differ(const int *a, const int *b)
{
    for (int p = 0; p < 4; p++)
        if (a[p] != b[p]) return true;
    return false;
}

static unsigned color_word(const int *parts)
{
    unsigned w = 0;
    // Only each part's low nibble goes here; callers place the fifth bit themselves.
    for (int p = 0; p < 4; p++) w |= (unsigned)(parts[p] & 15) << (4 * p);
    return w;
}

void card_fields_put(unsigned char *card, const card_fields *in)
{
    card_fields was, f;
    // The card's fields are read first, so each group below is rewritten only when the masked new
    // value differs from what the card holds. An unchanged group keeps its bytes and its marks
    // bit.
    card_fields_get(card, &was);
    fields_masked(in, &f);

    // The name, character, games and items are written every time. The top nibble of byte 23 and
    // the upper seven bits of byte 38 are kept.
    SDL_memcpy(card + OFF_NAME, f.ring_name, CARD_NAME_LEN);
    card[OFF_CHARA] = (unsigned char)((card[OFF_CHARA] & 0xF0) | f.character);
    card[OFF_GAMES] = (unsigned char)(f.games_left & 0xFF);
    card[OFF_GAMES_HI] = (unsigned char)((card[OFF_GAMES_HI] & 0xFE) | (f.games_left >> 8));
    for (int i = 0; i < 8; i++) card[OFF_ITEMS + i] = (unsigned char)(f.items >> (8 * i));

    if (f.rank != was.rank) {
        card[OFF_RANK] = (unsigned char)f.rank;
        // A new rank also zeroes the progress word at 48.
        card[OFF_PROGRESS] = 0;
        card[OFF_PROGRESS + 1] = 0;
    }
    if (parts_differ(f.color[0], was.color[0])) {
        put16(card, OFF_COLOR1, color_word(f.color[0]));
        unsigned char hi = 0;
        for (int p = 0; p < 4; p++) hi |= (unsigned char)((f.color[0][p] >> 4 & 1) << (4 + p));
        card[OFF_COLOR1_HI] = (unsigned char)((card[OFF_COLOR1_HI] & 0x0F) | hi);
        // A change to costume 1 colors clears bit 0x04 of the marks byte. The slot groups clear
        // 0x01 and 0x02, and costume 2 colors clear 0x08.
        card[OFF_MARKS] &= (unsigned char)~0x04;
    }
    if (f.hair[0] != was.hair[0] || f.eyes[0] != was.eyes[0])
        card[OFF_HAIR_EYES] = (unsigned char)(f.hair[0] << 6 | f.eyes[0] << 4 | (card[OFF_HAIR_EYES] & 0x0F));
    if (parts_differ(f.slot[0], was.slot[0])) {
        for (int p = 0; p < 4; p++) card[OFF_SLOT1 + p] = (unsigned char)f.slot[0][p];
        card[OFF_MARKS] &= (unsigned char)~0x01;
    }
    if (parts_differ(f.color[1], was.color[1])) {
        put16(card, OFF_COLOR2, color_word(f.color[1]));
        // Bits 0-4 of the marks byte stay and bits 5-7 take the new fifth bits; bit 0x08 is then
        // cleared.
        unsigned char marks = card[OFF_MARKS] & 0x1F;
        for (int p = 0; p < 3; p++) marks |= (unsigned char)((f.color[1][p] >> 4 & 1) << (5 + p));
        card[OFF_MARKS] = (unsigned char)(marks & ~0x08);
        card[OFF_COLOR2_HI] = (unsigned char)((card[OFF_COLOR2_HI] & ~0x04) | (f.color[1][3] >> 4 & 1) << 2);
    }
    if (f.hair[1] != was.hair[1] || f.eyes[1] != was.eyes[1])
        card[OFF_HAIR_EYES] = (unsigned char)((card[OFF_HAIR_EYES] & 0xF0) | f.hair[1] << 2 | f.eyes[1]);
    if (parts_differ(f.slot[1], was.slot[1])) {
        for (int p = 0; p < 4; p++) card[OFF_SLOT2 + p] = (unsigned char)f.slot[1][p];
        card[OFF_MARKS] &= (unsigned char)~0x02;
    }
    // Sealing comes last so the checks cover every byte written above.
    card_seal(card);
}

void card_seal(unsigned char *card)
{
    // The body check at 44 lies outside the header's 22..43, so it can be computed in either order
    // against the header check.
    put16(card, OFF_BODY_CRC, card_crc16(card + BODY_FROM, BODY_LEN));
    put16(card, OFF_HEAD_CRC, card_crc16(card + HEAD_FROM, HEAD_LEN));
    // The copy must come after the header check is computed, so that the block at 104 carries the
    // new check.
    SDL_memcpy(card + OFF_HEAD_COPY, card + OFF_HEAD_CRC, HEAD_BLOCK);
}

void card_starter(unsigned char *card, Uint32 number)
{
    card_starter_with(card, number, SDL_rand_bits());
}

void card_starter_with(unsigned char *card, Uint32 number, unsigned random)
{
    // Every byte starts at zero, so whatever is not set here is zero when the checks are computed.
    SDL_memset(card, 0, CARD_SIZE);
    card[0] = 16;
    card_set_number(card, number);
    put16(card, 12, 0x6C04);
    card[127] = 0xFF;
    // Together with the 0x03 that the games word puts into byte 38, this reads back through
    // format_of as format 4.
    card[OFF_FORMAT] = 0x33;
    card[OFF_RANK] = 0;
    SDL_memset(card + OFF_ITEMS, 0xFF, 8);
    // Little-endian 0x03F4 puts 0xF4 in byte 37 and 0x03 in byte 38. Bit 0 of byte 38 makes 500
    // games, and bits 1-2 complete the format.
    put16(card, OFF_GAMES, 0x03F4);
    put16(card, OFF_RANDOM, random & 0x7FFF);
    // Only six bytes are copied; the rest of the 20-byte name stays zero from the memset.
    SDL_memcpy(card + OFF_NAME, "PLAYER", 6);
    card_seal(card);
}

Uint32 card_new_number_from(Uint64 t, Uint64 c, Uint32 r)
{
    // The high half of t xor c is folded down before only the low 16 bits are kept, so the result
    // always lies in 0x20050000 to 0x2005FFFF. With t = 0x100000005, c = 3 and r = 0, mix is
    // 0x100000007 and the number is 0x20050007.
    Uint64 mix = t ^ c ^ r ^ ((t ^ c) >> 32);
    return 0x20050000u | (Uint32)(mix & 0xFFFF);
}

Uint32 card_new_number()
{
    return card_new_number_from(SDL_GetTicksNS(), SDL_GetPerformanceCounter(), SDL_rand_bits());
}
