// Putting an update in place: the moves in order, update/applied.json, and a
// failure at any entry in either direction leaving the launcher's folder
// exactly as it was; the way back failing; an interruption after any move
// finished or undone by the next start, and an undo whose old entry is gone
// keeping the new one and the record; the Windows way, where another
// process puts the launcher in; 17 entries; unsafe names; the ten tries of
// move_path; the restart's program and arguments.
#include "launcher/flows/proc.h"
#include "launcher/flows/update_apply.h"
#include "launcher/flows/updates.h"
#include "platform/platform.h"

#include "flow_test_util.h"

namespace {

// Which moves the test makes fail: the nth move of a kind (counted in the
// order they happen), every try of it.
enum { MV_ASIDE, MV_IN, MV_BACK_IN, MV_BACK_ASIDE };
struct failing { int kind, nth; std::string victim; int seen; };
std::vector<failing> plan;
std::string src_prefix, old_prefix;
int pauses;

bool planned_rename(const char *from, const char *to)
{
    std::string f = from, t = to;
    auto starts = [](const std::string &s, const std::string &p) { return s.compare(0, p.size(), p) == 0; };
    int kind = starts(f, src_prefix) ? MV_IN
             : starts(t, src_prefix) ? MV_BACK_IN
             : starts(f, old_prefix) ? MV_BACK_ASIDE
             : MV_ASIDE;
    for (auto &p : plan) {
        if (p.kind != kind) continue;
        if (p.victim.empty() && p.seen++ == p.nth) p.victim = f;
        if (p.victim == f) return SDL_SetError("held open by another program");
    }
    return SDL_RenamePath(from, to);
}

void no_pause(Uint32 ms)
{
    EXPECT_EQ(ms, 100u);
    pauses++;
}

struct Apply : testing::Test {
    std::string dir;
    void SetUp() override
    {
        dir = test_temp_dir("corva-apply");
        SDL_snprintf(paths.base, sizeof paths.base, "%s/", dir.c_str());
        src_prefix = dir + "/update/new/";
        old_prefix = dir + "/update/old-";
        SDL_strlcpy(paths.rel_version, "1.4.0", sizeof paths.rel_version);
        SDL_strlcpy(updates.upd_version, "1.5.0", sizeof updates.upd_version);
        updates.upd_error[0] = 0;
        plan.clear();
        pauses = 0;
        update_apply.move_rename = planned_rename;
        update_apply.move_pause = no_pause;
        log_ring_clear();
        // The running release, and a download of five entries: four replace
        // ones that are here (files and folders), one is new.
        put_file(dir + "/corva-launcher", "old launcher");
        put_file(dir + "/builder/tools/make_game.py", "old builder");
        put_file(dir + "/builder/tools/corvabuild/__init__.py", "VERSION = \"1.4.0\"\n");
        put_file(dir + "/python/pythonw.exe", "old python");
        put_file(dir + "/release.json", "{\"version\": \"1.4.0\"}");
        put_file(dir + "/launcher-set.txt", "/sets/corva");
        put_file(dir + "/update/ready.json", "{\"version\": \"1.5.0\"}");
        put_file(dir + "/update/new/corva-launcher", "new launcher");
        put_file(dir + "/update/new/builder/tools/make_game.py", "new builder");
        put_file(dir + "/update/new/python/pythonw.exe", "new python");
        put_file(dir + "/update/new/release.json", "{\"version\": \"1.5.0\"}");
        put_file(dir + "/update/new/READ ME.txt", "new entry");
        put_file(dir + "/game/user/settings.txt", "volume = 5\n");
    }
    void TearDown() override
    {
        update_apply.apply_self_swap = true;
        update_apply.move_rename = [](const char *f, const char *t) { return SDL_RenamePath(f, t); };
        update_apply.move_pause = [](Uint32 ms) { SDL_Delay(ms); };
        remove_tree(dir);
    }
    std::vector<std::string> old_folders()
    {
        std::vector<std::string> v;
        for (auto &e : snapshot(dir + "/update"))
            if (e.first.compare(0, 4, "old-") == 0 && e.first.find('/') == std::string::npos) v.push_back(e.first);
        return v;
    }
};

TEST_F(Apply, MovesEveryEntryInAndTheOldOnesAside)
{
    auto before = snapshot(dir);
    ASSERT_EQ(apply_update(), 0) << updates.upd_error;
    EXPECT_EQ(read_file(dir + "/corva-launcher"), "new launcher");
    EXPECT_EQ(read_file(dir + "/builder/tools/make_game.py"), "new builder");
    EXPECT_EQ(read_file(dir + "/builder/tools/corvabuild/__init__.py"), "<none>"); // the folder was replaced whole
    EXPECT_EQ(read_file(dir + "/READ ME.txt"), "new entry");
    EXPECT_EQ(read_file(dir + "/launcher-set.txt"), "/sets/corva"); // not in the release: left alone
    EXPECT_EQ(read_file(dir + "/update/applied.json"), "{\n  \"from\": \"1.4.0\",\n  \"to\": \"1.5.0\"\n}\n");
    EXPECT_FALSE(SDL_GetPathInfo((dir + "/update/ready.json").c_str(), nullptr));
    EXPECT_FALSE(SDL_GetPathInfo((dir + "/update/new").c_str(), nullptr));
    auto olds = old_folders();
    ASSERT_EQ(olds.size(), 1u);
    std::string old = dir + "/update/" + olds[0];
    auto aside = snapshot(old);
    std::map<std::string, std::string> want;
    for (auto &e : before)
        for (const char *top : {"corva-launcher", "builder", "python", "release.json"})
            if (e.first == top || e.first.compare(0, SDL_strlen(top) + 1, std::string(top) + "/") == 0) want[e.first] = e.second;
    EXPECT_EQ(aside, want);
    EXPECT_EQ(ring().back(), "update: 1.5.0 is in place (the old files are in " + old + " until the next check)");
    EXPECT_EQ(pauses, 0);
}

TEST_F(Apply, AFailureAtAnyEntryInEitherDirectionChangesNothing)
{
    // Three entries have an old one to move aside (the launcher's is a copy);
    // all five move in, the launcher last.
    for (int kind : {MV_ASIDE, MV_IN}) {
        for (int k = 0; k < (kind == MV_ASIDE ? 3 : 5); k++) {
            SCOPED_TRACE(testing::Message() << (kind == MV_ASIDE ? "aside" : "in") << " entry " << k);
            TearDown(); // a fresh folder each time
            SetUp();
            auto before = snapshot(dir);
            plan = {{kind, k, "", 0}};
            ASSERT_EQ(apply_update(), -1);
            ASSERT_FALSE(plan[0].victim.empty());
            std::string name = plan[0].victim.substr(plan[0].victim.find_last_of('/') + 1);
            EXPECT_EQ(snapshot(dir, "update/old-"), before);
            EXPECT_EQ(updates.upd_error,
                      "could not put " + name + " in place (held open by another program); nothing was changed");
            EXPECT_EQ(pauses, 9); // ten tries, 100 ms apart
            auto olds = old_folders();
            ASSERT_EQ(olds.size(), 1u);
            EXPECT_TRUE(snapshot(dir + "/update/" + olds[0]).empty());
            std::vector<std::string> log = ring();
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log.front(), "update: could not put " + name
                                       + " in place (held open by another program); moving back what moved");
            EXPECT_EQ(log.back(), "update: " + std::string(updates.upd_error));
        }
    }
}

