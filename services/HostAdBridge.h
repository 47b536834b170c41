// services/HostAdBridge.h — the host's ads shown at fixed moments: the native ad (some screens
// when they open), the control ad (every instrument tray press) and the game-start ad (Play in
// the level selection). This build has no ad network: each request writes one line to the
// engine log and returns at once; the game never waits for an ad.
#pragma once

class HostAdBridge {
 public:
  HostAdBridge() = delete;

  static void RequestNativeAd();
  static void RequestControlAd();
  static void RequestGameStartAd();
};
