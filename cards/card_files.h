// The card files in an install folder's user/cards, below the list and the
// record of changes that both use them: the paths of the user folder and of
// a card, the folder's card names, finding a card without regard to case,
// and reading a card file. Keeps nothing.
#pragma once
#include <cstddef>

// CP_FILES: the most card files listed; CP_NAME: a card name's bytes with its end.
enum { CP_FILES = 64, CP_NAME = 32 };

// Paths. The user folder is "<game>/user/" (with its separator); a card is
// "<user>cards/<name>.card". Both answer the formatted length (a length of
// out_size or more means the path did not fit).
int cards_user_folder(char *out, size_t out_size, const char *game);
int cards_path(char *out, size_t out_size, const char *user, const char *name);
// The cards folder of the install folder ("<game>/user/cards"); false when
// there is no install folder or the path does not fit.
bool cards_folder(char *out, size_t out_size, const char *game);
// The card path of a name in the install folder; false when it does not fit.
bool cards_path_in(char *out, size_t out_size, const char *game, const char *name);

// Up to `capacity` card names from "<user>cards", sorted without regard to
// case; 0 when there is no folder.
int cards_list(const char *user, char (*names)[CP_NAME], int capacity);

// Whether a card file of that name is in the folder, by the rule the list
// uses: without regard to case. `real` (CP_NAME bytes, may be null) gets the
// file's own spelling.
bool cards_find(const char *game, const char *name, char *real);

// Reads a card file: 0 when it holds exactly 128 bytes (reading no more
// than 129 of a larger file), -1 otherwise.
int cards_load(const char *path, unsigned char *card);
