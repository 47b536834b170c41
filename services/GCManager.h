// services/GCManager.h — the facade of a game-services client (sign-in, leaderboards,
// achievements). This game reports no scores or achievements: every operation does nothing, and
// no other part of the game calls them.
#pragma once

#include <cstdint>
#include <string>

#include "core/SingeltonBase.h"

class GCManager : public SingeltonBase<GCManager> {
 public:
  void SubmitScore(const std::string& leaderBoradID, int64_t score);
  void UnlockAchievement(const std::string& achievementID);
  void ShowLeaderBoard();
  void GoogleSignIn();
  void ShowAchievements();
  void ValidateAchievement();
  void ValidateScore(int64_t vehiclesParked, int64_t coinsCollected);
  // Callbacks of the client.
  void serviceReadyHandler();
  void serviceNotReadyHandler(const std::string& error);
  void updateAchievementSucceeded(const std::string& achievementId);
  void updateAchievementFailed(const std::string& achievementId, const std::string& error);
  void OnGPGUnlockAchievementResult(const std::string& result);
  void submitScoreSucceeded(const std::string& leaderboardId);
  void submitScoreFailed(const std::string& leaderboardId, const std::string& error);

  static void registerType();
};