TEST_F(Apply, AWayBackThatFailsNamesTheOldFolder)
{
    // The fourth entry cannot move in; moving the second one's new entry
    // back and an old entry back both fail. A new entry that cannot leave
    // keeps its old one aside, and one whose old entry cannot come back
    // stays or comes in: the folder never lacks an entry both releases have.
    plan = {{MV_IN, 3, "", 0}, {MV_BACK_IN, 1, "", 0}, {MV_BACK_ASIDE, 1, "", 0}};
    ASSERT_EQ(apply_update(), -1);
    auto olds = old_folders();
    ASSERT_EQ(olds.size(), 1u);
    std::string name = plan[0].victim.substr(src_prefix.size());
    EXPECT_EQ(updates.upd_error, "could not put " + name
                                     + " in place, and not all of the old files went back: they are in update/"
                                     + olds[0] + " (launcher.log)");
    std::string stuck_new = plan[1].victim, stuck_old = plan[2].victim;
    std::string stuck_old_home = dir + "/" + stuck_old.substr(stuck_old.find_last_of('/') + 1);
    EXPECT_TRUE(logged("update: could not move " + stuck_new + " back"));
    EXPECT_TRUE(logged("update: could not move " + stuck_old + " back to " + stuck_old_home));
    // what could not go back is still where the log says
    EXPECT_TRUE(SDL_GetPathInfo(stuck_new.c_str(), nullptr));
    EXPECT_TRUE(SDL_GetPathInfo(stuck_old.c_str(), nullptr));
    for (const char *both : {"corva-launcher", "builder", "python", "release.json"})
        EXPECT_TRUE(SDL_GetPathInfo((dir + "/" + both).c_str(), nullptr)) << both;
    // and the record stays for the next start, which moves back the rest
    EXPECT_TRUE(update_apply.held);
    EXPECT_TRUE(SDL_GetPathInfo((dir + "/update/applying.json").c_str(), nullptr));
}

