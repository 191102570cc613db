#pragma once
// The entrance hall, the story's first scene, teaches a new player: opening
// the desk's close-up, finding the knife and the hint button, one step at a
// time. While a step's hint waits, only its click goes through. A little
// after each visit starts a player who has not chosen a difficulty is asked
// for one, and the first lesson is offered once no such box is up (a lesson
// under a box would go unread).
#include "Levels/BaseLevel.h"

class CLevel_1 : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  int32_t ShowHint(const std::wstring& key) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;

  float GetStartTimer() const { return mTimer; }
  // The lesson on screen, empty when none waits.
  std::wstring GetWaitingLesson() const { return IsHintMode() ? GetHintKey() : std::wstring(); }

 private:
  // Seconds since the visit started; parked past the window once the first
  // lesson has been offered, so it comes once a visit.
  float mTimer = 0.0f;
  // The first lesson is due but a box stands over the scene.
  bool mLessonOwed = false;
};
