// The popups' table, one row per kind (with what Confirm does, when it may,
// and the bodies made from the state), their opening and closing, and the
// editing of their one-line field.
#include "launcher/shell/popups.h"

#include "cards/card_editor.h"
#include "cards/card_list.h"
#include "launcher/flows/play.h"
#include "launcher/flows/steam.h"
#include "launcher/base/log.h"
#include "launcher/base/paths.h"
#include "launcher/shell/settings_page.h"
#include "launcher/shell/shell.h"
#include "launcher/base/startup.h"
#include "settings/utf8.h"

#include <SDL3/SDL.h>

// The fixed body of the plain-Wine popup row, which lists Add to Steam, Play anyway and Cancel.
static const char WINE_NOTE[] =
    "This launcher runs under plain Wine, not Steam's Proton. The game is made and tested for Proton, so here:\n"
    "\xE2\x80\xA2 Controllers go through Wine, not Steam Input: no Steam controller layouts or overlay, and a pad "
    "Wine does not know may not work.\n"
    "\xE2\x80\xA2 The picture and sound depend on your Wine version and drivers: they may stutter, glitch or not "
    "start at all.\n"
    "\xE2\x80\xA2 This launcher's window can stop updating after it is resized (Wine's Direct3D 12). Closing and "
    "opening it again fixes it.\n"
    "For the supported way, choose Add to Steam, then play it from your Steam library.";

// The fixed body of the two-PC choice row.
static const char TWO_PC_NOTE[] =
    "Play against someone on another PC on your network. One PC hosts, as player 1 or player 2: its game waits and "
    "shows that PC's address and a join code. The other PC joins that address with that code, as the other player. "
    "Both need this same build of the game. The host's settings and saves are used; each player's card stays on "
    "their own PC. If the joining player leaves, the host plays on alone, and another PC can join that game the "
    "same way, with a new code. If Windows asks, allow the game through its firewall.";

// What each field takes: a card's name up to 31 bytes of printable
// characters (the game reads the same files, so the bytes are the limit), a
// ring name by the editor's rule, an address of up to 63 address characters,
// a code of six digits.
static bool card_name_takes(unsigned char first, size_t n, size_t len)
{
    // Control bytes and DEL are refused by their first byte, and the name's bytes must stay within
    // 31. With 29 bytes typed, a 2-byte character fits (31) but a 3-byte one (32) is refused.
    return first > 31 && first != 127 && len + n <= 31;
}
static bool ring_name_takes(unsigned char first, size_t n, size_t len)
{
    // Only the lead byte and the current length reach the editor's rule; the character's byte
    // count is not passed on.
    return ced_name_char(first, (int)len) != 0;
}
static bool address_takes(unsigned char first, size_t n, size_t len)
{
    // Single-byte characters only. At len 62 one more fits, and at 63 the field is full.
    return n == 1 && two_addr_char((char)first) && len < 63;
}
static bool code_takes(unsigned char first, size_t n, size_t len)
{
    // Lengths 0 to 5 take a digit, so the field holds at most six.
    return n == 1 && first >= '0' && first <= '9' && len < 6;
}

// rename_confirm fills a CP_ERROR-sized buffer and copies it into cp_error. cp_text is the buffer
// CARD_NAME and RING_NAME edit.
static_assert(sizeof shell.cp_text == CP_NAME && sizeof shell.cp_error == CP_ERROR, "a card name and its error fit");

// A null text makes pop_has_text false and makes text_type and text_erase return at once.
static constexpr pop_field NO_FIELD = {nullptr, 0, nullptr, KEYS_NONE};
static constexpr pop_field CARD_NAME = {shell.cp_text, sizeof shell.cp_text, card_name_takes, KEYS_NAME,
                                        "The name is full: a letter A to Z takes one of its 31 places, others "
                                        "more."};
static constexpr pop_field RING_NAME = {shell.cp_text, sizeof shell.cp_text, ring_name_takes, KEYS_RING,
                                        "The ring name is full: 20 letters."};
