#pragma once
// --random-plays: every level played by a seeded random player (taps, drags, the HUD's buttons
// and the back key), looking for crashes and error lines, and counting the wins chance finds.

namespace app {

struct Options;

/// Plays each level of the target options.runs times for options.frames frames (1,200 by
/// default); one line a level, then a total. Exit 1 when any play wrote an error line.
int RandomPlays(const Options& options);

}  // namespace app
