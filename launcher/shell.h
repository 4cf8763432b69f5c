// What a flow may ask of the shell when it starts or ends something: the main
// page to show next, or a note to open. The shell owns page, focus and pop; a
// flow calls one of these instead of setting them, so that a page switch
// always takes its page's default focus and a note its opening line.
#pragma once

// No renderer could be made again (renderer_follow failed): the loop ends
// the run with exit code 1 before it draws.
void shell_renderer_lost();
// A build runs: the work page, the focus on Cancel.
void shell_work_page();
// A build could not start or stopped: the failure page, the focus on Try again.
void shell_fail_page();
// A build ended well: the Play page, the focus on Play (Build again when
// nothing is built).
void shell_play_page();
// A set was chosen: the Build page, the focus on Build.
void shell_build_page();
// A set folder was chosen on the Game files page: the focus on Continue when
// it holds a set, else on Choose folder (other pages keep theirs).
void shell_set_taken(bool holds_set);
// Play under plain Wine: the note offering Add to Steam, Play anyway, Cancel.
void shell_wine_note();
// Add to Steam: the notes to close Steam and open the launcher again, to
// close Steam (with Try again), and that the game was added.
void shell_steam_reopen_note();
void shell_steam_close_note();
void shell_steam_added_note();
