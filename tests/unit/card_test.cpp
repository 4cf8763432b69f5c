// The card format: checks, summary texts, fields and their read-modify-write.
// The fixtures come from tests/fixtures/cards/make_fixtures.py, an
// independent maker with a bitwise CRC.
#include "cards/card.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Wrapping the CARD_SIZE bytes in a struct lets the tests copy a whole card by plain assignment,
// as in `card_bytes d = c`, so each case can change its own copy and leave the original intact.
struct card_bytes {
    unsigned char b[CARD_SIZE];
};

// Reads a card from CORVA_TEST_DIR/fixtures/cards. A missing file or one of the wrong size records
// a failure naming the path, and the test goes on with the all-zero bytes from `c{}`.
card_bytes fixture(const char *name)
{
    card_bytes c{};
    std::string path = std::string(CORVA_TEST_DIR) + "/fixtures/cards/" + name;
    size_t n = 0;
    void *data = SDL_LoadFile(path.c_str(), &n);
    EXPECT_TRUE(data) << path;
    EXPECT_EQ(n, (size_t)CARD_SIZE) << path;
    if (data && n == CARD_SIZE) SDL_memcpy(c.b, data, CARD_SIZE);
    SDL_free(data);
    return c;
}

card_view view_of(const card_bytes &c)
{
    card_view v;
    card_view_of(c.b, &v);
    return v;
}

// Renders the summary into a 512-byte buffer. The int that card_view_text returns is the card's
// kind, and it is handed back through `kind` only when the caller asks for it.
std::string summary(const card_view &v, int file_state, int *kind = nullptr)
{
    char out[512];
    int k = card_view_text(&v, file_state, out, sizeof out);
    if (kind) *kind = k;
    return out;
}

// raw20 is the 20-byte ring name field. A test can pass out_size smaller than the 64-byte buffer
// to check cutting. It must never exceed 64, since card_name_text writes up to out_size bytes.
std::string name_text(const unsigned char *raw20, size_t out_size = 44)
{
    char out[64];
    card_name_text(raw20, out, out_size);
    return out;
}

} // namespace

TEST(CardCrc, CheckValueAndEmpty)
{
    // An empty input gives 0.
    EXPECT_EQ(card_crc16("123456789", 9), 0xFEE8);
    EXPECT_EQ(card_crc16("", 0), 0);
}

TEST(CardStarter, MatchesTheIndependentMakerByteForByte)
{
    card_bytes made{};
    // 0x1234 has bit 15 clear. It therefore matches 0xFFFF1234 in its low 15 bits, so the second
    // call must produce the same fixture bytes.
    card_starter_with(made.b, 0x20051234, 0x1234);
    card_bytes want = fixture("ready.card");
    EXPECT_EQ(0, std::memcmp(made.b, want.b, CARD_SIZE));
    // Only 15 bits of the random word are kept.
    card_starter_with(made.b, 0x20051234, 0xFFFF1234);
    EXPECT_EQ(0, std::memcmp(made.b, want.b, CARD_SIZE));
}