// A kill after the nth move: every later rename fails, so nothing moves after
// it (the way back included), as if the launcher had died there.
int renames_left;
bool frozen_rename(const char *from, const char *to)
{
    if (renames_left-- <= 0) return SDL_SetError("the launcher was killed");
    return SDL_RenamePath(from, to);
}

TEST_F(Apply, AnInterruptionAfterAnyMoveIsFinishedOrUndoneByTheNextStart)
{
    // The folder wholly old is how it was; wholly new is what a whole update
    // leaves.
    auto old_state = snapshot(dir, "update/old-");
    static int renames;
    renames = 0;
    update_apply.move_rename = [](const char *f, const char *t) { return ++renames, SDL_RenamePath(f, t); };
    ASSERT_EQ(apply_update(), APPLY_DONE);
    auto new_state = snapshot(dir, "update/old-");
    ASSERT_EQ(renames, 8); // three aside, five in
    int finished = 0, undone = 0;
    for (int n = 0; n < renames; n++) {
        SCOPED_TRACE(testing::Message() << "killed after move " << n);
        TearDown();
        SetUp();
        renames_left = n;
        update_apply.move_rename = frozen_rename;
        EXPECT_EQ(apply_update(), APPLY_FAILED);
        EXPECT_EQ(read_file(dir + "/corva-launcher").substr(3), " launcher"); // one is always there
        update_apply.move_rename = [](const char *f, const char *t) { return SDL_RenamePath(f, t); };
        bool recorded = SDL_GetPathInfo((dir + "/update/applying.json").c_str(), nullptr);
        log_ring_clear();
        bool ended = apply_resume(false, nullptr, 0);
        auto now = snapshot(dir, "update/old-");
        if (now == new_state) {
            finished++;
            EXPECT_TRUE(logged("update: putting 1.5.0 in place was interrupted after everything had moved in: "
                               "finishing it")) << ring_text();
            // the old program was running: the new one takes over
            EXPECT_TRUE(ended);
        } else {
            undone++;
            EXPECT_EQ(now, old_state);
            // (nothing to undo when the failure's own way back had all gone back)
            EXPECT_EQ(logged("update: undone: this folder holds 1.4.0 again"), recorded) << ring_text();
            EXPECT_FALSE(ended);
        }
        // the next start after that finds nothing left to do
        log_ring_clear();
        EXPECT_FALSE(apply_resume(false, nullptr, 0));
        EXPECT_EQ(logs.nlines, 0);
    }
    EXPECT_EQ(finished, 1); // killed just before the launcher's rename
    EXPECT_EQ(undone, 7);
}

