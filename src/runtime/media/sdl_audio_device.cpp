#include "runtime/media/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "runtime/core/log.h"
#include "runtime/media/audio_format.h"

namespace lectern::rt {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the stop signals are rt::StopSignals'
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("Sound: no audio output (") + SDL_GetError() + "); sounds are silent");
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kOutputChannels;
  want.samples = 1024;  // about 23 ms: short enough for a press to sound at once
  want.callback = &SdlAudioDevice::callback;
  want.userdata = device.get();
  // No allowed changes: SDL converts to the hardware's format itself, the mixer stays in ours.
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device->id_ == 0) {
    log(std::string("Sound: cannot open the audio device (") + SDL_GetError() +
        "); sounds are silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (id_ != 0) {
    SDL_CloseAudioDevice(id_);  // waits for a running callback; none runs after it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  releaseAll();
}

void SdlAudioDevice::deliver(const MixCommand& cmd) {
  flushBacklog();
  if (!backlog_.empty() || !ring_.push(cmd)) backlog_.push_back(cmd);
}

void SdlAudioDevice::flushBacklog() {
  while (!backlog_.empty() && ring_.push(backlog_.front())) backlog_.pop_front();
}

void SdlAudioDevice::callback(void* userdata, std::uint8_t* stream, int len) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  MixCommand cmd;
  std::uint64_t applied = self->applied_.load(std::memory_order_relaxed);
  while (self->ring_.pop(cmd)) {
    self->mixer_.apply(cmd);
    applied = cmd.seq;
  }
  int frames = len / static_cast<int>(sizeof(float) * kOutputChannels);
  self->mixer_.render(reinterpret_cast<float*>(stream), frames);
  self->applied_.store(applied, std::memory_order_release);
}

}  // namespace lectern::rt