// Address and code edit play's own buffers, and say nothing when full.
static constexpr pop_field ADDRESS = {play.two_addr, sizeof play.two_addr, address_takes, KEYS_ADDRESS};
static constexpr pop_field CODE = {play.two_code, sizeof play.two_code, code_takes, KEYS_CODE};

static const char *const CARD_NOT_DELETED = "The card could not be deleted (launcher.log says why).";

// The rename's check: the card list's rule; a name that passes shows the
// reason of the last failed rename until the name is edited.
static bool rename_check(const char *text, char *why, size_t why_size)
{
    // The card list's rule for the selected row; on refusal its reason is already in why.
    if (!cp_rename_check(paths.game, settings_page.st_row, text, why, why_size)) return false;
    // Only while the text still equals rename_failed_to, since pop_text_changed clears the failure
    // on any other text.
    if (shell.rename_failure[0]) SDL_strlcpy(why, shell.rename_failure, why_size);
    return true; // Rename may be tried again (the folder may have been put right)
}

static int rename_confirm()
{
    char why[CP_ERROR];
    // 0 is success, and returning 0 lets pop_confirm close the popup.
    if (cp_rename(paths.game, &settings_page.st, &settings_page.st_row, shell.cp_text, why, sizeof why) == 0) {
        shell.rename_failure[0] = 0;
        return 0;
    }
    // Every failure is shown under the field, whether the rename was refused or failed.
    SDL_strlcpy(shell.cp_error, why, sizeof shell.cp_error);
    // A name the check refuses is the check's to say; a failed rename is
    // remembered for this name.
    if (SDL_strncmp(why, "It cannot be renamed: ", 22) == 0) {
        SDL_strlcpy(shell.rename_failure, why, sizeof shell.rename_failure);
        SDL_strlcpy(shell.rename_failed_to, shell.cp_text, sizeof shell.rename_failed_to);
    } else {
        // The check's refusal holds until the next edit reruns the check and resets pop_ok.
        shell.pop_ok = false;
    }
    return -1;
}

static int delete_confirm()
{
    SDL_DateTime now;
    // When the time cannot be had, cp_delete gets nullptr instead of a time.
    bool known = cards_now(&now);
    if (cp_delete(paths.game, &settings_page.st, &settings_page.st_row, known ? &now : nullptr) == 0) return 0;
    // The error line shows a fixed message; the reason goes to the log, as the message says.
    SDL_strlcpy(shell.cp_error, CARD_NOT_DELETED, sizeof shell.cp_error);
    return -1;
}

static int ring_name_confirm()
{
    // The editor takes the name, and the popup always closes.
    ed_name_set(shell.cp_text);
    return 0;
}

static bool same_name(const char *a, const char *b)
{
    // An empty name never matches, so a player without a card is never named in a delete's
    // warning.
    return a[0] && SDL_strcasecmp(a, b) == 0;
}

// Whether the card has a file, and whose card it is.
static const char *delete_body(char *body, size_t size)
{
    // An out-of-range row gives an empty name and the no-file text.
    bool row_ok = settings_page.st_row >= 0 && settings_page.st_row < card_list.cp_n;
    const char *name = row_ok ? card_list.cp_names[settings_page.st_row] : "";
    SDL_snprintf(body, size, "%s%s%s",
                 row_ok && card_list.cp_has[settings_page.st_row]
                     ? "The card's file moves to user/cards/Deleted, with the time in its name. To have it "
                       "back, move it into user/cards again."
                     : "This card is not made yet, so there is no file to move.",
                 same_name(name, settings_page.st.card1) ? "\nPlayer 1 has no card after this." : "",
                 same_name(name, settings_page.st.card2) ? "\nPlayer 2 has no card after this." : "");
    return body;
}