TEST(CardStarter, ReadyCardFieldsAndChecks)
{
    card_bytes c{};
    // Seeding SDL's generator makes card_starter's random word, and so every byte it writes, the
    // same on each run.
    SDL_srand(7);
    card_starter(c.b, 0x2005ABCD);
    card_view v = view_of(c);
    EXPECT_FALSE(v.blank);
    EXPECT_EQ(v.format, 4);
    EXPECT_TRUE(v.header_ok);
    EXPECT_TRUE(v.body_ok);
    EXPECT_EQ(v.number, 0x2005ABCDu);
    EXPECT_EQ(v.games_left, 500);
    EXPECT_EQ(v.items_owned, 64);
    EXPECT_STREQ(v.ring_name, "PLAYER");
    EXPECT_EQ(c.b[127], c.b[43]); // the seal replaced the 0xFF

    card_fields f;
    card_fields_get(c.b, &f);
    EXPECT_EQ(f.games_left, 500);
    // All 64 bits set in items agrees with items_owned being 64 in the view above.
    EXPECT_EQ(f.items, ~(Uint64)0);
    EXPECT_EQ(0, std::memcmp(f.ring_name, "PLAYER\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    EXPECT_EQ(f.character, 0);
    EXPECT_EQ(f.rank, 0);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(f.hair[k], 0);
        EXPECT_EQ(f.eyes[k], 0);
        for (int p = 0; p < 4; p++) {
            EXPECT_EQ(f.color[k][p], 0);
            EXPECT_EQ(f.slot[k][p], 0);
        }
    }
    int kind = -1;
    // The starter card is character 0 at rank 0, and rank 0 reads as "10th kyu". It is sound, so
    // it is both GOOD and editable.
    EXPECT_EQ(summary(v, CARD_FILE_OK, &kind),
              std::string(card_chara_names[0]) +
                  ", 10th kyu\nRing name: PLAYER\nVersus record: 0 wins, 0 losses\n500 games left\nItems: all");
    EXPECT_EQ(kind, CARD_KIND_GOOD);
    EXPECT_EQ(ced_editable(&v, CARD_FILE_OK), 1);
}

TEST(CardView, PlayedCardFieldsAndSummary)
{
    card_bytes c = fixture("played.card");
    card_view v = view_of(c);
    EXPECT_TRUE(v.header_ok && v.body_ok);
    EXPECT_EQ(v.character, 7);
    EXPECT_EQ(v.items_owned, 12);
    // Rank 12 reads "3rd dan". One loss and one game left take the singular. Items 0xFFF has 12 of
    // its 64 bits set, which is neither none nor all, so it reads "some".
    EXPECT_EQ(summary(v, CARD_FILE_OK), std::string(card_chara_names[7]) +
                                            ", 3rd dan\nRing name: ACE\nVersus record: 12 wins, 1 loss\n"
                                            "1 game left\nItems: some");

    card_fields f;
    card_fields_get(c.b, &f);
    EXPECT_EQ(f.character, 7);
    EXPECT_EQ(f.rank, 12);
    EXPECT_EQ(f.games_left, 1);
    EXPECT_EQ(f.items, (Uint64)0xFFF);
    const int c1[4] = {17, 2, 3, 4}, c2[4] = {21, 6, 7, 3};
    const int s1[4] = {1, 2, 3, 199}, s2[4] = {0, 0, 9, 0};
    for (int p = 0; p < 4; p++) {
        EXPECT_EQ(f.color[0][p], c1[p]) << p;
        EXPECT_EQ(f.color[1][p], c2[p]) << p;
        EXPECT_EQ(f.slot[0][p], s1[p]) << p;
        EXPECT_EQ(f.slot[1][p], s2[p]) << p;
    }
    EXPECT_EQ(f.hair[0], 2);
    EXPECT_EQ(f.eyes[0], 1);
    EXPECT_EQ(f.hair[1], 1);
    EXPECT_EQ(f.eyes[1], 3);
}

// The view's fields are changed directly rather than the bytes, so only the text rules are tested.
// A count of 1 is singular and 0 or 2 is plural, and an empty ring name or zero items reads
// "none".
TEST(CardView, SummaryPluralsAndItems)
{
    card_bytes c{};
    card_starter_with(c.b, 0x20050000, 0);
    card_view v = view_of(c);
    v.wins = 1;
    v.losses = 1;
    v.games_left = 1;
    v.items_owned = 0;
    v.ring_name[0] = 0;
    EXPECT_EQ(summary(v, CARD_FILE_OK), std::string(card_chara_names[0]) +
                                            ", 10th kyu\nRing name: none\nVersus record: 1 win, 1 loss\n"
                                            "1 game left\nItems: none");
    v.wins = 2;
    v.losses = 0;
    v.games_left = 0;
    v.character = 31; // taken modulo 16
    // 31 mod 16 is 15, so the name comes from card_chara_names[15].
    EXPECT_EQ(summary(v, CARD_FILE_OK), std::string(card_chara_names[15]) +
                                            ", 10th kyu\nRing name: none\nVersus record: 2 wins, 0 losses\n"
                                            "0 games left\nItems: none");
}

TEST(CardView, ChecksFollowTheBytes)
{
    card_bytes c = fixture("played.card");
    card_bytes body = c;
    // Byte 70 lies under the body check only, so the header still holds.
    body.b[70] ^= 1;
    EXPECT_FALSE(view_of(body).body_ok);
    EXPECT_TRUE(view_of(body).header_ok);
    // Every byte of 46..103 is under the body check.
    for (int i = 46; i < 104; i++) {
        card_bytes d = c;
        d.b[i] ^= 0x40;
        EXPECT_FALSE(view_of(d).body_ok) << i;
    }

    // Bytes 104..127 copy 20..43, so a byte at offset i has its copy at i + 84, and byte 30 pairs
    // with 114. The header fails only when both the main bytes and the copy disagree with their
    // checks.
    card_bytes head = c;
    head.b[30] ^= 1;
    card_view v = view_of(head);
    EXPECT_TRUE(v.header_ok); // the copy at 104 still holds
    EXPECT_TRUE(v.body_ok);
    head.b[104 + 10] ^= 1;    // the copy of byte 30 too
    v = view_of(head);
    EXPECT_FALSE(v.header_ok);
    int kind = -1;
    // A card whose checks fail gets a fixed text and kind BAD, and it cannot be edited.
    EXPECT_EQ(summary(v, CARD_FILE_OK, &kind), "Its checks do not hold, so the game would not read it.");
    EXPECT_EQ(kind, CARD_KIND_BAD);
    EXPECT_EQ(ced_editable(&v, CARD_FILE_OK), 0);

    // A damaged main check with an intact copy still reads as sound.
    card_bytes word = c;
    word.b[20] ^= 0xFF;
    EXPECT_TRUE(view_of(word).header_ok);
}

TEST(CardView, FormatsBlankAndFileStates)
{
    int kind = -1;
    card_bytes old = fixture("format2.card");
    card_view v = view_of(old);
    EXPECT_EQ(v.format, 2);
    EXPECT_EQ(summary(v, CARD_FILE_OK, &kind),
              "A card from an older version of the game (its format 2). The game brings it up to date.");
    EXPECT_EQ(kind, CARD_KIND_OLD);
    EXPECT_EQ(ced_editable(&v, CARD_FILE_OK), 0);

    // The starter reads as format 4. Changing byte 22 and bits 1–2 of byte 38, then resealing,
    // makes the view read format 5, which is treated like any other old format.
    card_bytes five{};
    card_starter_with(five.b, 0x20050000, 0);
    five.b[22] = 0x31;
    five.b[38] = (unsigned char)((five.b[38] & ~6) | 2 << 1);
    card_seal(five.b);
    v = view_of(five);
    EXPECT_EQ(v.format, 5);
    EXPECT_EQ(summary(v, CARD_FILE_OK, &kind),
              "A card from an older version of the game (its format 5). The game brings it up to date.");
    EXPECT_EQ(kind, CARD_KIND_OLD);

    // A blank card still exposes its number. Its format is 0 and its header does not hold, yet it
    // counts as MADE_LATER and can be edited.
    card_bytes blank = fixture("blank.card");
    v = view_of(blank);
    EXPECT_TRUE(v.blank);
    EXPECT_EQ(v.number, 0x20050042u);
    EXPECT_EQ(v.format, 0);
    EXPECT_EQ(v.header_ok, 0);
    EXPECT_EQ(summary(v, CARD_FILE_OK, &kind),
              "A new card, never used: at its first game the game makes it the player's, for the character chosen then.");
    EXPECT_EQ(kind, CARD_KIND_MADE_LATER);
    EXPECT_EQ(ced_editable(&v, CARD_FILE_OK), 1);

    card_bytes zero{};
    // On the all-zero card, byte 127 decides the outcome. At 0xFF the card is blank; at 0 it reads
    // as an old format-0 card instead.
    zero.b[127] = 0xFF;
    EXPECT_TRUE(view_of(zero).blank);
    zero.b[127] = 0;
    v = view_of(zero);
    EXPECT_FALSE(v.blank);
    EXPECT_EQ(v.format, 0);
    EXPECT_EQ(summary(v, CARD_FILE_OK, &kind),
              "A card from an older version of the game (its format 0). The game brings it up to date.");
    // A blank needs every byte of 20..126 zero; 0..19 do not count.
    zero.b[127] = 0xFF;
    zero.b[3] = 9;
    EXPECT_TRUE(view_of(zero).blank);
    zero.b[126] = 1;
    EXPECT_FALSE(view_of(zero).blank);

    // With no file (CARD_FILE_NONE) an empty view is editable. A file of the wrong size
    // (CARD_FILE_BAD) is not, whatever the view holds.
    card_view none{};
    EXPECT_EQ(summary(none, CARD_FILE_NONE, &kind),
              "Not made yet: the game makes it at the player's first game, for the character chosen then.");
    EXPECT_EQ(kind, CARD_KIND_MADE_LATER);
    EXPECT_EQ(ced_editable(&none, CARD_FILE_NONE), 1);
    EXPECT_EQ(summary(none, CARD_FILE_BAD, &kind),
              "This file is not a card (a card is 128 bytes): the player would have none.");
    EXPECT_EQ(kind, CARD_KIND_BAD);
    EXPECT_EQ(ced_editable(&none, CARD_FILE_BAD), 0);
}

TEST(CardView, CharacterThirteenIsNotEditable)
{
    card_bytes c{};
    card_starter_with(c.b, 0x20050000, 0);
    // Character 13 has sound checks but is still refused for editing.
    c.b[23] = 13;
    card_seal(c.b);
    card_view v = view_of(c);
    EXPECT_TRUE(v.header_ok && v.body_ok);
    EXPECT_EQ(ced_editable(&v, CARD_FILE_OK), 0);
    // Only the low four bits of byte 23 form the character, so 0xFC reads as 12.
    c.b[23] = 0xF0 | 12; // high bits do not count
    card_seal(c.b);
    v = view_of(c);
    EXPECT_EQ(v.character, 12);
    EXPECT_EQ(ced_editable(&v, CARD_FILE_OK), 1);
}

TEST(CardText, Ranks)
{
    const struct {
        int rank;
        const char *text;
    } cases[] = {{0, "10th kyu"},  {9, "1st kyu"},       {8, "2nd kyu"},      {7, "3rd kyu"},
                 {10, "1st dan"},  {12, "3rd dan"},      {19, "10th dan"},    {20, "title rank 1"},
                 {25, "title rank 6"}, {255, "title rank 236"}};
    for (const auto &c : cases) {
        char out[32];
        EXPECT_STREQ(card_rank_text(c.rank, out, sizeof out), c.text) << c.rank;
    }
    char tiny[4];
    // Four bytes hold three characters and the terminator, so "10th kyu" is cut to "10t".
    EXPECT_STREQ(card_rank_text(0, tiny, sizeof tiny), "10t");
}

TEST(CardText, RingNames)
{
    // Builds a 20-byte name field from the given bytes and pads the rest with zeros.
    auto raw = [](std::initializer_list<int> bytes) {
        std::string s(20, '\0');
        int i = 0;
        for (int b : bytes) s[i++] = (char)b;
        return s;
    };
    const struct {
        std::string name;
        const char *text;
    } cases[] = {
        {raw({0x82, 0xA0, 0x41}), "?A"},
        {raw({0x82, 0x41}), "?A"},                 // a lead byte alone
        {raw({0x41, 0x01, 0x7F, 0x7E}), "A??~"},   // controls and DEL
        {raw({0x82, 0xA0, 0x82, 0xA0, 0x20, 0x42}), "?? B"},
        {raw({0x41, 0, 0x42}), "A"},               // ends at the first zero
        {std::string("ABCDEFGHIJKLMNOPQRS") + '\x82', "ABCDEFGHIJKLMNOPQRS?"},
        {std::string("ABCDEFGHIJKLMNOPQR") + "\x82\x82", "ABCDEFGHIJKLMNOPQR?"},
        {std::string("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRST"},
        {raw({}), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(name_text((const unsigned char *)c.name.data()), c.text) << c.text;
    // Cut to the buffer.
    std::string full = "ABCDEFGHIJKLMNOPQRST";
    // A 5-byte buffer keeps four characters, and a 1-byte buffer keeps only the terminator.
    EXPECT_EQ(name_text((const unsigned char *)full.data(), 5), "ABCD");
    EXPECT_EQ(name_text((const unsigned char *)full.data(), 1), "");
}

TEST(CardFields, UnchangedFieldsChangeOnlyTheChecks)
{
    card_bytes c = fixture("played.card");
    // Reading and writing the fields unchanged rewrites only the checks. The stale check at byte
    // 20 is therefore repaired, and the result equals the sound fixture.
    c.b[20] ^= 0x55; // a stale main check is rewritten by the seal
    card_bytes before = c;
    card_fields f;
    card_fields_get(c.b, &f);
    card_fields_put(c.b, &f);
    card_bytes sound = fixture("played.card");
    EXPECT_EQ(0, std::memcmp(c.b, sound.b, CARD_SIZE));
    EXPECT_NE(0, std::memcmp(c.b, before.b, CARD_SIZE));
}

TEST(CardFields, CostumeTwoPartFourFrom3To19)
{
    card_bytes c = fixture("played.card");
    card_bytes before = c;
    card_fields f;
    card_fields_get(c.b, &f);
    ASSERT_EQ(f.color[1][3], 3);
    // 19 is 16 + 3. The low four bits, 3, stay in the top nibble of the word at 52..53, which
    // already held 3. The fifth bit goes to bit 0x04 of byte 98, and byte 97's mark for costume 2
    // colours, 0x08, is cleared.
    f.color[1][3] = 19;
    card_fields_put(c.b, &f);
    EXPECT_EQ((c.b[52] | c.b[53] << 8) >> 12, 3);
    EXPECT_EQ(c.b[52], before.b[52]);
    EXPECT_EQ(c.b[98], before.b[98] | 0x04);
    EXPECT_EQ(c.b[97], before.b[97] & ~0x08);
    for (int i : {50, 51, 62, 84}) EXPECT_EQ(c.b[i], before.b[i]) << i;
    card_fields back;
    card_fields_get(c.b, &back);
    EXPECT_EQ(back.color[1][3], 19);
    EXPECT_EQ(back.color[1][0], 21);
    card_view v = view_of(c);
    EXPECT_TRUE(v.header_ok && v.body_ok);
}

TEST(CardFields, EachGroupSetsItsOwnMark)
{
    const struct {
        const char *what;
        void (*change)(card_fields *);
        // The fixture has all four low bits of byte 97 set. Each changed group clears only its own
        // bit, and hair and eyes clear none.
        int cleared; // bit of byte 97
    } cases[] = {
        {"costume 1 slots", [](card_fields *f) { f->slot[0][2] = 44; }, 0x01},
        {"costume 2 slots", [](card_fields *f) { f->slot[1][0] = 7; }, 0x02},
        {"costume 1 colours", [](card_fields *f) { f->color[0][3] = 18; }, 0x04},
        {"costume 2 colours", [](card_fields *f) { f->color[1][1] = 0; }, 0x08},
        {"hair and eyes", [](card_fields *f) { f->hair[0] = 0; f->eyes[1] = 0; }, 0},
    };
    for (const auto &k : cases) {
        card_bytes c = fixture("played.card");
        card_fields f;
        card_fields_get(c.b, &f);
        k.change(&f);
        card_fields_put(c.b, &f);
        EXPECT_EQ(c.b[97] & 0x0F, 0x0F & ~k.cleared) << k.what;
        card_fields back;
        card_fields_get(c.b, &back);
        EXPECT_EQ(0, std::memcmp(&back, &f, sizeof f)) << k.what;
    }
    // Costume 1 colours: low bits to the word at 50, fifth bits to 62's high half.
    card_bytes c = fixture("played.card");
    card_fields f;
    card_fields_get(c.b, &f);
    const int parts[4] = {0, 19, 16, 15};
    for (int p = 0; p < 4; p++) f.color[0][p] = parts[p];
    card_fields_put(c.b, &f);
    // The low four bits of the parts (0, 3, 0, 15) sit one nibble each in the word at 50, part 0
    // lowest: 0xF030, stored as 0x30 then 0xF0. The fifth bits 0, 1, 1, 0 form 0x6 in the high
    // half of byte 62, and the low half keeps 0x0A.
    EXPECT_EQ(c.b[50], 0x30);
    EXPECT_EQ(c.b[51], 0xF0);
    EXPECT_EQ(c.b[62], 0x60 | 0x0A);
    // Hair and eyes of each costume keep the other costume's half.
    f.hair[1] = 2;
    f.eyes[1] = 0;
    card_fields_put(c.b, &f);
    // Byte 84 holds two bits each of hair 0, eyes 0, hair 1 and eyes 1, from the top down: 2, 1,
    // 2, 0 gives 0x98.
    EXPECT_EQ(c.b[84], 0x90 | 0x08);
}

TEST(CardFields, RankChangeResetsProgress)
{
    card_bytes c = fixture("played.card");
    card_fields f;
    card_fields_get(c.b, &f);
    card_fields_put(c.b, &f);
    // A put that leaves the rank alone keeps the progress word at 48..49 (0x1234).
    EXPECT_EQ(c.b[48], 0x34);
    EXPECT_EQ(c.b[49], 0x12);
    // The rank at byte 24 is set to 5 and resealed, so the later get reads 5 and the put sees a
    // change to 6, which zeroes bytes 48..49.
    c.b[24] = 5;
    card_seal(c.b);
    card_fields_get(c.b, &f);
    f.rank = 6;
    card_fields_put(c.b, &f);
    EXPECT_EQ(c.b[24], 6);
    EXPECT_EQ(c.b[48], 0);
    EXPECT_EQ(c.b[49], 0);
}

TEST(CardFields, GamesLeftNinthBitKeepsTheFormat)
{
    card_bytes c = fixture("played.card");
    card_fields f;
    card_fields_get(c.b, &f);
    f.games_left = 300;
    card_fields_put(c.b, &f);
    // 300 is 0x12C. Byte 37 takes 0x2C and bit 0 of byte 38 takes the ninth bit, while the rest of
    // byte 38 stays, so the format still reads 4.
    EXPECT_EQ(c.b[37], 300 & 0xFF);
    EXPECT_EQ(c.b[38], 0x83);
    EXPECT_EQ(view_of(c).format, 4);
    f.games_left = 10;
    card_fields_put(c.b, &f);
    EXPECT_EQ(c.b[38], 0x82);
    EXPECT_EQ(view_of(c).games_left, 10);
}

// A card of random bytes, every field rewritten: every kept byte and bit
// survives, and the fields read back as written (within their bits).
TEST(CardFields, RandomCardsKeepEveryKeptBit)
{
    // Per byte, the bits the launcher may change; the rest is kept.
    unsigned char owned[CARD_SIZE] = {};
    // A set bit in owned means card_fields_put may change that bit; every clear bit must come
    // through unchanged.
    for (int i = 20; i <= 21; i++) owned[i] = 0xFF;          // header check
    owned[23] = 0x0F;
    owned[24] = 0xFF;
    for (int i = 29; i <= 37; i++) owned[i] = 0xFF;          // items, games left
    owned[38] = 0x01;
    for (int i = 44; i <= 45; i++) owned[i] = 0xFF;          // body check
    for (int i = 48; i <= 61; i++) owned[i] = 0xFF;          // progress, colours, slots
    owned[62] = 0xF0;
    for (int i = 64; i <= 84; i++) owned[i] = 0xFF;          // ring name, hair and eyes
    owned[97] = 0xEF;
    owned[98] = 0x04;
    for (int i = 104; i < CARD_SIZE; i++) owned[i] = 0xFF;   // the copy

    SDL_srand(12345);
    for (int round = 0; round < 400; round++) {
        card_bytes c;
        // The checks of a random card generally do not hold, yet card_fields_get still reads its
        // fields and the put must still keep its other bits.
        for (unsigned char &b : c.b) b = (unsigned char)SDL_rand_bits();
        card_bytes before = c;
        card_fields f;
        card_fields_get(c.b, &f);
        for (int i = 0; i < CARD_NAME_LEN; i++) f.ring_name[i] = (unsigned char)SDL_rand_bits();
        // Each random value is kept within its field's bits: 4 for character, 9 for games left, 5
        // for colour, and 2 for hair and eyes. Fields left as read must also come back unchanged.
        f.character = SDL_rand(16);
        if (SDL_rand(2)) f.rank = SDL_rand(256);
        f.games_left = SDL_rand(512);
        f.items = (Uint64)SDL_rand_bits() << 32 | SDL_rand_bits();
        for (int k = 0; k < 2; k++) {
            if (SDL_rand(2)) f.hair[k] = SDL_rand(4);
            if (SDL_rand(2)) f.eyes[k] = SDL_rand(4);
            for (int p = 0; p < 4; p++) {
                if (SDL_rand(2)) f.color[k][p] = SDL_rand(32);
                if (SDL_rand(2)) f.slot[k][p] = SDL_rand(256);
            }
        }
        card_fields_put(c.b, &f);
        for (int i = 0; i < CARD_SIZE; i++)
            ASSERT_EQ(c.b[i] & ~owned[i], before.b[i] & ~owned[i]) << "round " << round << " byte " << i;
        card_fields back;
        card_fields_get(c.b, &back);
        ASSERT_EQ(0, std::memcmp(&back, &f, sizeof f)) << "round " << round;
        card_view v = view_of(c);
        ASSERT_TRUE(v.header_ok && v.body_ok);
        // After the put, bytes 104..127 must equal 20..43 exactly.
        ASSERT_EQ(0, std::memcmp(c.b + 104, c.b + 20, 24));
    }
}

TEST(CardNumber, AlwaysInTheLaunchersRange)
{
    for (int i = 0; i < 200; i++) {
        // Over 200 draws, the high half is always 0x2005.
        Uint32 n = card_new_number();
        EXPECT_EQ(n & 0xFFFF0000u, 0x20050000u);
    }
    EXPECT_EQ(card_new_number_from(0, 0, 0), 0x20050000u);
    EXPECT_EQ(card_new_number_from(0x1234, 0, 0), 0x20051234u);
    // The high half of the clocks folds into the low bits.
    EXPECT_EQ(card_new_number_from(0x0000000500000000ull, 0, 0), 0x20050005u);
    // The examples fit an exclusive-or folded to 16 bits. 0x5_0000_0000 folds its high half in as
    // 5, and 0xFF ^ 0x0F = 0xF0, with 0xF0000 having no bits in the low half.
    EXPECT_EQ(card_new_number_from(0xFF, 0x0F, 0xF0000), 0x200500F0u);
}
