// surgery/LevelShot.h — `scrubin --level N [--task K] [--size W H] --shot FILE`: a level seen at
// a given step without writing a script. Level N (its number on the level selection, 1 to the
// level table's count) is played as the player reaches it: its walkthrough
// (tools/walkthroughs/<template base name>.script beside the resources, with the progress kept
// beside it) runs until the level is past its intro with its first K tasks done, then the frame
// settles for a second. A level without a walkthrough can be seen at K = 0: the progress opens
// it and the selection's Play and the intro's Start are pressed.
//
// The tasks of a level, phase panel by phase panel: the tasks of the panel's sequencer
// (treatment, cut and wound, incision), or the panel itself as one task when it has none (the
// defibrillator's phases, the kidney's closing). A level without phase panels counts its
// sequencers' tasks. A bad N or K is an error and
// exit status 2; a walkthrough that fails or ends first, status 1.
// Dependencies: core (LevelTable, UserPrefs, GameManager, GameWorld), the sequencers,
// surgery/ApendixManager, engine/platform (App, ScriptRunner, ObjectPath).
#pragma once

#include <iosfwd>
#include <vector>

#include "engine/platform/App.h"

namespace levelshot {

// The options --level and --task, for GameHooks::options.
std::vector<engine::CommandLine::GameOption> options();
// GameHooks::prepareShot for the level options; without --level, the start scene after a second.
int prepare(engine::AppContext& app, engine::ScriptRunner& runner, std::ostream& err);

// The tasks of the loaded level: how many there are and how many are done.
struct TaskCount {
  int total = 0;
  int done = 0;
};
TaskCount countTasks(const engine::World& world);

}  // namespace levelshot
