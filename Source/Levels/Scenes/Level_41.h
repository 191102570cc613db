#pragma once
// A figure walks along a path once told to: the walking effect follows the
// path beside her and takes her height.
#include <memory>

#include "Levels/BaseLevel.h"

class MultiPointsInterpolator;

class CLevel_41 : public CBaseLevel {
 public:
  CLevel_41();
  ~CLevel_41() override;

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;

  int32_t IsRunning() const { return mRunning; }
  const MultiPointsInterpolator* GetPath() const { return mPath.get(); }

 private:
  int32_t mRunning = 0;
  std::unique_ptr<MultiPointsInterpolator> mPath;  // made on the first walk
};