TEST_F(Apply, AnOldEntryThatIsGoneKeepsTheNewOneAndTheRecord)
{
    // Everything but the launcher moved, then the launcher died before its
    // record said so; the old release.json has since left the old folder
    // (something cleared it).
    renames_left = 7;
    update_apply.move_rename = frozen_rename;
    ASSERT_EQ(apply_update(), APPLY_FAILED);
    update_apply.move_rename = [](const char *f, const char *t) { return SDL_RenamePath(f, t); };
    std::string record = read_file(dir + "/update/applying.json");
    size_t step = record.find("\"swap\"");
    ASSERT_NE(step, std::string::npos);
    put_file(dir + "/update/applying.json", record.replace(step, 6, "\"moving\""));
    auto olds = old_folders();
    ASSERT_EQ(olds.size(), 1u);
    std::string old = dir + "/update/" + olds[0];
    ASSERT_TRUE(SDL_RemovePath((old + "/release.json").c_str()));
    log_ring_clear();
    EXPECT_FALSE(apply_resume(false, nullptr, 0));
    EXPECT_TRUE(logged("update: the old release.json is missing from " + old + ": the new one stays in its place"))
        << ring_text();
    EXPECT_FALSE(logged("update: undone: this folder holds 1.4.0 again"));
    EXPECT_EQ(read_file(dir + "/release.json"), "{\"version\": \"1.5.0\"}");
    EXPECT_EQ(read_file(dir + "/builder/tools/make_game.py"), "old builder"); // the rest went back
    EXPECT_TRUE(update_apply.held);
    EXPECT_EQ(updates.upd, UPD_NONE);
    EXPECT_EQ(procs.status_kind, STATUS_ERROR);
    // the way back is kept for whoever mends it
    EXPECT_EQ(read_file(old + "/corva-launcher"), "old launcher");
    EXPECT_TRUE(SDL_GetPathInfo((dir + "/update/applying.json").c_str(), nullptr));
    // and no update goes in over it
    EXPECT_EQ(apply_update(), APPLY_FAILED);
    EXPECT_EQ(read_file(dir + "/update/new/corva-launcher"), "new launcher");
}

// A record that cannot be read (not one of ours, or a folder by its name)
// holds updates as a readable one does: its way back is unknown.
TEST_F(Apply, ARecordThatCannotBeReadHoldsUpdates)
{
    for (int kind = 0; kind < 2; kind++) {
        SCOPED_TRACE(kind ? "a folder" : "not a record");
        TearDown();
        SetUp();
        std::string record = dir + "/update/applying.json";
        if (kind) {
            ASSERT_TRUE(SDL_CreateDirectory((record + "/inside").c_str()));
        } else {
            put_file(record, "{\"from\": \"1.4.0\"");
        }
        updates.upd = UPD_IDLE;
        procs.status_kind = STATUS_NONE;
        log_ring_clear();
        EXPECT_FALSE(apply_resume(false, nullptr, 0));
        EXPECT_TRUE(update_apply.held);
        EXPECT_EQ(updates.upd, UPD_NONE);
        EXPECT_EQ(procs.status_kind, STATUS_ERROR);
        EXPECT_NE(std::string(procs.status_text).find("updates wait"), std::string::npos) << procs.status_text;
        EXPECT_TRUE(logged("update: " + record + " cannot be read as a record of an update being put in place: it "
                           "is left as it is, and no update is checked for, downloaded or put in while it stands"))
            << ring_text();
        EXPECT_TRUE(SDL_GetPathInfo(record.c_str(), nullptr)) << "left as it is";
        EXPECT_EQ(apply_update(), APPLY_FAILED);
        EXPECT_EQ(read_file(dir + "/update/new/corva-launcher"), "new launcher");
    }
    update_apply.held = false;
}