// With its pictures or not, and under Proton or not.
static const char *steam_added_body(char *body, size_t size)
{
    // Example: with art_made true and steam_proton false, this gives "…in your library with its
    // pictures." and no trailing log line.
    SDL_snprintf(body, size, "Start Steam: Corvane is in your library%s%s.%s",
                 steam.art_made ? " with its pictures" : "", steam.steam_proton ? ", set to run with Proton" : "",
                 steam.art_made ? "" : log_refer(" Its pictures could not be made: launcher.log says why."));
    return body;
}

// Indexed by the popup's kind.
static constexpr pop_kind kinds[] = {
    {}, // POP_NONE
    {"Add to Steam: the note to close Steam and open the launcher again",
     "Close Steam first",
     "Steam takes a new shortcut only while it is closed, and Steam started this launcher. Exit Steam (in Steam's "
     "menu: Steam, Exit); this window closes with it. Then open corva-launcher.exe again from its folder, with "
     "Steam closed, and choose Add to Steam.",
     620, NO_FIELD,
     {{ACT_POP_CLOSE, "OK"}},
     ACT_POP_CLOSE, POP_NONE, ACT_ADD_TO_STEAM},
    {"Add to Steam: the note to close Steam (Try again)",
     "Close Steam first",
     "Steam takes a new shortcut only while it is closed. Exit Steam (in Steam's menu: Steam, Exit), then choose "
     "Try again.",
     620, NO_FIELD,
     {{ACT_POP_TRY_AGAIN, "Try again"}, {ACT_POP_CLOSE, "Close"}},
     ACT_POP_TRY_AGAIN, POP_NONE, ACT_ADD_TO_STEAM},
    {"Add to Steam: the note that it was added",
     "Added to Steam",
     nullptr, // steam_added_body
     620, NO_FIELD,
     {{ACT_POP_CLOSE, "OK"}},
     ACT_POP_CLOSE, POP_NONE, ACT_ADD_TO_STEAM, false, FOCUS_PRIMARY, nullptr, nullptr, steam_added_body},
    {"Play: the note on plain Wine (Add to Steam, Play anyway, Cancel)",
     "Playing under plain Wine",
     WINE_NOTE,
     760, NO_FIELD,
     {{ACT_POP_ADD_TO_STEAM, "Add to Steam"}, {ACT_PLAY_ANYWAY, "Play anyway"}, {ACT_POP_CLOSE, "Cancel"}},
     ACT_POP_ADD_TO_STEAM, POP_NONE, ACT_PLAY},
    {"Cards: Rename",
     "Rename the card",
     "Its new name, also its file's in user/cards: 31 places, one for each letter A to Z, digit, space or mark, "
     "two or more for other letters.",
     620, CARD_NAME,
     {{ACT_POP_CONFIRM, "Rename"}, {ACT_POP_CLOSE, "Cancel"}},
     ACT_POP_CONFIRM, POP_NONE, ACT_CARD_RENAME, false, FOCUS_PRIMARY, rename_confirm, rename_check},
    {"Cards: Delete (it asks first)",
     "Delete %s?",
     nullptr, // delete_body
     620, NO_FIELD,
     {{ACT_POP_CONFIRM, "Delete"}, {ACT_POP_CLOSE, "Cancel"}},
     -1, POP_NONE, ACT_CARD_DELETE, false,
     ACT_POP_CLOSE, // a delete is never one key away
     delete_confirm, nullptr, delete_body},
    {"card editor: the ring name",
     "Ring name",
     "The name the game shows for this player: up to 20 letters (A to Z, without accents), numbers, spaces and "
     "marks.",
     620, RING_NAME,
     {{ACT_POP_CONFIRM, "OK"}, {ACT_POP_CLOSE, "Cancel"}},
     ACT_POP_CONFIRM, POP_NONE, -1, false, FOCUS_PRIMARY, ring_name_confirm},
    {"Two PCs: Host as player 1, Host as player 2, or Join",
     "Two PCs",
     TWO_PC_NOTE,
     760, NO_FIELD,
     {{ACT_HOST_P1, "Host as player 1"}, {ACT_HOST_P2, "Host as player 2"}, {ACT_JOIN_ASK, "Join\xE2\x80\xA6"},
      {ACT_POP_CLOSE, "Cancel"}},
     PRIMARY_LAST_CHOICE, POP_NONE, ACT_TWO_PCS},
    {"Two PCs: Join's page, the host's address",
     "Join a host",
     "The host's address: its game shows it while it waits for you.",
     620, ADDRESS,
     {{ACT_JOIN_NEXT, "Next"}, {ACT_POP_CLOSE, "Back"}},
     ACT_JOIN_NEXT, POP_TWO_PC, ACT_JOIN_ASK, true},
    {"Two PCs: Join's page, the host's join code",
     "The join code",
     "The six digits the host's game shows with its address (and in its menu, Join code). Each code works once.",
     620, CODE,
     {{ACT_JOIN, "Join"}, {ACT_POP_CLOSE, "Back"}},
     ACT_JOIN, POP_JOIN_ADDR, ACT_JOIN_NEXT, true},
};

