#pragma once
// Test tooling beside LHT_HEADLESS: a play recorded to a file and played
// back from one, named by the environment.
//   LHT_RECORD=<file>  records the desktop's input while the game is played
//   LHT_REPLAY=<file>  plays a recorded file instead of the desktop's input;
//                      when it ends, the desktop's input takes over again
// Both run the game on a fixed frame time and seed, so a replay goes the
// way the recording went.
//   LHT_SHOTS=<folder> where a replay's "shot <name>" lines write the frames
//                      they ask for, as <name>.png
namespace zuzorev {
class CEventQueue;
class CRenderSystem;
}

namespace InputReplay {

constexpr const char* kRecordVariable = "LHT_RECORD";
constexpr const char* kReplayVariable = "LHT_REPLAY";
constexpr const char* kShotsVariable = "LHT_SHOTS";

// Attaches the replay or the recorder the environment asks for to the
// window's queue (a replay wins when both are set). False when one was asked
// for and could not be attached: the reason is logged and the game starts
// on the desktop's input.
bool AttachFromEnvironment(zuzorev::CEventQueue& queue);

// Called with a frame drawn and not yet shown: writes the pictures the
// playing replay asks for in the frames played so far into the LHT_SHOTS
// folder (the whole frame, as PNG). Each is logged, written or not.
void TakeShots(zuzorev::CEventQueue& queue, zuzorev::CRenderSystem& render);

}  // namespace InputReplay
