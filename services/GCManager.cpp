/*
 * Gives each operation an empty body, so a call returns at once, changes no state and triggers no
 * callback. The operations that take at most one argument are also registered by name, so data
 * that binds to them still finds a target.
 */
#include "services/GCManager.h"

#include "engine/data/TypeRegistry.h"

void GCManager::SubmitScore(const std::string&, int64_t) {}
void GCManager::UnlockAchievement(const std::string&) {}
void GCManager::ShowLeaderBoard() {}
void GCManager::GoogleSignIn() {}
void GCManager::ShowAchievements() {}
void GCManager::ValidateAchievement() {}
void GCManager::ValidateScore(int64_t, int64_t) {}
// The operations above never lead to these callbacks, so a caller must not wait for a success or
// failure reply.
void GCManager::serviceReadyHandler() {}
void GCManager::serviceNotReadyHandler(const std::string&) {}
void GCManager::updateAchievementSucceeded(const std::string&) {}
void GCManager::updateAchievementFailed(const std::string&, const std::string&) {}
void GCManager::OnGPGUnlockAchievementResult(const std::string&) {}
void GCManager::submitScoreSucceeded(const std::string&) {}
void GCManager::submitScoreFailed(const std::string&, const std::string&) {}

// Operations with two arguments cannot be bound in data; the client would call them from code.
void GCManager::registerType() {
  // This leaves out SubmitScore, ValidateScore, updateAchievementFailed and submitScoreFailed. The
  // strings are the names that data uses, so they have to stay the same if a method is renamed.
  engine::registerComponent<GCManager>("GCManager", [](auto& b) {
    b.method("UnlockAchievement", &GCManager::UnlockAchievement);
    b.method("ShowLeaderBoard", &GCManager::ShowLeaderBoard);
    b.method("GoogleSignIn", &GCManager::GoogleSignIn);
    b.method("ShowAchievements", &GCManager::ShowAchievements);
    b.method("ValidateAchievement", &GCManager::ValidateAchievement);
    b.method("serviceReadyHandler", &GCManager::serviceReadyHandler);
    b.method("serviceNotReadyHandler", &GCManager::serviceNotReadyHandler);
    b.method("updateAchievementSucceeded", &GCManager::updateAchievementSucceeded);
    b.method("OnGPGUnlockAchievementResult", &GCManager::OnGPGUnlockAchievementResult);
    b.method("submitScoreSucceeded", &GCManager::submitScoreSucceeded);
  });
}