const pop_kind *pop_row(int kind)
{
    // POP_NONE's empty row and any number past the table give nullptr, which every caller here
    // checks.
    return kind > POP_NONE && kind < (int)SDL_arraysize(kinds) ? &kinds[kind] : nullptr;
}

int pop_buttons(const pop_kind &k)
{
    // Labels are read up to the first empty one, at most POP_BUTTONS_MAX; the Wine row gives 3.
    int n = 0;
    while (n < POP_BUTTONS_MAX && k.buttons[n].label) n++;
    return n;
}

int pop_primary(int kind)
{
    const pop_kind *k = pop_row(kind);
    if (!k) return -1;
    if (k->primary != PRIMARY_LAST_CHOICE) return k->primary;
    // two_choice 1 gives Host as player 2, 2 gives Join…, and anything else gives Host as player
    // 1.
    return play.two_choice == 1 ? ACT_HOST_P2 : play.two_choice == 2 ? ACT_JOIN_ASK : ACT_HOST_P1;
}

bool pop_has_text(int kind)
{
    const pop_kind *k = pop_row(kind);
    return k && k->field.text;
}

void pop_show(int kind)
{
    const pop_kind *k = pop_row(kind);
    if (!k) return;
    shell.pop = kind;
    // FOCUS_PRIMARY resolves through pop_primary, so the two-PC row focuses the last choice. The
    // delete row's ACT_POP_CLOSE is used as is.
    shell.focus = k->focus == FOCUS_PRIMARY ? pop_primary(kind) : k->focus;
    // Each opening starts clean: no error, no remembered failed rename, Confirm allowed, field not
    // full.
    shell.cp_error[0] = 0;
    shell.rename_failure[0] = shell.rename_failed_to[0] = 0;
    shell.pop_ok = true;
    shell.field_full = 0;
    if (k->field.text) {
        // A fresh field is replaced as a whole by the first typed text or erase.
        shell.cp_fresh = 1;
        if (startup.win) SDL_StartTextInput(startup.win);
        // Checks the text the opener filled, so pop_ok and the error line match it from the first
        // frame.
        pop_text_changed();
    }
}

void pop_text_changed()
{
    const pop_kind *k = pop_row(shell.pop);
    if (!k || !k->check || !k->field.text) return;
    // A remembered rename failure belongs only to the exact name it failed with.
    if (shell.rename_failure[0] && SDL_strcmp(k->field.text, shell.rename_failed_to) != 0)
        shell.rename_failure[0] = 0;
    shell.pop_ok = k->check(k->field.text, shell.cp_error, sizeof shell.cp_error);
}

void pop_confirm()
{
    const pop_kind *k = pop_row(shell.pop);
    // A -1 from confirm keeps the popup open; rows without confirm do nothing.
    if (k && k->confirm && k->confirm() == 0) pop_close();
}