TEST_F(Apply, WhereTheRunningLauncherCannotBeReplacedTheFinisherPutsItIn)
{
    update_apply.apply_self_swap = false;
    std::string record = dir + "/args.txt";
    std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record + ".part\"\nmv \"" + record + ".part\" \""
                       + record + "\"\n";
    put_file(dir + "/corva-launcher", script, true);
    ASSERT_EQ(apply_update(), APPLY_PENDING);
    // all else is in; the old launcher stays at the top until it has ended
    EXPECT_EQ(read_file(dir + "/corva-launcher"), script);
    EXPECT_EQ(read_file(dir + "/release.json"), "{\"version\": \"1.5.0\"}");
    auto olds = old_folders();
    ASSERT_EQ(olds.size(), 1u);
    // The finisher is the old launcher's way-back copy.
    start_finisher("/games/corva", true, true);
    Uint64 end = SDL_GetTicks() + 120000;
    while (!SDL_GetPathInfo(record.c_str(), nullptr) && SDL_GetTicks() < end) SDL_Delay(10);
    EXPECT_EQ(read_file(record), "--finish-update\n" + dir + "\n--then\n--game\n/games/corva\n--exit\n");
    EXPECT_TRUE(logged("update: started " + dir + "/update/" + olds[0]
                       + "/corva-launcher to put the new launcher in place once this one has ended"));

    // Killed before the finisher ran: the old launcher's next start hands the
    // swap to a finisher with its own arguments, and ends.
    SDL_RemovePath(record.c_str());
    const char *args[] = {"--do", "check"};
    EXPECT_TRUE(apply_resume(false, args, 2));
    while (!SDL_GetPathInfo(record.c_str(), nullptr) && SDL_GetTicks() < end) SDL_Delay(10);
    EXPECT_EQ(read_file(record), "--finish-update\n" + dir + "\n--then\n--do\ncheck\n");
    EXPECT_EQ(read_file(dir + "/corva-launcher"), script);
    // A finisher that cannot start never leaves a launcher that only ends.
    std::string way_back = dir + "/update/" + olds[0] + "/corva-launcher";
    SDL_RenamePath(way_back.c_str(), (way_back + ".aside").c_str());
    log_ring_clear();
    EXPECT_FALSE(apply_resume(false, args, 2));
    EXPECT_EQ(ring().back(), "update: this start goes on with the launcher of 1.4.0");
    SDL_RenamePath((way_back + ".aside").c_str(), way_back.c_str());

    // The finisher: the launcher goes in and the update is whole.
    log_ring_clear();
    EXPECT_FALSE(apply_resume(true, nullptr, 0));
    EXPECT_EQ(read_file(dir + "/corva-launcher"), "new launcher");
    EXPECT_EQ(read_file(dir + "/update/applied.json"), "{\n  \"from\": \"1.4.0\",\n  \"to\": \"1.5.0\"\n}\n");
    EXPECT_FALSE(SDL_GetPathInfo((dir + "/update/ready.json").c_str(), nullptr));
    EXPECT_FALSE(SDL_GetPathInfo((dir + "/update/new").c_str(), nullptr));
    EXPECT_FALSE(SDL_GetPathInfo((dir + "/update/applying.json").c_str(), nullptr));
    EXPECT_EQ(read_file(dir + "/update/" + olds[0] + "/corva-launcher"), script);
    EXPECT_EQ(ring().back(), "update: 1.5.0 is in place (the old files are in " + dir + "/update/" + olds[0]
                                 + " until the next check)");
}

TEST_F(Apply, UnreadableEmptyTooManyOrUnsafeMovesNothing)
{
    for (int i = 0; i < 12; i++) put_file(dir + "/update/new/extra" + std::to_string(i), "x");
    auto before = snapshot(dir);
    ASSERT_EQ(apply_update(), -1);
    EXPECT_EQ(updates.upd_error, dir + "/update/new cannot be read: it has more than 16 entries");
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_TRUE(old_folders().empty());

    struct { std::string make, error; } bad[] = {
        {"/update/new/update/x", "it holds an entry named \"update\" that cannot be put in place"},
        {"/update/new/UPDATE./x", "it holds an entry named \"UPDATE.\" that cannot be put in place"},
        {"/update/new/a\\b", "it holds an entry named \"a\\b\" that cannot be put in place"},
        {"/update/new/c:d", "it holds an entry named \"c:d\" that cannot be put in place"},
        {"/update/new/" + std::string(130, 'n'), "it holds an entry named \"" + std::string(40, 'n')
                                                     + "\" that cannot be put in place"},
    };
    for (auto &b : bad) {
        TearDown();
        SetUp();
        put_file(dir + b.make, "x");
        before = snapshot(dir);
        ASSERT_EQ(apply_update(), -1) << b.make;
        EXPECT_EQ(updates.upd_error, dir + "/update/new cannot be read: " + b.error);
        EXPECT_EQ(snapshot(dir), before);
    }

    TearDown();
    SetUp();
    SDL_RenamePath((dir + "/update/new").c_str(), (dir + "/update/elsewhere").c_str());
    ASSERT_EQ(apply_update(), -1);
    EXPECT_EQ(std::string(updates.upd_error).rfind(dir + "/update/new cannot be read: ", 0), 0u) << updates.upd_error;
    SDL_CreateDirectory((dir + "/update/new").c_str());
    ASSERT_EQ(apply_update(), -1);
    EXPECT_EQ(std::string(updates.upd_error), dir + "/update/new cannot be read: it is empty");
    EXPECT_TRUE(SDL_GetPathInfo((dir + "/update/ready.json").c_str(), nullptr));
}

