#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
bool gOpen = false;  // SDL_mixer has one device per process
constexpr int kMaxVoices = 256;

int mixVolume(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// A clip in the device's format, with the chunk SDL_mixer plays from it: a converted copy, or
// the clip itself when it is in that format already.
struct SdlMixerBackend::Converted {
  std::vector<Uint8> bytes;
  std::shared_ptr<const PcmClip> shared;
  Mix_Chunk chunk{};
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error, const Options& options) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (gOpen) return fail("the sound device is already open");
  if (options.voices < 1 || options.voices > kMaxVoices) return fail("voices must be 1 to 256");
  const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
  // Exactly the format asked for (SDL converts for the hardware as it plays), so clips made in it
  // are played from their own samples.
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, options.channels, options.chunkSize, nullptr, 0) != 0) {
    std::string why = std::string("SDL_mixer: ") + Mix_GetError();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(options.voices);
  gOpen = true;
  return std::unique_ptr<SdlMixerBackend>(
      new SdlMixerBackend(frequency, format, channels, options.voices, ownsSubsystem));
}

SdlMixerBackend::SdlMixerBackend(int frequency, unsigned short format, int channels, int voices, bool ownsSubsystem)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      ownsSubsystem_(ownsSubsystem),
      slots_(static_cast<size_t>(voices)) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);  // nothing may read our samples once they are freed
  Mix_CloseAudio();
  slots_.clear();
  cache_.clear();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

std::shared_ptr<SdlMixerBackend::Converted> SdlMixerBackend::convert(const std::shared_ptr<const PcmClip>& clip) {
  // Forget clips that are gone; their samples live on only in voices still playing them.
  for (auto it = cache_.begin(); it != cache_.end();)
    it = it->second.clip.expired() || (!it->second.kept && it->second.live.expired()) ? cache_.erase(it) : ++it;
  if (auto it = cache_.find(clip.get()); it != cache_.end())
    return it->second.kept ? it->second.kept : it->second.live.lock();

  if (clip->channels < 1 || clip->channels > 8 || clip->sampleRate < 1000 || clip->sampleRate > 384000) return nullptr;
  if (format_ == AUDIO_S16SYS && clip->channels == channels_ && clip->sampleRate == frequency_) {
    // Nothing to convert: the voice plays the clip's samples, and keeps the clip alive.
    auto same = std::make_shared<Converted>();
    same->shared = clip;
    same->chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data()));
    same->chunk.alen = static_cast<Uint32>(std::min<size_t>(clip->samples.size() * sizeof(int16_t), UINT32_MAX - 1));
    same->chunk.volume = MIX_MAX_VOLUME;
    return same;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0)
    return nullptr;
  const size_t inBytes = clip->samples.size() * sizeof(int16_t);
  if (inBytes > (size_t{1} << 30) / static_cast<size_t>(std::max(1, cvt.len_mult))) return nullptr;
  auto out = std::make_shared<Converted>();
  out->bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(out->bytes.data(), clip->samples.data(), inBytes);
  size_t outBytes = inBytes;
  if (cvt.needed) {
    cvt.buf = out->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    outBytes = static_cast<size_t>(cvt.len_cvt);
  }
  out->bytes.resize(outBytes);
  out->bytes.shrink_to_fit();  // the conversion's room to grow is not kept
  out->chunk.allocated = 0;
  out->chunk.abuf = out->bytes.data();
  out->chunk.alen = static_cast<Uint32>(outBytes);
  out->chunk.volume = MIX_MAX_VOLUME;
  const bool keep = clip->seconds() <= kKeepSeconds;
  cache_[clip.get()] = {clip, keep ? out : nullptr, out};
  return out;
}

int SdlMixerBackend::play(const std::shared_ptr<const PcmClip>& clip, float volume, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  int channel = -1;
  for (int c = 0; c < static_cast<int>(slots_.size()) && channel < 0; ++c)
    if (!Mix_Playing(c)) channel = c;
  if (channel < 0) return 0;
  auto samples = convert(clip);
  if (!samples || samples->chunk.alen == 0) return 0;

  Slot& slot = slots_[static_cast<size_t>(channel)];
  slot.volume = mixVolume(volume);
  slot.paused = false;
  // While the device is paused a new voice starts paused too, silent until it is caught.
  Mix_Volume(channel, devicePaused_ ? 0 : slot.volume);
  if (Mix_PlayChannel(channel, &samples->chunk, loop ? -1 : 0) < 0) return 0;
  if (devicePaused_) {
    Mix_Pause(channel);
    Mix_Volume(channel, slot.volume);
  }
  slot.samples = std::move(samples);
  serial_ = serial_ >= (1 << 22) ? 1 : serial_ + 1;
  slot.id = serial_ * kMaxVoices + channel + 1;
  return slot.id;
}

int SdlMixerBackend::channelOf(int voice) const {
  if (voice <= 0) return -1;
  const int channel = (voice - 1) % kMaxVoices;
  if (channel >= static_cast<int>(slots_.size()) || slots_[static_cast<size_t>(channel)].id != voice) return -1;
  return channel;
}

void SdlMixerBackend::stop(int voice) {
  const int c = channelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  Slot& slot = slots_[static_cast<size_t>(c)];
  slot = Slot{};
}

void SdlMixerBackend::setVolume(int voice, float volume) {
  const int c = channelOf(voice);
  if (c < 0) return;
  slots_[static_cast<size_t>(c)].volume = mixVolume(volume);
  Mix_Volume(c, slots_[static_cast<size_t>(c)].volume);
}

void SdlMixerBackend::setPaused(int voice, bool paused) {
  const int c = channelOf(voice);
  if (c < 0) return;
  slots_[static_cast<size_t>(c)].paused = paused;
  if (devicePaused_) return;  // the device's resume applies it
  if (paused)
    Mix_Pause(c);
  else
    Mix_Resume(c);
}

bool SdlMixerBackend::isPlaying(int voice) const {
  const int c = channelOf(voice);
  return c >= 0 && Mix_Playing(c) != 0;
}

void SdlMixerBackend::stopAll() {
  Mix_HaltChannel(-1);
  for (auto& s : slots_) s = Slot{};
}

void SdlMixerBackend::setDevicePaused(bool paused) {
  if (paused == devicePaused_) return;
  devicePaused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Resume only what the game has not paused itself.
  for (int c = 0; c < static_cast<int>(slots_.size()); ++c)
    if (!slots_[static_cast<size_t>(c)].paused) Mix_Resume(c);
}

bool SdlMixerBackend::mixerPaused(int voice) const {
  const int c = channelOf(voice);
  return c >= 0 && Mix_Paused(c) != 0;
}

int SdlMixerBackend::mixerVolume(int voice) const {
  const int c = channelOf(voice);
  return c < 0 ? -1 : Mix_Volume(c, -1);
}

}  // namespace engine