void pop_dismiss(int focus)
{
    // Unlike pop_close, no Back row is followed and no field is emptied.
    if (pop_has_text(shell.pop) && startup.win) SDL_StopTextInput(startup.win);
    shell.pop = POP_NONE;
    shell.focus = focus;
}

void pop_open(int kind)
{
    const pop_kind *k = pop_row(kind);
    if (!k) return;
    say("%s", k->line);
    pop_show(kind);
}

void pop_close()
{
    const pop_kind *k = pop_row(shell.pop);
    // k is read before pop changes, because pop_open of the Back row may start text input again.
    if (k && k->field.text && startup.win) SDL_StopTextInput(startup.win);
    // Cancel in the Wine note gives up the two-PC game it was asked for, and
    // a join code is asked for again after Back.
    if (shell.pop == POP_WINE) play.two_req[0] = 0;
    if (shell.pop == POP_JOIN_CODE) play.two_code[0] = 0;
    // From the code page Back reopens the address page, and from there the two-PC choice, logging
    // each again.
    if (k && k->back != POP_NONE) pop_open(k->back);
    else shell.pop = POP_NONE;
    // back_focus replaces the focus pop_open just set; Back from the code page lands on Next.
    shell.focus = k ? k->back_focus : ACT_ADD_TO_STEAM; // none open: as after the Steam notes
}

void text_append(int kind, char *buf, size_t cap, const char *text)
{
    const pop_kind *k = pop_row(kind);
    if (!k || !k->field.takes) return;
    size_t len = SDL_strlen(buf);
    const char *s = text;
    while (*s) {
        // Only well-formed characters: a card's file name must stay valid
        // UTF-8, and an overlong "/" must not pass for a plain one. A broken
        // character drops its own bytes only, never a letter after them.
        size_t span = 1;
        // n is the character's byte count, 0 when it is broken; span is how far to move on either
        // way.
        size_t n = (size_t)utf8_char(s, &span);
        // Room is needed for the character and the terminator: with cap 32 and len 30, a 2-byte
        // character is refused.
        if (n && k->field.takes((unsigned char)*s, n, len) && len + n < cap) {
            SDL_memcpy(buf + len, s, n);
            len += n;
            buf[len] = 0;
        } else if (n && k->field.takes((unsigned char)*s, n, 0)) {
            shell.field_full = 1; // refused only for want of room: never without a word why
        }
        s += span;
    }
    // The field is full when only the terminator's byte is left, or when a digit fits an empty
    // field but not this one. The code field at len 6 is full this way.
    if (len + 1 >= cap || (k->field.takes('0', 1, 0) && !k->field.takes('0', 1, len))) shell.field_full = 1;
}

void text_type(const char *text)
{
    const pop_kind *k = pop_row(shell.pop);
    if (!k || !k->field.text) return;
    // The first typing into a fresh field drops the old text, as replacing a selection would.
    if (shell.cp_fresh) k->field.text[0] = 0, shell.field_full = 0;
    shell.cp_fresh = 0;
    // A null text only reruns the check and ends the fresh state.
    if (text) text_append(shell.pop, k->field.text, k->field.size, text);
    pop_text_changed();
    // Only the address and code rows set this, moving the focus to Next or Join.
    if (k->type_to_primary) shell.focus = pop_primary(shell.pop);
}

void text_erase()
{
    const pop_kind *k = pop_row(shell.pop);
    if (!k || !k->field.text) return;
    char *buf = k->field.text;
    if (shell.cp_fresh) {
        buf[0] = 0;
    } else {
        size_t len = SDL_strlen(buf);
        while (len > 0 && ((unsigned char)buf[len - 1] & 0xC0) == 0x80) len--;
        if (len > 0) len--;
        buf[len] = 0;
    }
    shell.cp_fresh = 0;
    // Erasing always frees room, so the full note goes.
    shell.field_full = 0;
    pop_text_changed();
}