TEST_F(Apply, PathsThatWouldNotFitMoveNothing)
{
    // A launcher's folder of 885 bytes and an entry name of 120 that is here
    // already: its way in fits, its way aside into update/old-... would not.
    TearDown();
    std::string top = test_temp_dir("corva-apply");
    dir = top;
    while (dir.size() < 885) dir += "/" + std::string(SDL_min((size_t)100, 885 - dir.size() - 1), 'f');
    ASSERT_EQ(dir.size(), 885u);
    SDL_snprintf(paths.base, sizeof paths.base, "%s/", dir.c_str());
    std::string name(120, 'e');
    put_file(dir + "/release.json", "{\"version\": \"1.4.0\"}");
    put_file(dir + "/" + name, "old");
    put_file(dir + "/update/new/release.json", "{\"version\": \"1.5.0\"}");
    put_file(dir + "/update/new/" + name, "new");
    auto before = snapshot(top);
    ASSERT_EQ(apply_update(), -1);
    EXPECT_EQ(updates.upd_error, "cannot put " + name.substr(0, 100) + " in place: its path would be too long; "
                                 "nothing was changed");
    EXPECT_EQ(snapshot(top), before);
    dir = top; // for TearDown
}

TEST_F(Apply, MovePathTriesTenTimes)
{
    static int calls, succeed_at;
    update_apply.move_rename = [](const char *, const char *) { return ++calls == succeed_at || SDL_SetError("busy"); };
    calls = 0;
    succeed_at = 4;
    EXPECT_EQ(move_path("a", "b"), 1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(pauses, 3);
    calls = pauses = 0;
    succeed_at = 0;
    EXPECT_EQ(move_path("a", "b"), 0);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(pauses, 9);
}

TEST_F(Apply, RestartStartsTheFixedNameWithItsArguments)
{
    std::string record = dir + "/args.txt";
    put_file(dir + "/" + plat_self_name, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + record + ".part\"\nmv \"" + record
                                             + ".part\" \"" + record + "\"\n", true);
    struct { const char *game; bool exit, after; const char *want; } cases[] = {
        {nullptr, false, false, "0\n"},
        {nullptr, true, false, "1\n--exit\n"},
        {"/games/corva", true, true, "4\n--game\n/games/corva\n--exit\n--after-game\n"},
        {"/games/corva", false, true, "3\n--game\n/games/corva\n--after-game\n"},
    };
    for (auto &c : cases) {
        SDL_RemovePath(record.c_str());
        paths.after_game = c.after;
        log_ring_clear();
        restart_launcher(c.game, c.exit);
        EXPECT_EQ(ring(), std::vector<std::string>{"update: started the new launcher"});
        Uint64 end = SDL_GetTicks() + 120000; // the new launcher's record, written whole
        while (!SDL_GetPathInfo(record.c_str(), nullptr) && SDL_GetTicks() < end) SDL_Delay(10);
        EXPECT_EQ(read_file(record), c.want);
    }
    paths.after_game = false;
    SDL_RemovePath((dir + "/" + plat_self_name).c_str());
    log_ring_clear();
    restart_launcher(nullptr, true);
    ASSERT_EQ(logs.nlines, 1);
    std::string line = log_line(0);
    EXPECT_EQ(line.rfind("update: the new launcher did not start (", 0), 0u) << line;
    EXPECT_TRUE(ends_with(line, "): start it again yourself")) << line;
}

} // namespace
