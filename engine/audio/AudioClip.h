// engine/audio/AudioClip.h — a loaded sound as sources play it: its name (the resource path), its
// length in seconds and its number of sample frames. The samples are shared, never copied.
// Dependencies: AudioBackend.h (PcmClip).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip {
 public:
  explicit AudioClip(std::shared_ptr<const PcmClip> pcm) : pcm_(std::move(pcm)) {}

  const std::string& name() const { return pcm_->name; }
  float length() const { return static_cast<float>(pcm_->seconds()); }
  // Sample frames (one per channel group), as the length in samples at the clip's rate.
  int samples() const {
    return pcm_->channels > 0 ? static_cast<int>(pcm_->samples.size() / static_cast<size_t>(pcm_->channels)) : 0;
  }
  const std::shared_ptr<const PcmClip>& pcm() const { return pcm_; }

 private:
  std::shared_ptr<const PcmClip> pcm_;
};

}  // namespace engine
