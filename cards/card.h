// One player's card held in memory: the game's 128-byte card file format.
// Offers the checks (CRC-16), the summary view and its text, the editable
// fields and their read-modify-write, sealing, and the making of a ready
// card. Keeps nothing: every operation works on the bytes it is given, and
// every byte it does not own is written back as it was.
#pragma once
#include <SDL3/SDL_stdinc.h>
#include <cstddef>

enum { CARD_SIZE = 128, CARD_NAME_LEN = 20, CARD_NAME_TEXT = 44 };

// The format the launcher reads and makes.
enum { CARD_FORMAT = 4 };

// The file state the card list gives: no file yet, a 128-byte file, or a
// file that cannot be read or has another length.
enum { CARD_FILE_NONE = 0, CARD_FILE_OK = 1, CARD_FILE_BAD = -1 };

// The kinds of summary: a good card, one the game will make, an out-of-date
// one, one the game cannot use.
enum { CARD_KIND_GOOD = 0, CARD_KIND_MADE_LATER = 1, CARD_KIND_OLD = 2, CARD_KIND_BAD = 3 };

// The character the editor never chooses.
enum { CARD_CHARA_SKIPPED = 13, CARD_CHARAS = 16 };

struct card_view {
    int blank;        // a new card never used: then only number is set
    int format;       // 0 to 6
    int header_ok;    // the header check holds in the main copy or at 104
    int body_ok;
    int character;    // 0 to 15
    int rank;         // byte 24
    int wins;
    int losses;
    int games_left;   // 0 to 511
    int items_owned;  // 0 to 64
    char ring_name[CARD_NAME_TEXT];
    Uint32 number;
};

struct card_fields {
    unsigned char ring_name[CARD_NAME_LEN]; // raw, zero padded
    int character;
    int rank;
    int games_left;
    Uint64 items;
    int color[2][4];  // costume 1 parts 1..4, costume 2 parts 1..4 (5 bits)
    int hair[2];
    int eyes[2];
    int slot[2][4];   // item slots, 0 empty
};

extern const char *const card_chara_names[CARD_CHARAS];

Uint16 card_crc16(const void *bytes, size_t len);

void card_view_of(const unsigned char *card, card_view *v);
void card_name_text(const unsigned char *name, char *out, size_t out_size);
char *card_rank_text(int rank, char *out, size_t out_size);
int card_view_text(const card_view *v, int file_state, char *out, size_t out_size);

void card_fields_get(const unsigned char *card, card_fields *f);
void card_fields_put(unsigned char *card, const card_fields *f);
void card_seal(unsigned char *card);

// A sealed ready card: character 0, 10th kyu, 500 games, every item, the ring
// name "PLAYER". The word at 46 takes SDL's random bits; card_starter_with
// takes it from the caller (cut to 0 to 32767).
void card_starter(unsigned char *card, Uint32 number);
void card_starter_with(unsigned char *card, Uint32 number, unsigned random);

// A new card number in 0x20050000 to 0x2005FFFF from the clocks and SDL's
// random bits; card_new_number_from is the same mix of given values.
Uint32 card_new_number();
Uint32 card_new_number_from(Uint64 ticks_ns, Uint64 counter, Uint32 random);

// The card number, bytes 4 to 7, big-endian.
Uint32 card_number(const unsigned char *card);
void card_set_number(unsigned char *card, Uint32 number);

int ced_editable(const card_view *v, int file_state);
